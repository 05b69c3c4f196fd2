import QtQuick
import QtTest

// Renders the inputs and lists gallery on the GL bench to
// grabs/inputs-lists-gallery.png; any warning while it loads and shows fails.
TestCase {
    id: testCase

    name: "InputsListsGallery"
    width: 1000
    height: 620
    visible: true
    when: windowShown

    Loader {
        id: loader

        active: false
        source: Qt.resolvedUrl("../InputsListsGallery.qml")
    }

    function test_render() {
        bench.clearMessages()
        loader.active = true
        compare(loader.status, Loader.Ready)
        waitForRendering(loader.item)
        verify(bench.grabber.save(testCase, bench.grabsDir + "/inputs-lists-gallery.png"))
        const warnings = bench.warnings()
        verify(warnings.length === 0, warnings.join(" | "))
    }
}
