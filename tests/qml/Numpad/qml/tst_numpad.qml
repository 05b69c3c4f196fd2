import QtQuick
import QtQuick.Controls
import QtTest
import Nv.Numpad 1.0
import Nv.Style 1.0

// The key picture and its popup over the real model: the module's names,
// the popup's flows, the mark of the stored picture, models replaced under
// an open popup, and the popup's gallery per tab.
TestCase {
    id: testCase

    name: "Numpad"
    width: 520
    height: 520
    visible: true
    when: windowShown

    Rectangle {
        anchors.fill: parent
        z: -1
        color: Palettes.neutral700
    }

    Component {
        id: selectorComponent

        NumpadImageSelector {
            x: 16
            y: 40
            // qmllint disable unqualified
            model: bench.model
            // qmllint enable unqualified
        }
    }

    Component {
        id: typedComponent

        QtObject {
            property NumpadModel numpad: null
            readonly property int black: ImageType.Black
            readonly property int none: ImageType.None
        }
    }

    function findChild(item, predicate) {
        if (!item)
            return null
        const children = item.data || item.children || []
        for (let i = 0; i < children.length; ++i) {
            if (predicate(children[i]))
                return children[i]
            const found = findChild(children[i], predicate)
            if (found)
                return found
        }
        return null
    }

    function findByName(item, name) {
        return findChild(item, child => child.objectName === name)
    }

    function findAll(item, predicate, found) {
        const children = item ? (item.data || item.children || []) : []
        for (let i = 0; i < children.length; ++i) {
            if (predicate(children[i]))
                found.push(children[i])
            findAll(children[i], predicate, found)
        }
        return found
    }

    function cells(popup) {
        return findAll(popup.contentItem, child => child.hasOwnProperty("isSelected")
                                                   && child.hasOwnProperty("assetUrl"), [])
    }

    function near(actual, expected, limit) {
        return Math.abs(actual.r - expected.r) <= limit && Math.abs(actual.g - expected.g) <= limit
            && Math.abs(actual.b - expected.b) <= limit
    }

    function selectorPopup(selector) {
        const loader = findChild(selector, child => child.hasOwnProperty("sourceComponent") && child.item
                                                    && child.item.objectName === "numpadAssetsPopup")
        return loader ? loader.item : null
    }

    function openPopup(selector) {
        mouseClick(findByName(selector, "imageSelector"))
        tryVerify(() => selectorPopup(selector) !== null && selectorPopup(selector).opened, 5000)
        const popup = selectorPopup(selector)
        waitForRendering(popup.contentItem)
        return popup
    }

    function clickTab(popup, index) {
        mouseClick(findByName(popup.contentItem, "typeTab" + index))
    }

    function clickCell(popup, row) {
        tryVerify(() => cells(popup).length > row, 5000)
        mouseClick(cells(popup)[row])
    }

    // The selector's picture at its top left corner.
    function cornerColor(selector) {
        return bench.grabber.colorsAt(findByName(selector, "imageSelector"), [Qt.point(3, 3)])[0]
    }

    function init() {
        bench.bind()
        bench.clearMessages()
    }

    function test_importSmoke() {
        const typed = createTemporaryObject(typedComponent, testCase)
        typed.numpad = bench.model
        compare(typed.numpad, bench.model)
        compare(typed.black, 3)
        compare(typed.none, 0)
        let failure = ""
        try {
            Qt.createQmlObject("import Nv.Numpad 1.0\nBlackImageModel {}", testCase)
        } catch (error) {
            failure = error.qmlErrors.map(e => e.message).join(" ")
        }
        verify(/cannot be created/i.test(failure), failure)
        const image = Qt.createQmlObject("import Nv.Numpad 1.0\nNumpadImage { imageModel: null }", testCase)
        verify(image)
        compare(image.implicitWidth, 36)
        image.destroy()
    }

    // Opening marks the stored kind; a cell changes only the preview; closing
    // without Apply keeps the stored picture; Apply stores it and stays open.
    function test_popupFlows() {
        const selector = createTemporaryObject(selectorComponent, testCase)
        waitForRendering(selector)
        tryVerify(() => near(cornerColor(selector), Qt.rgba(0xEE / 255, 0x7F / 255, 0, 1), 0.04), 5000)
        verify(!findByName(selector, "imageSelector").checked)

        let popup = openPopup(selector)
        verify(findByName(selector, "imageSelector").checked)
        compare(findByName(popup.contentItem, "typeTabs").currentIndex, 1)
        verify(!findByName(popup.contentItem, "preview").enabled)
        verify(findByName(popup.contentItem, "applyButton").enabled)

        clickTab(popup, 2)
        compare(bench.model.imageTypesModel.currentIndex, 2)
        tryCompare(findByName(popup.contentItem, "typeTabs"), "currentIndex", 2)
        clickCell(popup, 5)
        compare(String(bench.model.imageEditModel.imageUrl), "qrc:/qt/qml/Nv/Style/assets/storage/numpad/black/5.webp")
        compare(String(bench.model.imageModel.imageUrl), "qrc:/qt/qml/Nv/Style/assets/storage/numpad/solid/3.webp")
        keyClick(Qt.Key_Escape)
        tryVerify(() => selectorPopup(selector) === null, 5000)
        verify(!findByName(selector, "imageSelector").checked)
        compare(bench.stored(3), "Solid 3.webp")
        compare(bench.model.imageTypesModel.currentIndex, 1)
        compare(String(bench.model.imageEditModel.imageUrl), "qrc:/qt/qml/Nv/Style/assets/storage/numpad/solid/3.webp")

        popup = openPopup(selector)
        clickTab(popup, 2)
        clickCell(popup, 5)
        mouseClick(findByName(popup.contentItem, "applyButton"))
        compare(bench.stored(3), "Black 5.webp")
        verify(selectorPopup(selector) === popup && popup.opened)
        tryVerify(() => near(cornerColor(selector), Qt.rgba(0, 0, 0, 1), 0.04), 5000)

        // The Custom tab starts with nothing chosen: the preview and Apply
        // take no click.
        clickTab(popup, 0)
        tryVerify(() => findByName(popup.contentItem, "applyButton").enabled === false, 5000)
        verify(!findByName(popup.contentItem, "preview").enabled)
        mouseClick(findByName(popup.contentItem, "applyButton"))
        mouseClick(findByName(popup.contentItem, "preview"))
        compare(bench.stored(3), "Black 5.webp")
        compare(findByName(popup.contentItem, "cropEditor"), null)
        popup.close()
        tryVerify(() => selectorPopup(selector) === null, 5000)
        compare(bench.model.imageTypesModel.currentIndex, 2)
        compare(bench.warnings(), [])
    }

    // An import on the Custom tab is chosen at once; its crop page leaves by
    // Cancel and by Save; Apply stores the picture with its crop.
    function test_importAndCrop() {
        const selector = createTemporaryObject(selectorComponent, testCase)
        const popup = openPopup(selector)
        clickTab(popup, 0)
        tryVerify(() => bench.model.imageEditModel.isCustom, 5000)
        bench.importPicture()
        tryVerify(() => bench.model.imageEditModel.isReady, 10000)
        tryCompare(cells(popup), "length", 1)
        verify(cells(popup)[0].isSelected)
        const preview = findByName(popup.contentItem, "preview")
        tryVerify(() => preview.enabled, 5000)

        mouseClick(preview)
        tryVerify(() => findByName(popup.contentItem, "cropEditor") !== null, 5000)
        mouseClick(findByName(popup.contentItem, "cancelButton"))
        tryVerify(() => findByName(popup.contentItem, "cropEditor") === null, 5000)
        compare(bench.model.imageEditModel.imageCropRect, Qt.rect(0, 0, 1, 1))
        mouseClick(preview)
        tryVerify(() => findByName(popup.contentItem, "cropEditor") !== null, 5000)
        mouseClick(findByName(popup.contentItem, "saveButton"))
        tryVerify(() => findByName(popup.contentItem, "cropEditor") === null, 5000)

        compare(bench.stored(3), "Solid 3.webp")
        mouseClick(findByName(popup.contentItem, "applyButton"))
        verify(/^Custom tst_numpad_qml-import|^Custom [0-9a-f]+/.test(bench.stored(3)) && bench.stored(3).endsWith("0,0 1x1"),
               bench.stored(3))
        verify(popup.opened)
        popup.close()
        compare(bench.warnings(), [])
    }

    // The cell of the stored picture is framed in white, the others not.
    function test_presetMark() {
        bench.storeBlack(3, 9)
        const selector = createTemporaryObject(selectorComponent, testCase)
        const popup = openPopup(selector)
        tryVerify(() => cells(popup).length === 64, 5000)
        const marked = cells(popup).filter(cell => cell.isSelected)
        compare(marked.length, 1)
        compare(String(marked[0].assetUrl), "qrc:/qt/qml/Nv/Style/assets/storage/numpad/black/9.webp")
        const grid = findByName(popup.contentItem, "assetsGrid")
        // The frame's line lies 2 px outside the cell.
        const frame = (cell) => cell.mapToItem(grid, cell.width / 2, -2)
        tryVerify(() => {
            const colors = bench.grabber.colorsAt(grid, [frame(cells(popup)[9]), frame(cells(popup)[10])])
            return near(colors[0], Qt.color(Palettes.neutral00), 0.05) && near(colors[1], Qt.color(Palettes.neutral700), 0.05)
        }, 5000)
        bench.grabber.save(grid, bench.galleryPath("numpad-preset-mark.png"))
    }

    // New model objects under an open popup: the views follow, QML warns
    // nothing.
    function test_modelsReplaced() {
        const selector = createTemporaryObject(selectorComponent, testCase)
        const popup = openPopup(selector)
        const before = bench.model.imageEditModel
        bench.replaceModels()
        verify(bench.model.imageEditModel !== before)
        tryVerify(() => cells(popup).length === 64, 5000)
        bench.bind(-1)
        bench.bind(2)
        waitForRendering(selector)
        popup.close()
        tryVerify(() => selectorPopup(selector) === null, 5000)
        compare(bench.warnings(), [])
    }

    function test_zgallery_data() {
        return [{ tag: "custom", tab: 0 }, { tag: "solid", tab: 1 }, { tag: "black", tab: 2 }]
    }

    function test_zgallery(data) {
        const selector = createTemporaryObject(selectorComponent, testCase)
        const popup = openPopup(selector)
        clickTab(popup, data.tab)
        if (data.tab !== 0)
            tryVerify(() => cells(popup).length === 64, 5000)
        // Until the tabs' colours stop changing.
        const tabs = findByName(popup.contentItem, "typeTabs")
        const points = [0, 1, 2].map(index => {
            const tab = findByName(popup.contentItem, "typeTab" + index)
            return tab.mapToItem(tabs, 6, tab.height / 2)
        })
        let last = ""
        tryVerify(() => {
            const now = bench.grabber.colorsAt(tabs, points).map(String).join()
            const same = now === last
            last = now
            return same
        }, 5000)
        let saved = false
        verify(testCase.Window.window.contentItem.grabToImage(result => {
            saved = result.saveToFile(bench.galleryPath("numpad-popup-" + data.tag + ".png"))
        }))
        tryVerify(() => saved, 5000)
        popup.close()
        compare(bench.warnings(), [])
    }
}
