import QtQuick
import QtTest

// Renders the crop and search gallery on the GL bench to
// crop-search-gallery.png among the grabs, the search combo box open and
// filtered; any warning while it loads and shows fails.
ComponentsCase {
    id: testCase

    name: "CropSearchGallery"
    width: 1000
    height: 560

    readonly property color red: Qt.rgba(0.85, 0.2, 0.2, 1)
    readonly property color green: Qt.rgba(0.2, 0.7, 0.3, 1)
    readonly property color blue: Qt.rgba(0.2, 0.35, 0.85, 1)
    readonly property color yellow: Qt.rgba(0.95, 0.8, 0.2, 1)

    Loader {
        id: loader

        active: false
    }

    function test_render() {
        bench.clearMessages()
        loader.setSource(Qt.resolvedUrl("../CropSearchGallery.qml"),
                         { picture: bench.quadrantsPicture("gallery-picture", 400, 300, red, green, blue, yellow) })
        loader.active = true
        compare(loader.status, Loader.Ready)
        const combo = loader.item.searchCombo
        mouseClick(combo)
        const popup = findByName(combo, "innerComboBox").popup
        tryCompare(popup, "opened", true)
        const field = findByName(popup.contentItem, "searchInput")
        mouseClick(field)
        tryCompare(field, "activeFocus", true)
        keyClick(Qt.Key_T)
        keyClick(Qt.Key_A)
        waitForRendering(loader.item)
        const picture = findByName(loader.item, "picture")
        tryCompare(picture, "status", Image.Ready)
        waitForRendering(loader.item)
        verify(bench.grabber.save(testCase, bench.grabsDir + "/crop-search-gallery.png"))
        expectNoWarnings("gallery")
    }
}
