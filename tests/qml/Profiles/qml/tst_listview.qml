import QtQuick
import QtTest
import Nv.Components 1.0
import Nv.Profiles 1.0
import Nv.Style 1.0

// The profiles list over a fake model: the rows' colours by pixels, the
// default row, the menu that keeps its row highlighted, a rename from
// elsewhere that closes the editor, drops by the mouse, the removal's
// confirmation and the paths the export takes.
ProfilesCase {
    id: testCase

    name: "ProfilesListView"

    Component {
        id: fakeComponent

        FakeProfilesModel {}
    }

    Component {
        id: viewComponent

        ProfilesListView {
            x: 20
            y: 20
            width: 348
            height: 200
        }
    }

    function makeView() {
        const model = createTemporaryObject(fakeComponent, testCase)
        const view = createTemporaryObject(viewComponent, testCase, { model: model })
        const list = findByName(view, "profilesListView")
        tryVerify(() => list.count === 3 && list.itemAtIndex(2) !== null)
        waitForItemPolished(list)
        return { model: model, view: view, list: list }
    }

    function rowPoint(fx, row) {
        const item = fx.list.itemAtIndex(row)
        return item.mapToItem(fx.view, 4, 14)
    }

    function test_rowColours() {
        const fx = makeView()
        park()
        const active = rowPoint(fx, 0)
        const other = rowPoint(fx, 1)
        comparePixels(fx.view, "rows", [
            { at: [active.x, active.y], color: Palettes.neutral800, what: "active row" },
            { at: [other.x, other.y], color: Palettes.neutral600, what: "other row" },
        ], 2)
        // Hovered, the active row shows the highlight, not the active colours.
        mouseMove(fx.list.itemAtIndex(0), 100, 14)
        comparePixels(fx.view, "hovered", [
            { at: [active.x, active.y], color: Palettes.neutral500, what: "hovered active row" },
        ], 2)
        // The default row has no remove button but its menu button.
        const row = fx.list.itemAtIndex(0)
        verify(!findByName(row, "removeButton").visible)
        verify(findByName(row, "menuButton").visible)
        mouseMove(fx.list.itemAtIndex(1), 100, 14)
        tryVerify(() => findByName(fx.list.itemAtIndex(1), "removeButton").visible)
    }

    function test_openMenuKeepsTheHighlight() {
        const fx = makeView()
        const row = fx.list.itemAtIndex(1)
        mouseMove(row, 100, 14)
        const menuButton = findByName(row, "menuButton")
        tryVerify(() => menuButton.visible)
        mouseClick(menuButton)
        park()
        const point = rowPoint(fx, 1)
        comparePixels(fx.view, "menu-open", [
            { at: [point.x, point.y], color: Palettes.neutral500, what: "row with its menu open" },
        ], 2)
        verify(menuButton.down)
    }

    function test_externalRenameClosesTheEditor() {
        const fx = makeView()
        const row = fx.list.itemAtIndex(1)
        // The menu's Rename opens the editor.
        mouseMove(row, 100, 14)
        const menuButton = findByName(row, "menuButton")
        tryVerify(() => menuButton.visible)
        mouseClick(menuButton)
        let renameItem = null
        tryVerify(() => (renameItem = findMenuItem(row, "renameItem")) !== null && dataByName(row, "contextMenu").opened)
        mouseClick(renameItem)
        tryVerify(() => findByName(row, "nameEditor") !== null)
        fx.model.setProperty(1, "profileName", "Renamed elsewhere")
        tryVerify(() => findByName(row, "nameEditor") === null)
        compare(findByName(row, "nameLabel").text, "Renamed elsewhere")
        compare(fx.model.calls.filter(c => c[0] === "renameProfile").length, 0)
    }

    function findMenuItem(row, name) {
        const menu = dataByName(row, "contextMenu")
        for (let j = 0; menu && j < menu.count; ++j) {
            if (menu.itemAt(j).objectName === name)
                return menu.itemAt(j)
        }
        return null
    }

    function test_cancelledRemovalLeavesNoDialog() {
        const fx = makeView()
        const row = fx.list.itemAtIndex(1)
        mouseMove(row, 100, 14)
        const removeButton = findByName(row, "removeButton")
        tryVerify(() => removeButton.visible)
        mouseClick(removeButton)
        const loader = findByName(fx.view, "removeConfirmationDialogLoader")
        tryVerify(() => loader.item && loader.item.opened)
        compare(loader.item.title.indexOf("Bravo") >= 0, true)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !loader.active)
        compare(fx.model.calls.filter(c => c[0] === "removeProfile").length, 0)

        // A second request names the new profile; confirming removes it.
        const third = fx.list.itemAtIndex(2)
        mouseMove(third, 100, 14)
        tryVerify(() => findByName(third, "removeButton").visible)
        mouseClick(findByName(third, "removeButton"))
        tryVerify(() => loader.item && loader.item.opened)
        verify(loader.item.title.indexOf("Charlie") >= 0)
        loader.item.confirmed()
        compare(fx.model.calls.filter(c => c[0] === "removeProfile"), [["removeProfile", "c"]])
    }

    function test_markupInNamesShowsAsTyped() {
        const fx = makeView()
        fx.model.setProperty(1, "profileName", "<b>bold</b><img src=\"http://example.org/x.png\">")
        const row = fx.list.itemAtIndex(1)
        compare(findByName(row, "nameLabel").textFormat, Text.PlainText)
        mouseMove(row, 100, 14)
        tryVerify(() => findByName(row, "removeButton").visible)
        mouseClick(findByName(row, "removeButton"))
        const loader = findByName(fx.view, "removeConfirmationDialogLoader")
        tryVerify(() => loader.item && loader.item.opened)
        verify(loader.item.title.indexOf("&lt;b&gt;bold&lt;/b&gt;&lt;img") >= 0, loader.item.title)
        verify(loader.item.title.indexOf("<img") < 0)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !loader.active)
    }

    // Presses row `from` with the mouse and moves it in small steps, each
    // handled and laid out before the next, until the lifted row's middle
    // reaches view y `targetY`; then releases it there.
    function dragRow(fx, from, targetY) {
        const row = fx.list.itemAtIndex(from)
        const content = row.children[1]
        const middle = () => content.mapToItem(fx.view, 0, content.height / 2).y
        let mouseY = rowPoint(fx, from).y
        mousePress(fx.view, 100, mouseY)
        const down = targetY > middle()
        for (let i = 0; i < 200; ++i) {
            if (i > 2 && content.parent === fx.view && (down ? middle() >= targetY : middle() <= targetY))
                break
            mouseY += down ? 2 : -2
            mouseMove(fx.view, 100, mouseY)
            let handled = false
            Qt.callLater(() => { handled = true })
            tryVerify(() => handled, 5000, "the move is handled")
            waitForItemPolished(fx.list)
        }
        compare(content.parent, fx.view, "the row is lifted")
        mouseRelease(fx.view, 100, mouseY)
        tryVerify(() => content.parent === row, 3000, "the row is put down")
    }

    // Rows 28 high from the list's top, 4 into the view.
    function test_dropsByMouse_data() {
        return [
            { tag: "first to the bottom", from: 0, targetY: 4 + 2 * 28 + 21, calls: [["moveProfile", 0, 3]] },
            { tag: "last to the top", from: 2, targetY: 4 + 7, calls: [["moveProfile", 2, 0]] },
            { tag: "own place", from: 1, targetY: 4 + 28 + 20, calls: [] },
        ]
    }

    function test_dropsByMouse(data) {
        const fx = makeView()
        dragRow(fx, data.from, data.targetY)
        compare(fx.model.calls.filter(c => c[0] === "moveProfile"), data.calls)
    }

    // Typed into the export dialog, which opens in the home folder ("HOME"
    // below, "BASE" its name); a name without the extension gets it.
    function test_exportTakesTheTypedPath_data() {
        return [
            { tag: "a name without the extension", typed: "mine", expected: "HOME/mine.tvprofile" },
            { tag: "a name with it", typed: "mine.tvprofile", expected: "HOME/mine.tvprofile" },
            { tag: "an absolute path", typed: "HOME/absolute", expected: "HOME/absolute.tvprofile" },
            { tag: "folders in the name", typed: "../BASE/inner", expected: "HOME/inner.tvprofile" },
        ]
    }

    function test_exportTakesTheTypedPath(data) {
        const fx = makeView()
        const dialog = dataByName(fx.view, "exportDialog")
        verify(dialog)
        // As the view's menu does.
        fx.list.itemAtIndex(1).exportRequested()
        tryVerify(() => dialog.opened)
        compare(dialog.fileMode, FileDialog.FileMode.SaveFile)
        const home = String(dialog.currentFolder).replace(/^file:\/\//, "")
        const at = text => text.replace("HOME", home).replace("BASE", home.substring(home.lastIndexOf("/") + 1))
        tryVerify(() => findByName(dialog.contentItem, "pathField").activeFocus)
        for (const c of at(data.typed))
            keyClick(c)
        keyClick(Qt.Key_Return)
        tryVerify(() => !dialog.visible)
        compare(fx.model.calls.filter(c => c[0] === "exportProfile"),
                [["exportProfile", "b", "file://" + at(data.expected)]])
    }
}
