import QtQuick
import QtTest
import Nv.ColorEditors 1.0
import "../../Components/qml"

// The preset grids over the two preset lists: the add limits, choosing,
// the context menu, renaming (the editor closes when the rows change
// under it) and the keyboard.
ComponentsCase {
    id: testCase

    name: "Presets"
    width: 700
    height: 400

    Component {
        id: singleComponent

        SingleColorPresetsView {
            x: 20
            y: 20
            model: SingleColorPresetsListModel
        }
    }

    Component {
        id: gradientComponent

        GradientPresetsView {
            x: 20
            y: 20
            model: GradientPresetsListModel
        }
    }

    SignalSpy {
        id: activeSpy

        signalName: "activePresetIndexChanged"
    }

    function emptyLists() {
        while (SingleColorPresetsListModel.rowCount() > 8)
            SingleColorPresetsListModel.removePreset(8)
        while (GradientPresetsListModel.rowCount() > 5)
            GradientPresetsListModel.removePreset(5)
    }

    function init() {
        emptyLists()
        bench.clearMessages()
        park()
    }

    function cleanup() {
        emptyLists()
    }

    function addColors(count) {
        for (let i = 0; i < count; ++i)
            SingleColorPresetsListModel.addPreset(Qt.rgba(i / 40, 0.5, 0.5, 1))
    }

    function view(component) {
        const item = createTemporaryObject(component, testCase)
        activeSpy.target = item
        activeSpy.clear()
        return item
    }

    function tiles(item) {
        const found = []
        const grid = findByName(item, "presetsGrid")
        for (let i = 0; i < grid.children.length; ++i) {
            if (grid.children[i].presetIsPredefined !== undefined)
                found.push(grid.children[i])
        }
        return found.sort((a, b) => a.index - b.index)
    }

    // A tile's menu, made at its first right click; null before.
    function menuOf(tile) {
        const loader = findByName(tile, "menuLoader")
        return loader && loader.item ? loader.item.menu : null
    }

    function editorOf(item) {
        return findByName(item, "presetNameEditor")
    }

    function test_addLimits_data() {
        return [
            { tag: "single colours", component: singleComponent, model: SingleColorPresetsListModel,
              builtIn: 8, limit: 32, columns: 11, width: 344 },
            { tag: "gradients", component: gradientComponent, model: GradientPresetsListModel,
              builtIn: 5, limit: 17, columns: 6, width: 346 },
        ]
    }

    // Enabled one below the limit, disabled at it: three full rows, the add
    // tile in the last cell.
    function test_addLimits(data) {
        const item = view(data.component)
        const gradient = bench.gradient([["#ff0000", 0], ["#0000ff", 1]])
        const add = () => data.model.addPreset(data.model === GradientPresetsListModel ? gradient : "#123456")
        const addButton = findByName(item, "addButton")
        for (let rows = data.builtIn; rows < data.limit - 1; ++rows)
            add()
        compare(tiles(item).length, data.limit - 1)
        verify(addButton.enabled)
        const tip = toolTipOf(addButton)
        compare(tip.text, "Click here to add the selected custom color to your presets")
        const clicks = createTemporaryObject(spyComponent, testCase, { target: item, signalName: "addClicked" })
        mouseClick(addButton, addButton.width / 2, addButton.height / 2)
        compare(clicks.count, 1)
        // A double click is one wish.
        mouseDoubleClickSequence(addButton, addButton.width / 2, addButton.height / 2)
        compare(clicks.count, 2)
        add()
        verify(!addButton.enabled)
        compare(tip.text, "You reached the maximum number of colors.")
        mouseClick(addButton, addButton.width / 2, addButton.height / 2)
        compare(clicks.count, 2)
        const grid = findByName(item, "presetsGrid")
        tryCompare(grid, "implicitWidth", data.width)
        tryCompare(grid, "implicitHeight", 88)
        const lastTile = tiles(item)[data.limit - 1]
        compare(addButton.parent.y, lastTile.y)
        compare(lastTile.y, 64)
        // Beyond the limit from elsewhere: shown in a further row.
        add()
        compare(tiles(item).length, data.limit + 1)
        verify(!addButton.enabled)
        expectNoWarnings(data.tag)
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    function test_clicks() {
        addColors(1)
        const item = view(singleComponent)
        const builtIn = tiles(item)[2]
        const own = tiles(item)[8]
        mouseClick(builtIn, 12, 12, Qt.RightButton)
        compare(menuOf(builtIn), null, "a built-in preset has no menu")
        compare(menuOf(own), null, "no menu before the first right click")
        compare(item.activePresetIndex, -1)
        mouseClick(builtIn, 12, 12)
        compare(item.activePresetIndex, 2)
        verify(builtIn.isActive)
        compare(item.getActiveColors(), Qt.color("#00ff00"))
        mouseClick(builtIn, 12, 12)
        compare(activeSpy.count, 1)
        mouseClick(own, 12, 12, Qt.RightButton)
        tryVerify(() => menuOf(own).opened, 5000)
        compare(menuOf(own).itemAt(0).text, "Rename")
        compare(menuOf(own).itemAt(1).text, "Remove")
        compare(item.activePresetIndex, 2)
        menuOf(own).close()
        // A built-in preset takes no colours.
        item.updateActiveColors("#ffffff")
        compare(item.getActiveColors(), Qt.color("#00ff00"))
        expectNoWarnings("clicks")
    }

    function rename(item, row) {
        const tile = tiles(item)[row]
        mouseClick(tile, 12, 12, Qt.RightButton)
        const menu = menuOf(tile)
        tryVerify(() => menu.opened, 5000)
        const entry = menu.itemAt(0)
        mouseClick(entry, entry.width / 2, entry.height / 2)
        tryVerify(() => !menu.visible, 5000)
    }

    function test_rename() {
        addColors(3)
        const item = view(singleComponent)
        rename(item, 9)
        const field = findByName(item, "presetNameInput")
        compare(field.text, "#068080")
        compare(field.maximumTextLength, 15)
        field.text = "A name of many letters"
        compare(field.text, "A name of many ")
        // Never half of a pair: the pad that would end at unit 16 goes whole.
        field.text = "A name of many\u{1F3AE}"
        compare(field.text, "A name of many")
        // Nor part of what the user sees as one character: a flag across
        // unit 15, an accent past it.
        field.text = "A name of man\u{1F1E9}\u{1F1EA}"
        compare(field.text, "A name of man")
        field.text = "A name of manye\u0301"
        compare(field.text, "A name of many")
        const revert = findByName(item, "revertNameButton")
        mouseClick(revert, revert.width / 2, revert.height / 2)
        compare(editorOf(item), null)
        compare(SingleColorPresetsListModel.data(SingleColorPresetsListModel.index(9, 0), 257), "#068080")
        rename(item, 9)
        // A second Rename keeps the editor and takes the second name.
        bench.clearMessages()
        rename(item, 10)
        verify(bench.countMessages("being edited already") === 1, bench.warnings().join(" | "))
        const field2 = findByName(item, "presetNameInput")
        compare(field2.text, "#0D8080")
        field2.text = "Renamed"
        const save = findByName(item, "saveNameButton")
        mouseClick(save, save.width / 2, save.height / 2)
        compare(editorOf(item), null)
        compare(SingleColorPresetsListModel.data(SingleColorPresetsListModel.index(10, 0), 257), "Renamed")
        compare(SingleColorPresetsListModel.data(SingleColorPresetsListModel.index(9, 0), 257), "#068080")
        verify(bench.storedText("Lightings/colorPresets").includes("\"name\": \"Renamed\""))
    }

    function test_emptyNameRefused_data() {
        return [
            { tag: "cleared", text: "" },
            { tag: "blanks", text: "   " },
            { tag: "only controls", text: "\u2028\u202E\u0007\u2066" },
            { tag: "controls between blanks", text: " \u2029 \u0000 " },
        ]
    }

    // A name of nothing the user could see is refused, as in the lists'
    // name editor: the tick does nothing, the field says why and keeps the
    // editing open, and the stored name stays.
    function test_emptyNameRefused(data) {
        addColors(1)
        const item = view(singleComponent)
        rename(item, 8)
        const field = findByName(item, "presetNameInput")
        field.forceActiveFocus()
        field.text = data.text
        const save = findByName(item, "saveNameButton")
        verify(!save.enabled)
        const tip = toolTipOf(field)
        tryVerify(() => tip.visible)
        compare(tip.text, "A name cannot be empty.")
        mouseClick(save, save.width / 2, save.height / 2)
        verify(editorOf(item))
        compare(SingleColorPresetsListModel.data(SingleColorPresetsListModel.index(8, 0), 257), "#008080")
        field.text = "Teal"
        verify(save.enabled)
        verify(!tip.visible)
        mouseClick(save, save.width / 2, save.height / 2)
        compare(editorOf(item), null)
        compare(SingleColorPresetsListModel.data(SingleColorPresetsListModel.index(8, 0), 257), "Teal")
    }

    // A pasted NUL would end the name where it is read back; it and every
    // other control go, the rest is stored as typed.
    function test_renameKeepsNoControl() {
        addColors(1)
        const item = view(singleComponent)
        rename(item, 8)
        findByName(item, "presetNameInput").text = " nul\u0000af\u0007ter\u2028\u202E\u2067"
        const save = findByName(item, "saveNameButton")
        mouseClick(save, save.width / 2, save.height / 2)
        compare(SingleColorPresetsListModel.data(SingleColorPresetsListModel.index(8, 0), 257), " nulafter")
        verify(bench.storedText("Lightings/colorPresets").includes("\"name\": \" nulafter\""))
    }

    function test_editorClosesWhenRowsChange_data() {
        return [
            { tag: "removal in front", change: () => SingleColorPresetsListModel.removePreset(8) },
            { tag: "insertion", change: () => SingleColorPresetsListModel.addPreset("#ffffff") },
            { tag: "removal of the row", change: () => SingleColorPresetsListModel.removePreset(10) },
        ]
    }

    // The edited row is only a number: after a change of the rows it would
    // rename another preset.
    function test_editorClosesWhenRowsChange(data) {
        addColors(3)
        const item = view(singleComponent)
        rename(item, 10)
        verify(editorOf(item))
        const names = []
        data.change()
        compare(editorOf(item), null)
        for (let row = 8; row < SingleColorPresetsListModel.rowCount(); ++row)
            names.push(SingleColorPresetsListModel.data(SingleColorPresetsListModel.index(row, 0), 257))
        verify(!names.includes("Renamed"))
        rename(item, 8)
        findByName(item, "presetNameInput").text = "Renamed"
        const save = findByName(item, "saveNameButton")
        mouseClick(save, save.width / 2, save.height / 2)
        compare(SingleColorPresetsListModel.data(SingleColorPresetsListModel.index(8, 0), 257), "Renamed")
        verify(bench.countMessages("being edited") === 0, bench.warnings().join(" | "))
    }

    function test_removeKeepsTheChosenRow() {
        addColors(2)
        const item = view(singleComponent)
        mouseClick(tiles(item)[9], 12, 12)
        compare(item.activePresetIndex, 9)
        const own = tiles(item)[9]
        mouseClick(own, 12, 12, Qt.RightButton)
        tryVerify(() => menuOf(own).opened, 5000)
        const entry = menuOf(own).itemAt(1)
        mouseClick(entry, entry.width / 2, entry.height / 2)
        compare(SingleColorPresetsListModel.rowCount(), 9)
        compare(item.activePresetIndex, 9)
        compare(activeSpy.count, 1)
        bench.clearMessages()
        compare(item.getActiveColors(), undefined)
        verify(tiles(item).every(tile => !tile.isActive))
    }

    // Tab reaches the tiles, the add tile and the name editor; Space and
    // Enter choose a tile as a left click does.
    function test_keyboard() {
        addColors(1)
        const item = view(singleComponent)
        const all = tiles(item)
        all[0].forceActiveFocus()
        keyClick(Qt.Key_Space)
        compare(item.activePresetIndex, 0)
        keyClick(Qt.Key_Tab)
        compare(testCase.Window.activeFocusItem, all[1])
        keyClick(Qt.Key_Return)
        compare(item.activePresetIndex, 1)
        for (let i = 2; i < all.length; ++i)
            keyClick(Qt.Key_Tab)
        compare(testCase.Window.activeFocusItem, all[8])
        keyClick(Qt.Key_Enter)
        compare(item.activePresetIndex, 8)
        keyClick(Qt.Key_Tab)
        compare(testCase.Window.activeFocusItem, findByName(item, "addButton"))
        rename(item, 8)
        all[8].forceActiveFocus()
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Tab)
        compare(testCase.Window.activeFocusItem, findByName(item, "presetNameInput"))
        keyClick(Qt.Key_Tab)
        compare(testCase.Window.activeFocusItem, findByName(item, "revertNameButton"))
        keyClick(Qt.Key_Tab)
        compare(testCase.Window.activeFocusItem, findByName(item, "saveNameButton"))
    }
}
