import QtQuick
import QtQuick.Controls
import QtTest
import Nv.Profiles 1.0
import Nv.Style 1.0

// The active profile panel over a fake model: a link another profile holds
// opens the info dialog, removal writes an empty URL, the reset only on
// confirmation; the device rows' three states; the file selector's one URL.
ProfilesCase {
    id: testCase

    name: "ActiveProfilePanel"

    Component {
        id: fakeComponent

        FakeProfileModel {}
    }

    Component {
        id: panelComponent

        ActiveProfilePanel {
            width: 548
            height: 840
        }
    }

    function makePanel() {
        const model = createTemporaryObject(fakeComponent, testCase)
        const panel = createTemporaryObject(panelComponent, testCase, { model: model })
        const list = findByName(panel, "devicesListView")
        tryVerify(() => list.count === 3 && list.itemAtIndex(2) !== null)
        waitForItemPolished(list)
        return { model: model, panel: panel, list: list }
    }

    function selectorDialog(selector) {
        return dataByName(selector, "fileDialog")
    }

    function test_linkConflictAndRemoval() {
        const fx = makePanel()
        const selector = findByName(fx.panel, "fileSelector")
        fx.model.linkedNames = { "file:///usr/bin/game": "<b>Other</b>" }
        compare(selectorDialog(selector).nameFilters, ["Applications (*)"])
        // The platform's dialog cannot be driven here: the selector's report of it.
        selector.selected("file:///usr/bin/game")
        const loader = findByName(fx.panel, "linkInfoDialogLoader")
        tryVerify(() => loader.item && loader.item.opened)
        verify(loader.item.explanationText.indexOf("&lt;b&gt;Other&lt;/b&gt;") >= 0, loader.item.explanationText)
        compare(fx.model.linkedAppPath.toString(), "")
        keyClick(Qt.Key_Escape)
        tryVerify(() => !loader.active)

        selector.selected("file:///usr/bin/free")
        compare(fx.model.linkedAppPath.toString(), "file:///usr/bin/free")
        tryVerify(() => findByName(selector, "fileName") !== null)
        compare(findByName(selector, "fileName").text, "free")
        mouseClick(findByName(selector, "removeButton"))
        compare(fx.model.linkedAppPath.toString(), "")
    }

    // A picked file that is no program or script, or cannot be read, is
    // said by its name and links nothing; a script links.
    function test_linkRefusesWhatIsNoProgram() {
        const fx = makePanel()
        const selector = findByName(fx.panel, "fileSelector")
        const loader = findByName(fx.panel, "linkInfoDialogLoader")
        fx.model.linkTargets = {
            "file:///home/u/%3Cb%3Enotes.txt": ProfileModel.NotAProgram,
            "file:///home/u/locked": ProfileModel.Unreadable,
            "file:///home/u/run.sh": ProfileModel.Script
        }
        fx.model.linkedNames = { "file:///home/u/locked": "Other" }
        const refusals = [["file:///home/u/%3Cb%3Enotes.txt", "\"&lt;b&gt;notes.txt\" is neither a program nor a script."],
                          ["file:///home/u/locked", "\"locked\" cannot be read"]]
        for (const [picked, said] of refusals) {
            selector.selected(picked)
            tryVerify(() => loader.item && loader.item.opened)
            verify(loader.item.explanationText.indexOf(said) >= 0, loader.item.explanationText)
            compare(fx.model.linkedAppPath.toString(), "")
            keyClick(Qt.Key_Escape)
            tryVerify(() => !loader.active)
        }
        selector.selected("file:///home/u/run.sh")
        compare(fx.model.linkedAppPath.toString(), "file:///home/u/run.sh")
        verify(!loader.active)
    }

    function test_resetOnlyOnConfirm() {
        const fx = makePanel()
        const loader = findByName(fx.panel, "resetConfirmationDialogLoader")
        mouseClick(findByName(fx.panel, "resetButton"))
        tryVerify(() => loader.item && loader.item.opened)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !loader.active)
        compare(fx.model.calls.length, 0)
        mouseClick(findByName(fx.panel, "resetButton"))
        tryVerify(() => loader.item && loader.item.opened)
        loader.item.confirmed()
        compare(fx.model.calls, [["reset"]])
    }

    function test_deviceRows() {
        const fx = makePanel()
        park()
        const rows = [0, 1, 2].map(i => fx.list.itemAtIndex(i))
        const states = rows.map(row => [findByName(row, "background").visible,
                                        findByName(row, "disabledStateToggle").visible,
                                        findByName(row, "disabledStateToggle").checked,
                                        findByName(row, "statusIcon").visible])
        compare(states, [[true, true, true, false], [false, true, false, false], [false, false, true, true]])
        const at = rows[0].mapToItem(fx.panel, 4, 32)
        const off = rows[1].mapToItem(fx.panel, 4, 32)
        comparePixels(fx.panel, "device-rows", [
            { at: [at.x, at.y], color: Palettes.neutral600, what: "included device" },
            { at: [off.x, off.y], color: Palettes.neutral800, what: "left-out device" },
        ], 2)
        // A click goes to the row's model and comes back.
        mouseClick(findByName(rows[0], "disabledStateToggle"))
        tryVerify(() => fx.model.devices.get(0).deviceDisabled === true)
        tryVerify(() => !findByName(rows[0], "background").visible)
        verify(!findByName(rows[0], "disabledStateToggle").checked)
    }

    function test_defaultProfile() {
        const fx = makePanel()
        fx.model.isDefault = true
        verify(findByName(fx.panel, "defaultLabel").visible)
        const toggle = findByName(fx.panel, "defaultStateToggle")
        verify(toggle.checked)
        verify(!toggle.enabled)
        verify(!fx.list.itemAtIndex(0).enabled)
        fx.model.isDefault = false
        verify(toggle.enabled)
        mouseClick(toggle)
        compare(fx.model.calls, [["makeDefault"]])
    }

    // Where the session tells no program in front, the link says that the
    // profile will not switch, in the program's language.
    function test_linkNotice() {
        const fx = makePanel()
        const notice = findByName(fx.panel, "linkNotice")
        verify(!notice.visible)
        fx.panel.tellsFront = false
        tryVerify(() => notice.visible && notice.height > 0)
        const words = {
            "en": "This desktop session does not tell which program is in front: the profile does not switch when the application runs.",
            "de": "Diese Desktop-Sitzung teilt nicht mit, welches Programm im Vordergrund ist: Das Profil wechselt nicht, wenn die Anwendung läuft.",
            "fr": "Cette session de bureau n’indique pas quel programme est au premier plan : le profil ne change pas quand l’application est lancée."
        }
        for (const language of ["de", "fr", "en"]) {
            verify(bench.useLanguage(language), language)
            compare(notice.text, words[language])
            verify(notice.contentWidth <= notice.width, notice.contentWidth + " " + notice.width)
        }
    }
}
