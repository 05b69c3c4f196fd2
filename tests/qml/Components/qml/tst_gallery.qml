import QtQuick
import QtTest

// Renders the gallery on the GL bench to dialogs-pickers-gallery.png in the
// build folder; any warning while it loads and shows fails.
TestCase {
    id: testCase

    name: "Gallery"
    width: 1200
    height: 760
    visible: true
    when: windowShown

    Loader {
        id: loader

        active: false
        source: Qt.resolvedUrl("../DialogsPickersGallery.qml")
    }

    function test_render() {
        bench.clearMessages()
        loader.active = true
        compare(loader.status, Loader.Ready)
        loader.item.openPopups()
        tryVerify(() => loader.item.popupsOpen)
        waitForRendering(loader.item)
        verify(bench.grabber.save(testCase, bench.galleryPath))
        const warnings = bench.warnings()
        verify(warnings.length === 0, warnings.join(" | "))
    }
}
