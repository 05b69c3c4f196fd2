import QtQuick
import QtTest
import "../../DeviceLayout/qml"

// Renders the assignment view over the shipped keyboard's lighting picture
// on the GL bench to assignments-gallery.png; any warning fails.
PicturesCase {
    id: testCase

    name: "Gallery"
    width: 1200
    height: 560

    Loader {
        id: loader
    }

    function test_render() {
        const model = bench.emulatedModel(["kestrel"], "Kestrel", 0, 1)
        verify(model)
        const controller = bench.emulatedController("Kestrel")
        verify(controller)
        const selected = ["Key_W", "Key_A", "Key_S", "Key_D", "Key_Space", "Key_Escape", "Key_Numpad5",
                          "Key_PlayPause"].map(name => bench.keyId(name))
        bench.assign(controller, selected)
        bench.clearMessages()
        loader.setSource(Qt.resolvedUrl("../AssignmentsGallery.qml"), { layoutModel: model, controller: controller })
        compare(loader.status, Loader.Ready)
        tryVerify(() => {
            const shown = findAll(loader.item, child => child instanceof Image && child.visible)
            return shown.length === 3 && shown.every(image => image.status === Image.Ready)
        }, 10000)
        const area = findAll(loader.item, child => child.objectName === "selectionArea")[0]
        // A drag box half-way through a gesture, over the arrows.
        mousePress(area, area.width * 0.62, area.height * 0.78, Qt.LeftButton, Qt.ShiftModifier)
        mouseMove(area, area.width * 0.72, area.height * 0.95)
        mouseMove(area, area.width * 0.74, area.height * 0.97)
        verify(area.selectionRect.width > 0)
        const rows = findAll(area, child => child.hasOwnProperty("isSelected") && child.hasOwnProperty("svgHelper"))
        tryVerify(() => rows.filter(row => row.isSelected).length === bench.selection(controller).length, 5000)
        waitForRendering(loader.item)
        verify(bench.grabber.save(loader.item, bench.galleryPath))
        mouseRelease(area, area.width * 0.74, area.height * 0.97)
        expectNoWarnings("gallery")
    }
}
