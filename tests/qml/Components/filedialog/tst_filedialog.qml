import QtQuick
import QtQuick.Controls
import QtTest
import Nv.Components 1.0
import Nv.QmlUtils 1.0
import Nv.Style 1.0
import "../qml"

// FileDialog over a home folder of the test's own: the listing of each mode
// and filter there from the moment it opens, the accept button's text, the
// typed paths it takes and the ones it refuses in its field, rows by click
// and by keys, Escape and the other closings giving the keys back, the last
// folder of each kind; the rows' colours and hover on the GL bench, and the
// gallery (file-dialog-gallery.png).
ComponentsCase {
    id: testCase

    name: "FileDialog"
    width: 800
    height: 640

    property string home

    Component {
        id: dialogComponent

        FileDialog {}
    }

    Component {
        id: spyComponent

        SignalSpy {
            signalName: "fileAccepted"
        }
    }

    Button {
        id: outside

        x: 8
        y: 8
        text: "Before"
    }

    TextInput {
        id: otherField

        x: 8
        y: 60
        width: 100
        height: 20
    }

    // Alpha/locked stands for a folder the user may not read.
    // What had the keys beneath, as the function list of a key binding;
    // shown only for the test that needs it, out of the gallery.
    CustomComboBox {
        id: beneath

        visible: false
        x: 200
        y: 8
        width: 160
        height: 32
        model: ["Open File", "Open Folder"]
    }

    readonly property var tree: ["Alpha/locked/inside.zip", "beta/inner.txt", "beta/ inner.txt", "beta/inner.txt ",
                                 "sub/deeper/file.txt", "notes.txt", "old.zip", "a.png", "B.PNG", "c.jpg", ".hidden",
                                 ".secret/"]

    function initTestCase() {
        testCase.home = bench.makeHome(testCase.tree)
        verify(testCase.home.length > 0)
    }

    function cleanup() {
        bench.useLanguage("")
        bench.refuseReading("")
        beneath.visible = false
    }

    function url(path: string): string {
        return "file://" + path
    }

    function part(dialog, name: string) {
        return findByName(dialog.contentItem, name)
    }

    function opened(properties) {
        const dialog = createTemporaryObject(dialogComponent, testCase, properties || {})
        const spy = createTemporaryObject(spyComponent, testCase, { target: dialog })
        dialog.open()
        tryVerify(() => dialog.opened)
        tryVerify(() => part(dialog, "pathField").activeFocus)
        return { dialog: dialog, spy: spy }
    }

    function listed(dialog) {
        const list = part(dialog, "folderList")
        const names = []
        for (let i = 0; i < list.count; ++i)
            names.push(list.model.fileNameAt(i))
        return names
    }

    function typeText(text: string) {
        for (const c of text)
            keyClick(c)
    }

    function rowOf(dialog, name: string) {
        const list = part(dialog, "folderList")
        for (let i = 0; i < list.count; ++i) {
            if (list.model.fileNameAt(i) === name)
                return list.itemAtIndex(i)
        }
        return null
    }

    // What each mode lists at once, in the home folder: folders first, each
    // group by name whatever the case, nothing hidden, files of the filter.
    function test_modes_data() {
        const folders = ["Alpha", "beta", "sub"]
        return [
            { tag: "open, every file", mode: FileDialog.FileMode.OpenFile, filters: [], accept: "Open",
              enabled: false, rows: folders.concat(["a.png", "B.PNG", "c.jpg", "notes.txt", "old.zip"]) },
            { tag: "open, pictures", mode: FileDialog.FileMode.OpenFile, filters: ["Images (*.png *.jpg)"],
              accept: "Open", enabled: false, rows: folders.concat(["a.png", "B.PNG", "c.jpg"]) },
            { tag: "folder", mode: FileDialog.FileMode.OpenFolder, filters: [], accept: "Select", enabled: true,
              rows: folders },
            { tag: "save", mode: FileDialog.FileMode.SaveFile, filters: ["ZIP archives (*.zip)"], accept: "Save",
              enabled: false, rows: folders.concat(["old.zip"]) },
            { tag: "the caller's text", mode: FileDialog.FileMode.OpenFile, filters: ["Applications (*)"],
              acceptText: "Select", accept: "Select", enabled: false,
              rows: folders.concat(["a.png", "B.PNG", "c.jpg", "notes.txt", "old.zip"]) },
        ]
    }

    function test_modes(data) {
        const properties = { fileMode: data.mode, nameFilters: data.filters }
        if (data.acceptText)
            properties.acceptText = data.acceptText
        const dialog = createTemporaryObject(dialogComponent, testCase, properties)
        dialog.open()
        // Listed before the first frame.
        compare(listed(dialog), data.rows)
        compare(String(dialog.currentFolder), url(testCase.home))
        compare(part(dialog, "folderLabel").text, testCase.home)
        compare(part(dialog, "folderList").currentIndex, -1)
        compare(part(dialog, "acceptButton").text, data.accept)
        compare(part(dialog, "acceptButton").enabled, data.enabled)
        compare(part(dialog, "filterLabel").visible, data.filters.length === 1)
        if (data.filters.length === 1)
            compare(part(dialog, "filterLabel").text, data.filters[0])
        tryVerify(() => part(dialog, "pathField").activeFocus)
        dialog.close()
    }

    // Two filters: a box to choose from, the list following the choice.
    function test_filterChoice() {
        const dialog = opened({ nameFilters: ["Pictures (*.png)", "Notes (*.txt)"] }).dialog
        const box = part(dialog, "filterBox")
        verify(box.visible)
        verify(!part(dialog, "filterLabel").visible)
        compare(listed(dialog), ["Alpha", "beta", "sub", "a.png", "B.PNG"])
        dialog.selectedNameFilter = 1
        compare(listed(dialog), ["Alpha", "beta", "sub", "notes.txt"])
        compare(box.currentIndex, 1)
    }

    // Typed into the field and entered. "HOME" stands for the home folder.
    // `file`: what is accepted; `folder`: the folder it shows instead;
    // `refused`: a part of the reason in the field; `offered: false`: the
    // button is not offered for a path that names nothing to open.
    function test_typedPaths_data() {
        const open = FileDialog.FileMode.OpenFile
        const save = FileDialog.FileMode.SaveFile
        const folder = FileDialog.FileMode.OpenFolder
        return [
            { tag: "open: a name", mode: open, typed: "notes.txt", file: "HOME/notes.txt" },
            { tag: "open: absolute", mode: open, typed: "HOME/sub/deeper/file.txt", file: "HOME/sub/deeper/file.txt" },
            { tag: "open: below ~", mode: open, typed: "~/beta/inner.txt", file: "HOME/beta/inner.txt" },
            { tag: "open: folders in the name", mode: open, typed: "sub/deeper/file.txt",
              file: "HOME/sub/deeper/file.txt" },
            { tag: "open: dots", mode: open, typed: "./sub/../notes.txt", file: "HOME/notes.txt" },
            { tag: "open: a folder is entered", mode: open, typed: "sub/deeper", folder: "HOME/sub/deeper" },
            { tag: "open: ~ alone", mode: open, typed: "~", folder: "HOME" },
            { tag: "open: a missing file", mode: open, typed: "missing.txt", refused: "does not exist", offered: false },
            { tag: "open: a missing folder", mode: open, typed: "nowhere/notes.txt", refused: "HOME/nowhere", offered: false },
            { tag: "open: a folder that is a file", mode: open, typed: "notes.txt/x", refused: "HOME/notes.txt",
              offered: false },
            { tag: "open: a leading blank", mode: open, typed: "beta/ inner.txt", file: "HOME/beta/ inner.txt" },
            { tag: "open: a trailing blank", mode: open, typed: "beta/inner.txt ", file: "HOME/beta/inner.txt " },
            { tag: "open: blanks alone", mode: open, typed: "  ", refused: "HOME/  \"", offered: false },
            { tag: "save: a name gets the suffix", mode: save, typed: "export", file: "HOME/export.zip" },
            { tag: "save: the suffix kept", mode: save, typed: "logs.ZIP", file: "HOME/logs.ZIP" },
            { tag: "save: another extension", mode: save, typed: "logs.txt", file: "HOME/logs.txt.zip" },
            { tag: "save: absolute", mode: save, typed: "HOME/sub/new", file: "HOME/sub/new.zip" },
            { tag: "save: below ~", mode: save, typed: "~/sub/deeper/x", file: "HOME/sub/deeper/x.zip" },
            { tag: "save: folders in the name", mode: save, typed: "sub/deeper/name", file: "HOME/sub/deeper/name.zip" },
            { tag: "save: over a file", mode: save, typed: "old", file: "HOME/old.zip" },
            { tag: "save: never over another kind", mode: save, typed: "notes.txt", file: "HOME/notes.txt.zip" },
            { tag: "save: a folder is entered", mode: save, typed: "beta", folder: "HOME/beta" },
            { tag: "save: a missing folder", mode: save, typed: "nowhere/export", refused: "HOME/nowhere" },
            { tag: "save: a missing folder by its slash", mode: save, typed: "nowhere/", refused: "HOME/nowhere" },
            { tag: "save: a leading blank", mode: save, typed: " old", file: "HOME/ old.zip" },
            { tag: "save: a trailing blank", mode: save, suffix: "", typed: "old.zip ", file: "HOME/old.zip " },
            { tag: "save: into a folder that cannot be read", mode: save, typed: "Alpha/locked/x",
              refused: "\"HOME/Alpha/locked\" cannot be read" },
            { tag: "folder: the shown one", mode: folder, typed: "", file: "HOME" },
            { tag: "folder: folders in the name", mode: folder, typed: "sub/deeper", file: "HOME/sub/deeper" },
            { tag: "folder: below ~", mode: folder, typed: "~/Alpha", file: "HOME/Alpha" },
            { tag: "folder: a file", mode: folder, typed: "notes.txt", refused: "is a file" },
            { tag: "folder: a missing one", mode: folder, typed: "nowhere", refused: "HOME/nowhere", offered: false },
        ]
    }

    function test_typedPaths(data) {
        const at = (text) => text.replace("HOME", testCase.home)
        bench.refuseReading(testCase.home + "/Alpha/locked")
        const suffix = data.suffix !== undefined ? data.suffix : "zip"
        const made = opened({ fileMode: data.mode, defaultSuffix: data.mode === FileDialog.FileMode.SaveFile ? suffix : "" })
        const dialog = made.dialog
        const icon = part(dialog, "refusalIcon")
        const words = part(dialog, "refusalText")
        typeText(at(data.typed))
        compare(part(dialog, "acceptButton").enabled, data.offered !== false)
        keyClick(Qt.Key_Return)
        if (data.file !== undefined) {
            compare(made.spy.count, 1)
            compare(PathUtils.fromUrl(made.spy.signalArguments[0][0]), at(data.file))
            compare(PathUtils.fromUrl(dialog.selectedFile), at(data.file))
            verify(!dialog.visible)
            return
        }
        verify(dialog.opened)
        compare(made.spy.count, 0)
        if (data.folder !== undefined) {
            compare(String(dialog.currentFolder), url(at(data.folder)))
            compare(part(dialog, "folderLabel").text, at(data.folder))
            verify(!icon.visible)
            return
        }
        verify(icon.visible)
        verify(icon.tooltipText.indexOf(at(data.refused)) >= 0, icon.tooltipText)
        // Said in words beside the buttons, not only in the mark's tip.
        compare(words.text, icon.tooltipText)
        // The accept button refuses it alike; the next key takes the mark away.
        mouseClick(part(dialog, "acceptButton"))
        compare(made.spy.count, 0)
        verify(dialog.opened)
        keyClick(Qt.Key_Backspace)
        verify(!icon.visible)
        compare(words.text, "")
        dialog.close()
    }

    // A press on the refusal mark goes into the field as one on its text
    // does, the cursor at the end; the mark still explains itself on hover
    // and stays until the text is edited.
    function test_clickOnTheRefusalMark() {
        const dialog = opened().dialog
        const field = part(dialog, "pathField")
        const icon = part(dialog, "refusalIcon")
        typeText("missing.txt")
        keyClick(Qt.Key_Return)
        verify(icon.visible)
        part(dialog, "cancelButton").forceActiveFocus()
        verify(!field.activeFocus)
        field.cursorPosition = 0
        mouseMove(icon, icon.width / 2, icon.height / 2)
        const tip = toolTipOf(findChild(icon, child => toolTipOf(child) !== null))
        tryVerify(() => tip.visible, 2000)
        mouseClick(icon, icon.width / 2, icon.height / 2)
        verify(field.activeFocus)
        compare(field.cursorPosition, field.length)
        verify(icon.visible)
        keyClick(Qt.Key_Backspace)
        compare(field.text, "missing.tx")
        verify(!icon.visible)
        dialog.close()
    }

    // At the root a typed name is joined without a second slash, and there
    // is no folder above.
    function test_atTheRoot() {
        const dialog = opened({ startFolder: "file:///" }).dialog
        compare(String(dialog.currentFolder), "file:///")
        verify(!part(dialog, "upButton").enabled)
        typeText("tmp")
        keyClick(Qt.Key_Return)
        compare(String(dialog.currentFolder), "file:///tmp")
        verify(part(dialog, "upButton").enabled)
        mouseClick(part(dialog, "upButton"))
        compare(String(dialog.currentFolder), "file:///")
        mouseClick(part(dialog, "homeButton"))
        compare(String(dialog.currentFolder), url(testCase.home))
        dialog.close()
    }

    // A file row lends its name by a click and is opened by the button or a
    // double click; a folder's double click enters it, the Up button leaves it.
    function test_rowsByClick() {
        let made = opened({})
        let dialog = made.dialog
        const list = part(dialog, "folderList")
        mouseClick(rowOf(dialog, "notes.txt"))
        compare(part(dialog, "pathField").text, "notes.txt")
        compare(list.currentIndex, 6)
        mouseClick(part(dialog, "acceptButton"))
        compare(made.spy.count, 1)
        compare(String(made.spy.signalArguments[0][0]), url(testCase.home + "/notes.txt"))

        made = opened({})
        dialog = made.dialog
        // A single click on a folder leaves the name alone.
        mouseClick(rowOf(dialog, "sub"))
        compare(part(dialog, "pathField").text, "")
        compare(String(dialog.currentFolder), url(testCase.home))
        mouseDoubleClickSequence(rowOf(dialog, "sub"))
        compare(listed(dialog), ["deeper"])
        compare(part(dialog, "folderList").currentIndex, -1)
        mouseClick(part(dialog, "upButton"))
        compare(String(dialog.currentFolder), url(testCase.home))
        mouseDoubleClickSequence(rowOf(dialog, "beta"))
        mouseDoubleClickSequence(rowOf(dialog, "inner.txt"))
        compare(made.spy.count, 1)
        compare(String(made.spy.signalArguments[0][0]), url(testCase.home + "/beta/inner.txt"))

        // Where a folder is asked for, a folder row names it.
        made = opened({ fileMode: FileDialog.FileMode.OpenFolder })
        dialog = made.dialog
        mouseClick(rowOf(dialog, "beta"))
        compare(part(dialog, "pathField").text, "beta")
        mouseClick(part(dialog, "acceptButton"))
        compare(String(made.spy.signalArguments[0][0]), url(testCase.home + "/beta"))
    }

    // A picked row's name is the file, blanks and all.
    function test_blankNamesPicked_data() {
        return [
            { tag: "open, leading", mode: FileDialog.FileMode.OpenFile, row: " inner.txt" },
            { tag: "open, trailing", mode: FileDialog.FileMode.OpenFile, row: "inner.txt " },
            { tag: "save, trailing", mode: FileDialog.FileMode.SaveFile, row: "inner.txt " },
        ]
    }

    function test_blankNamesPicked(data) {
        const made = opened({ fileMode: data.mode, startFolder: url(testCase.home + "/beta") })
        mouseClick(rowOf(made.dialog, data.row))
        compare(part(made.dialog, "pathField").text, data.row)
        keyClick(Qt.Key_Return)
        compare(made.spy.count, 1)
        compare(PathUtils.fromUrl(made.spy.signalArguments[0][0]), testCase.home + "/beta/" + data.row)
    }

    // A folder that cannot be read says so, where an empty one has nothing
    // to show; nothing is saved into it, for what it would replace is not
    // to be seen.
    function test_unreadableFolder() {
        bench.refuseReading(testCase.home + "/Alpha/locked")
        let made = opened({ fileMode: FileDialog.FileMode.SaveFile, startFolder: url(testCase.home + "/Alpha") })
        let label = part(made.dialog, "emptyLabel")
        compare(listed(made.dialog), ["locked"])
        verify(!label.visible)
        mouseDoubleClickSequence(rowOf(made.dialog, "locked"))
        compare(String(made.dialog.currentFolder), url(testCase.home + "/Alpha/locked"))
        compare(listed(made.dialog), [])
        verify(label.visible)
        compare(label.text, "This folder cannot be read")
        part(made.dialog, "pathField").forceActiveFocus()
        typeText("inside.zip")
        keyClick(Qt.Key_Return)
        compare(made.spy.count, 0)
        const icon = part(made.dialog, "refusalIcon")
        verify(icon.visible)
        compare(icon.tooltipText, "The folder \"" + testCase.home + "/Alpha/locked\" cannot be read.")
        // Opening a file named there is no guess.
        made.dialog.close()
        made = opened({ startFolder: url(testCase.home + "/Alpha/locked") })
        typeText("inside.zip")
        keyClick(Qt.Key_Return)
        compare(PathUtils.fromUrl(made.spy.signalArguments[0][0]), testCase.home + "/Alpha/locked/inside.zip")

        // An empty folder has nothing to show.
        verify(bench.removeFolder(testCase.home + "/Alpha/locked"))
        made = opened({ startFolder: url(testCase.home + "/Alpha") })
        label = part(made.dialog, "emptyLabel")
        compare(listed(made.dialog), [])
        verify(label.visible)
        compare(label.text, "Nothing to show in this folder")
        made.dialog.close()
        testCase.home = bench.makeHome(testCase.tree)
    }

    // A folder of twenty thousand files, read on the worker and shown in
    // slices (the model's own test takes a hundred thousand): the dialog is
    // open and takes keys before its rows come, which then come in their
    // order, with nothing said meanwhile of an empty folder.
    function test_largeFolder() {
        const large = bench.makeLargeFolder(20000)
        verify(large.length > 0)
        const dialog = createTemporaryObject(dialogComponent, testCase, { startFolder: url(large) })
        const spy = createTemporaryObject(spyComponent, testCase, { target: dialog })
        dialog.open()
        const list = part(dialog, "folderList")
        verify(list.model.listing)
        compare(list.count, 0)
        verify(!part(dialog, "emptyLabel").visible)
        tryVerify(() => part(dialog, "pathField").activeFocus)
        typeText("f019999.txt")
        tryVerify(() => !list.model.listing, 30000)
        compare(list.count, 20000)
        compare(list.model.fileNameAt(0), "f000000.txt")
        compare(list.model.fileNameAt(19999), "f019999.txt")
        verify(!part(dialog, "emptyLabel").visible)
        keyClick(Qt.Key_Return)
        compare(spy.count, 1)
        compare(PathUtils.fromUrl(spy.signalArguments[0][0]), large + "/f019999.txt")
        verify(bench.removeFolder(large))
    }

    // Shift+Tab from the field to the list above it, the arrows through it, Enter into a folder and on a
    // file, Backspace up.
    function test_rowsByKeys() {
        const made = opened({})
        const dialog = made.dialog
        const list = part(dialog, "folderList")
        keyClick(Qt.Key_Backtab)
        tryVerify(() => list.activeFocus)
        keyClick(Qt.Key_Down)
        compare(list.currentIndex, 0)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Down)
        compare(list.model.fileNameAt(list.currentIndex), "sub")
        keyClick(Qt.Key_Return)
        compare(listed(dialog), ["deeper"])
        keyClick(Qt.Key_Backspace)
        compare(String(dialog.currentFolder), url(testCase.home))
        for (let i = 0; i < 8; ++i)
            keyClick(Qt.Key_Down)
        compare(list.model.fileNameAt(list.currentIndex), "old.zip")
        // A file reached by the keys is named in the field.
        compare(part(dialog, "pathField").text, "old.zip")
        keyClick(Qt.Key_Up)
        compare(part(dialog, "pathField").text, "notes.txt")
        keyClick(Qt.Key_Return)
        compare(made.spy.count, 1)
        compare(String(made.spy.signalArguments[0][0]), url(testCase.home + "/notes.txt"))
        verify(!dialog.visible)
    }

    // Every closing without a file reports none and gives the keys back to
    // what had them, or to the item named for it.
    function test_closingGivesFocusBack_data() {
        return [
            { tag: "Escape", how: "escape" },
            { tag: "Cancel", how: "cancel" },
            { tag: "close button", how: "closeButton" },
            { tag: "accepted", how: "accept" },
            { tag: "to the named item", how: "escape", returnTo: true },
        ]
    }

    function test_closingGivesFocusBack(data) {
        otherField.forceActiveFocus()
        verify(otherField.activeFocus)
        const made = opened(data.returnTo ? { returnFocusItem: outside } : {})
        const dialog = made.dialog
        verify(!otherField.activeFocus)
        switch (data.how) {
        case "escape":
            keyClick(Qt.Key_Escape)
            break
        case "cancel":
            mouseClick(part(dialog, "cancelButton"))
            break
        case "closeButton":
            mouseClick(dialog.contentItem.children[0].children[1])
            break
        case "accept":
            typeText("notes.txt")
            keyClick(Qt.Key_Return)
            break
        }
        verify(!dialog.visible)
        compare(made.spy.count, data.how === "accept" ? 1 : 0)
        if (data.returnTo)
            tryVerify(() => outside.activeFocus)
        else
            tryVerify(() => otherField.activeFocus)
    }

    // The key that closes the dialog stays with it: its release does not
    // reach what gets the keys back, whose list would open on it.
    function test_closingKeyStaysInTheDialog_data() {
        return [
            { tag: "Return on a typed name", key: Qt.Key_Return, typed: "notes.txt", accepted: 1 },
            { tag: "Enter on a typed name", key: Qt.Key_Enter, typed: "notes.txt", accepted: 1 },
            { tag: "Return on a file row", key: Qt.Key_Return, row: "notes.txt", accepted: 1 },
            { tag: "Return on Cancel", key: Qt.Key_Return, cancel: true, accepted: 0 },
            { tag: "Escape", key: Qt.Key_Escape, accepted: 0 },
        ]
    }

    function test_closingKeyStaysInTheDialog(data) {
        beneath.visible = true
        beneath.forceActiveFocus()
        const made = opened({})
        const dialog = made.dialog
        if (data.typed)
            typeText(data.typed)
        if (data.row) {
            keyClick(Qt.Key_Backtab)
            const list = part(dialog, "folderList")
            tryVerify(() => list.activeFocus)
            while (list.currentIndex < 0 || list.model.fileNameAt(list.currentIndex) !== data.row)
                keyClick(Qt.Key_Down)
        }
        if (data.cancel) {
            part(dialog, "cancelButton").forceActiveFocus()
            tryVerify(() => part(dialog, "cancelButton").activeFocus)
        }
        keyPress(data.key)
        keyRelease(data.key)
        verify(!dialog.visible)
        compare(made.spy.count, data.accepted)
        tryVerify(() => beneath.activeFocus)
        verify(!beneath.popup.visible)
        // The keys it gets back work as before.
        keyClick(Qt.Key_Space)
        tryVerify(() => beneath.popup.opened)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !beneath.popup.visible)
    }

    // The folder a file of a kind was taken from is where the next dialog of
    // that kind opens, another kind in the home folder; a start folder that
    // exists comes first, a missing one counts for nothing.
    function test_lastFolderOfTheKind() {
        let made = opened({ kind: "test-pictures" })
        typeText("sub/deeper/file.txt")
        keyClick(Qt.Key_Return)
        compare(made.spy.count, 1)

        made = opened({ kind: "test-pictures" })
        compare(String(made.dialog.currentFolder), url(testCase.home + "/sub/deeper"))
        compare(listed(made.dialog), ["file.txt"])
        made.dialog.close()
        made = opened({ kind: "test-profiles" })
        compare(String(made.dialog.currentFolder), url(testCase.home))
        made.dialog.close()
        made = opened({ kind: "test-pictures", startFolder: url(testCase.home + "/beta") })
        compare(String(made.dialog.currentFolder), url(testCase.home + "/beta"))
        made.dialog.close()
        made = opened({ kind: "test-pictures", startFolder: url(testCase.home + "/gone") })
        compare(String(made.dialog.currentFolder), url(testCase.home + "/sub/deeper"))
        made.dialog.close()
        // The same dialog opened again after its folder went: the home.
        made = opened({ kind: "test-pictures" })
        made.dialog.close()
        verify(bench.removeFolder(testCase.home + "/sub/deeper"))
        made.dialog.open()
        tryVerify(() => made.dialog.opened)
        compare(String(made.dialog.currentFolder), url(testCase.home))
        compare(listed(made.dialog).indexOf("notes.txt"), 6)
        made.dialog.close()
        testCase.home = bench.makeHome(testCase.tree)
    }

    // Rows on the list's ground, lighter under the pointer and while the
    // list has the keys on the current one, whose name and icon take the
    // accent; a refused path frames the field in the error colour.
    function test_pixels() {
        const dialog = opened({}).dialog
        const list = part(dialog, "folderList")
        const notes = rowOf(dialog, "notes.txt")
        const alpha = rowOf(dialog, "Alpha")
        park()
        const right = notes.width - 20
        comparePixels(notes, "filedialog-row", [
            { at: [right, 16], color: Palettes.neutral600, what: "a row's ground" },
        ])
        comparePixels(part(dialog, "folderLabel").parent, "filedialog-header", [
            { at: [2, 2], color: Palettes.neutral800, what: "the dialog's ground" },
        ])
        mouseMove(alpha, right, 16)
        comparePixels(alpha, "filedialog-row-hovered", [
            { at: [right, 16], color: Palettes.neutral500, what: "a hovered row's ground" },
        ])
        mouseClick(notes, right, 16)
        park()
        verify(list.activeFocus)
        comparePixels(notes, "filedialog-row-current", [
            { at: [right, 16], color: Palettes.neutral500, what: "the current row's ground" },
        ])
        comparePixels(alpha, "filedialog-row-left", [
            { at: [right, 16], color: Palettes.neutral600, what: "the row the pointer left" },
        ])
        // The file icon's fold, a line across its top right, in the accent.
        const folds = []
        for (let y = 6; y < 16; ++y)
            folds.push([8 + 15, y])
        const colors = pixels(notes, "filedialog-row-accent", folds)
        verify(colors.some(color => sameColor(color, Palettes.accent500, 24)), colors.join(" "))

        const field = part(dialog, "pathField")
        field.forceActiveFocus()
        typeText("nowhere/x")
        keyClick(Qt.Key_Return)
        comparePixels(field, "filedialog-refused", [
            { at: [field.width / 2, 0], color: Palettes.error, what: "the refused field's frame" },
        ])
        // Its reason drawn in the error colour beside the buttons.
        const words = part(dialog, "refusalText")
        const spots = []
        for (let x = 0; x < Math.min(words.contentWidth, 120); ++x)
            spots.push([x, words.height / 2])
        const drawn = pixels(words, "filedialog-refused-words", spots)
        verify(drawn.some(color => sameColor(color, Palettes.error, 40)), drawn.join(" "))
        dialog.close()
    }

    // The texts of the modes in every catalogue.
    function test_translations_data() {
        return [
            { tag: "de", open: "Öffnen", select: "Auswählen", save: "Speichern", cancel: "Abbrechen" },
            { tag: "fr", open: "Ouvrir", select: "Sélectionner", save: "Enregistrer", cancel: "Annuler" },
        ]
    }

    function test_translations(data) {
        verify(bench.useLanguage(data.tag))
        const modes = [FileDialog.FileMode.OpenFile, FileDialog.FileMode.OpenFolder, FileDialog.FileMode.SaveFile]
        const texts = modes.map(mode => createTemporaryObject(dialogComponent, testCase, { fileMode: mode }).acceptText)
        compare(texts, [data.open, data.select, data.save])
        const dialog = createTemporaryObject(dialogComponent, testCase)
        compare(part(dialog, "cancelButton").text, data.cancel)
    }

    // A picture chosen, a folder under the pointer and a typed path refused.
    function test_gallery() {
        bench.clearMessages()
        const dialog = opened({ title: "Select Image", nameFilters: ["Images (*.bmp *.jpg *.jpeg *.png *.webp)"] }).dialog
        mouseClick(rowOf(dialog, "c.jpg"))
        const field = part(dialog, "pathField")
        field.forceActiveFocus()
        field.selectAll()
        typeText("nowhere/c.jpg")
        keyClick(Qt.Key_Return)
        verify(part(dialog, "refusalIcon").visible)
        mouseMove(rowOf(dialog, "beta"), 200, 16)
        comparePixels(rowOf(dialog, "beta"), "filedialog-gallery-hover", [
            { at: [200, 16], color: Palettes.neutral500, what: "the hovered row" },
        ])
        // Not offered for a path that names nothing there.
        comparePixels(part(dialog, "acceptButton"), "filedialog-gallery-accept", [
            { at: [4, 4], color: Palettes.neutral600, what: "the accept button" },
        ])
        verify(bench.grabber.save(testCase, bench.fileDialogGalleryPath))
        expectNoWarnings("gallery")
        dialog.close()
    }
}
