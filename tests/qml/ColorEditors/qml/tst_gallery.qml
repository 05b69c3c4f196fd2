import QtQuick
import QtTest
import Nv.ColorEditors 1.0

// Renders the gallery on the GL bench to coloreditors-gallery.png in the
// build folder; any warning while it loads and shows fails.
TestCase {
    id: testCase

    name: "Gallery"
    width: 960
    height: 400
    visible: true
    when: windowShown

    Loader {
        id: loader

        anchors.fill: parent
        active: false
        source: Qt.resolvedUrl("../ColorEditorsGallery.qml")
    }

    function cleanup() {
        loader.active = false
        while (SingleColorPresetsListModel.rowCount() > 8)
            SingleColorPresetsListModel.removePreset(8)
        while (GradientPresetsListModel.rowCount() > 5)
            GradientPresetsListModel.removePreset(5)
    }

    function test_render() {
        for (const color of ["#12ab34", "#f5c518", "#ffffff"])
            SingleColorPresetsListModel.addPreset(color)
        GradientPresetsListModel.addPreset(bench.gradient([["#ee7f00", 0], ["#5f3300", 0.5], ["#ee7f00", 1]]))
        SingleColorPresetsListModel.setData(SingleColorPresetsListModel.index(8, 0), "Team green", 257)
        bench.clearMessages()
        loader.active = true
        compare(loader.status, Loader.Ready)
        loader.item.openEditors()
        loader.item.openPopup()
        tryVerify(() => loader.item.popupOpen, 5000)
        waitForRendering(loader.item)
        verify(bench.grabber.save(testCase, bench.galleryPath))
        const warnings = bench.warnings()
        verify(warnings.length === 0, warnings.join(" | "))
    }
}
