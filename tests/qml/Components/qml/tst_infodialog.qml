import QtQuick
import QtTest
import Nv.Components 1.0

// The information dialog: every way of closing it ends in `closed`, the
// keyboard acting on its button right after it opens.
ComponentsCase {
    id: testCase

    name: "InfoDialog"

    Component {
        id: dialogComponent

        InfoDialog {
            height: 135
            title: "Already linked"
            explanationText: "The application is linked to another profile."
        }
    }

    SignalSpy { id: closedSpy; signalName: "closed" }

    function openDialog(properties) {
        park()
        const dialog = createTemporaryObject(dialogComponent, testCase, properties || {})
        closedSpy.clear()
        closedSpy.target = dialog
        dialog.open()
        tryCompare(dialog, "opened", true)
        return dialog
    }

    function test_keysRightAfterOpen_data() {
        return [
            { tag: "Return", key: Qt.Key_Return, modifiers: Qt.NoModifier },
            { tag: "Enter", key: Qt.Key_Enter, modifiers: Qt.KeypadModifier },
            { tag: "Escape", key: Qt.Key_Escape, modifiers: Qt.NoModifier },
        ]
    }

    function test_keysRightAfterOpen(data) {
        const dialog = openDialog()
        keyClick(data.key, data.modifiers)
        closedSpy.wait(2000)
        compare(closedSpy.count, 1)
    }

    function test_closeButtonWithoutTitle() {
        const dialog = openDialog({ title: "" })
        const closeButton = findChild(dialog.contentItem, child => child.icon !== undefined
                                      && String(child.icon.source).endsWith("close.svg"))
        verify(closeButton && closeButton.visible)
        mouseClick(closeButton)
        closedSpy.wait(2000)
    }

    function test_button() {
        const dialog = openDialog()
        const button = findByName(dialog.contentItem, "okButton")
        compare(button.text, "OK")
        compare(button.width, 124)
        compare(button.mapToItem(dialog.contentItem, button.width, 0).x, dialog.contentItem.width)
        mouseClick(button)
        closedSpy.wait(2000)
    }
}
