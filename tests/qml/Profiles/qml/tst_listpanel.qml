import QtQuick
import QtQuick.Controls
import QtTest
import Nv.Profiles 1.0

// The profiles column over a fake model: create and import go to the model,
// and an imported profile's actions are named, as plain text, right away.
ProfilesCase {
    id: testCase

    name: "ProfilesListPanel"

    Component {
        id: fakeComponent

        FakeProfilesModel {}
    }

    Component {
        id: panelComponent

        ProfilesListPanel {}
    }

    function makePanel() {
        const model = createTemporaryObject(fakeComponent, testCase)
        const panel = createTemporaryObject(panelComponent, testCase, { model: model })
        waitForItemPolished(panel)
        return { model: model, panel: panel }
    }

    function test_createAndImport() {
        const fx = makePanel()
        mouseClick(findByName(fx.panel, "createButton"))
        compare(fx.model.calls, [["createProfile"]])
        const dialog = dataByName(fx.panel, "importDialog")
        compare(dialog.nameFilters, ["Tavrin Profiles (*.tvprofile *.webtvprofile)"])
        verify(dialog.currentFolder.toString().startsWith("file://"), dialog.currentFolder)
        compare(dialog.fileMode, 0)
    }

    // A double click is one wish, two clicks are two.
    function test_doubleClickCreatesOne() {
        const fx = makePanel()
        const create = findByName(fx.panel, "createButton")
        mouseDoubleClickSequence(create)
        compare(fx.model.calls, [["createProfile"]])
        mouseClick(create)
        compare(fx.model.calls, [["createProfile"], ["createProfile"]])
    }

    function test_importedActionsAreNamed() {
        const fx = makePanel()
        fx.model.profileImported("x", "<i>Gift</i>", ["Open https://example.org/<b>", "Run Ctrl+Alt+Del"])
        const loader = findByName(fx.panel, "importedActionsDialogLoader")
        tryVerify(() => loader.item && loader.item.opened)
        // The stranger's markup shows as typed, each action on a line of its own.
        const label = findByName(loader.item.contentItem, "explanationLabel")
        compare(label.textFormat, Text.PlainText)
        compare(label.text, "The imported profile \"<i>Gift</i>\" would do the following when its keys are used:\n"
                + "Open https://example.org/<b>\nRun Ctrl+Alt+Del")
        tryVerify(() => label.lineCount >= 3, 5000, "one line each")
        keyClick(Qt.Key_Escape)
        tryVerify(() => !loader.active)
    }

    function test_tabReachesTheButtons() {
        const fx = makePanel()
        fx.panel.forceActiveFocus()
        const wanted = [findByName(fx.panel, "importButton"), findByName(fx.panel, "createButton")]
        const reached = new Set()
        for (let i = 0; i < 10; ++i) {
            keyClick(Qt.Key_Tab)
            wanted.forEach((control, n) => { if (control.activeFocus) reached.add(n) })
        }
        compare(reached.size, 2)
    }
}
