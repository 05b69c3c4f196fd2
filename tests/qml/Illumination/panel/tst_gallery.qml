import QtQuick
import QtTest

// Renders the gallery on the GL bench to illumination-gallery.png in the
// build folder; any warning while it loads and shows fails.
TestCase {
    id: testCase

    name: "Gallery"
    width: 3 * 380 + 4 * 24 + 260
    height: 880
    visible: true
    when: windowShown

    Loader {
        id: loader

        anchors.fill: parent
        active: false
        source: Qt.resolvedUrl("../IlluminationGallery.qml")
    }

    function test_render() {
        bench.clearMessages()
        loader.active = true
        compare(loader.status, Loader.Ready)
        loader.item.openPicker()
        tryVerify(() => loader.item.pickerOpen, 5000)
        // The colour header lays its close button out at its right end.
        tryVerify(() => loader.item.closeButtonPlaced(), 5000)
        waitForRendering(loader.item)
        verify(bench.grabber.save(testCase, bench.galleryPath))
        const warnings = bench.warnings()
        verify(warnings.length === 0, warnings.join(" | "))
    }
}
