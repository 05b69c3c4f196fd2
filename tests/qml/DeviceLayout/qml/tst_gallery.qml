import QtQuick
import QtTest

// Renders the gallery of the shipped models' pictures on the GL bench to
// devicelayout-gallery.png in the build folder; any warning fails.
PicturesCase {
    id: testCase

    name: "Gallery"
    width: 1400
    height: 900

    Loader {
        id: loader
    }

    function test_render() {
        const setups = ["kestrel", "merlin", "falcon-arc", "falcon-even"]
        const models = {
            kestrel: bench.emulatedModel(setups, "Kestrel"),
            merlin: bench.emulatedModel(setups, "Merlin"),
            arcTop: bench.emulatedModel(setups, "Falcon Arc", 0),
            arcBottom: bench.emulatedModel(setups, "Falcon Arc", 1),
            even: bench.emulatedModel(setups, "Falcon Even", 0),
        }
        for (const name in models)
            verify(models[name], name)
        bench.clearMessages()
        loader.setSource(Qt.resolvedUrl("../DeviceLayoutGallery.qml"), { models: models })
        compare(loader.status, Loader.Ready)
        tryVerify(() => {
            const shown = findAll(loader.item, child => child instanceof Image && child.visible)
            return shown.length === 7 && shown.every(image => image.status === Image.Ready)
        }, 10000)
        waitForRendering(loader.item)
        verify(bench.grabber.save(loader.item, bench.galleryPath))
        expectNoWarnings("gallery")
    }
}
