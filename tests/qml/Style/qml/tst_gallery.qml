import QtQuick
import QtTest

// Renders the style gallery on the GL bench to style-gallery.png in the
// build folder.
TestCase {
    id: testCase

    name: "Gallery"
    width: 1000
    height: 720
    visible: true
    when: windowShown

    Loader {
        id: loader

        source: Qt.resolvedUrl("../StyleGallery.qml")
    }

    function test_render() {
        compare(loader.status, Loader.Ready)
        loader.item.openPopups()
        tryVerify(() => loader.item.popupsOpen)
        waitForRendering(loader.item)
        verify(bench.grabber.save(testCase, bench.galleryPath))
    }
}
