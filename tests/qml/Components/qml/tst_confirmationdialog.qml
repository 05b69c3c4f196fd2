import QtQuick
import QtQuick.Controls
import QtTest
import Nv.Components 1.0
import Nv.Style 1.0

// ConfirmationDialog: one table of how the dialog ends and what it says,
// the default button's place, highlight and focus, and a handler that
// closes the dialog itself.
ComponentsCase {
    id: testCase

    name: "ConfirmationDialog"
    width: 640
    height: 480

    Component {
        id: dialogComponent

        ConfirmationDialog {
            id: dialog

            property var outcomes: []

            title: "Remove profile"
            explanationText: "The profile and its settings are removed."
            onConfirmed: outcomes.push("confirmed")
            onRejected: outcomes.push("rejected")
            onDiscarded: outcomes.push("discarded")
        }
    }

    function buttonOf(dialog, name) {
        return findByName(dialog.contentItem, name)
    }

    function openDialog(properties) {
        const dialog = createTemporaryObject(dialogComponent, testCase, properties || {})
        dialog.open()
        tryVerify(() => dialog.opened)
        return dialog
    }

    function act(dialog, action) {
        const confirm = buttonOf(dialog, "confirmButton")
        const reject = buttonOf(dialog, "rejectButton")
        const other = dialog.defaultButton === ConfirmationDialog.DefaultButton.Confirm ? reject : confirm
        switch (action) {
        case "confirm click":
            mouseClick(confirm)
            break
        case "reject click":
            mouseClick(reject)
            break
        case "title-bar close":
            mouseClick(dialog.contentItem.children[0].children[1])
            break
        case "outside press":
            mouseClick(testCase, 5, 5)
            break
        case "escape":
            keyClick(Qt.Key_Escape)
            break
        case "owner close":
            dialog.close()
            break
        case "return":
            keyClick(Qt.Key_Return)
            break
        case "enter on the other button":
            other.forceActiveFocus()
            keyClick(Qt.Key_Enter)
            break
        case "space on the other button":
            other.forceActiveFocus()
            keyClick(Qt.Key_Space)
            break
        default:
            fail(`unknown action ${action}`)
        }
    }

    function test_outcomes_data() {
        const reject = ConfirmationDialog.DefaultButton.Reject
        const confirm = ConfirmationDialog.DefaultButton.Confirm
        return [
            { tag: "confirm button", defaultButton: reject, action: "confirm click", outcomes: ["confirmed"] },
            { tag: "reject button", defaultButton: reject, action: "reject click", outcomes: ["rejected"] },
            { tag: "title-bar close", defaultButton: confirm, action: "title-bar close", outcomes: ["rejected"] },
            { tag: "outside press", defaultButton: reject, action: "outside press", outcomes: ["discarded"] },
            { tag: "escape", defaultButton: confirm, action: "escape", outcomes: ["discarded"] },
            { tag: "owner close", defaultButton: reject, action: "owner close", outcomes: ["discarded"] },
            { tag: "return, default reject", defaultButton: reject, action: "return", outcomes: ["rejected"] },
            { tag: "return, default confirm", defaultButton: confirm, action: "return", outcomes: ["confirmed"] },
            { tag: "enter on the other button, default reject", defaultButton: reject,
              action: "enter on the other button", outcomes: ["rejected"] },
            { tag: "enter on the other button, default confirm", defaultButton: confirm,
              action: "enter on the other button", outcomes: ["confirmed"] },
            { tag: "space on the other button, default confirm", defaultButton: confirm,
              action: "space on the other button", outcomes: ["rejected"] },
        ]
    }

    function test_outcomes(data) {
        const dialog = openDialog({ defaultButton: data.defaultButton })
        act(dialog, data.action)
        tryVerify(() => !dialog.visible)
        compare(dialog.outcomes, data.outcomes)
    }

    // Every opening starts without a choice.
    function test_reopenThenDiscard() {
        const dialog = openDialog()
        act(dialog, "confirm click")
        tryVerify(() => !dialog.visible)
        dialog.open()
        tryVerify(() => dialog.opened)
        dialog.close()
        tryVerify(() => !dialog.visible)
        compare(dialog.outcomes, ["confirmed", "discarded"])
    }

    Component {
        id: selfClosingComponent

        ConfirmationDialog {
            id: selfClosing

            property var outcomes: []

            defaultButton: ConfirmationDialog.DefaultButton.Confirm
            onConfirmed: {
                outcomes.push("confirmed")
                selfClosing.close()
            }
            onDiscarded: outcomes.push("discarded")
        }
    }

    // A handler that closes the dialog itself: the choice is already made.
    function test_handlerClosingIsNoDiscard() {
        const dialog = createTemporaryObject(selfClosingComponent, testCase)
        dialog.open()
        tryVerify(() => dialog.opened)
        keyClick(Qt.Key_Return)
        tryVerify(() => !dialog.visible)
        compare(dialog.outcomes, ["confirmed"])
    }

    // The default button is highlighted, rightmost and focused; the order
    // and the highlight follow a change, the focus stays.
    function test_defaultButton() {
        const dialog = openDialog()
        const confirm = buttonOf(dialog, "confirmButton")
        const reject = buttonOf(dialog, "rejectButton")
        compare(dialog.confirmButtonText, "OK")
        compare(dialog.rejectButtonText, "Cancel")
        verify(reject.highlighted && !confirm.highlighted)
        verify(reject.activeFocus)
        tryVerify(() => reject.x > confirm.x)
        dialog.defaultButton = ConfirmationDialog.DefaultButton.Confirm
        verify(confirm.highlighted && !reject.highlighted)
        tryVerify(() => confirm.x > reject.x)
        verify(reject.activeFocus)
        dialog.close()
    }

    // An unknown default: no highlight, no button focused, Enter does
    // nothing until a button has the focus, and then rejects.
    function test_unknownDefault() {
        const dialog = openDialog({ defaultButton: 5 })
        const confirm = buttonOf(dialog, "confirmButton")
        const reject = buttonOf(dialog, "rejectButton")
        verify(!confirm.highlighted && !reject.highlighted)
        verify(!confirm.activeFocus && !reject.activeFocus)
        tryVerify(() => reject.x > confirm.x)
        keyClick(Qt.Key_Return)
        verify(dialog.opened)
        compare(dialog.outcomes, [])
        confirm.forceActiveFocus()
        keyClick(Qt.Key_Return)
        tryVerify(() => !dialog.visible)
        compare(dialog.outcomes, ["rejected"])
    }
}
