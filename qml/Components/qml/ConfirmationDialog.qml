import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Style 1.0

// A modal question with a confirm and a reject button, one of them the
// default: highlighted, rightmost, focused on opening and triggered by Enter.
// Ends in confirmed, rejected, or discarded when it closes without a choice.
DialogBase {
    id: root

    enum DefaultButton {
        Reject,
        Confirm
    }

    property string explanationText
    property string confirmButtonText: qsTr("OK")
    property string rejectButtonText: qsTr("Cancel")
    property int defaultButton: ConfirmationDialog.DefaultButton.Reject

    signal confirmed()
    signal rejected()
    signal discarded()

    modal: true
    contentComponent: confirmationContent

    onCloseRequested: internal.reject()
    onOpened: {
        internal.userMadeChoice = false
        root.forceActiveFocus()
    }
    onClosed: {
        if (!internal.userMadeChoice)
            root.discarded()
    }

    // The linter of Qt 6.4 takes a Component for a scope of its own and misses
    // the document's ids, which Qt Quick resolves here.
    // qmllint disable unqualified
    Component {
        id: confirmationContent

        ColumnLayout {
            spacing: 16

            Text {
                id: explanationLabel

                objectName: "explanationLabel"
                Layout.fillWidth: true
                Layout.fillHeight: true
                text: root.explanationText
                font: Fonts.body2
                color: Palettes.neutral200
                verticalAlignment: Text.AlignTop
                wrapMode: Text.Wrap
            }

            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 8
                layoutDirection: root.defaultButton === ConfirmationDialog.DefaultButton.Confirm ? Qt.RightToLeft
                                                                                                  : Qt.LeftToRight

                // Escape in the close policy closes the dialog without a
                // choice (discarded); only without it does Escape reject.
                Keys.onPressed: (event) => {
                    if (event.key === Qt.Key_Escape && !(root.closePolicy & Popup.CloseOnEscape)) {
                        event.accepted = true
                        internal.reject()
                    }
                }
                Keys.onEnterPressed: internal.onEnterPressed()
                Keys.onReturnPressed: internal.onEnterPressed()

                Button {
                    id: confirmButton

                    objectName: "confirmButton"
                    Layout.preferredWidth: 124
                    text: root.confirmButtonText
                    highlighted: root.defaultButton === ConfirmationDialog.DefaultButton.Confirm
                    onClicked: internal.confirm()
                    Component.onCompleted: {
                        if (highlighted)
                            forceActiveFocus()
                    }
                }

                Button {
                    id: rejectButton

                    objectName: "rejectButton"
                    Layout.preferredWidth: 124
                    text: root.rejectButtonText
                    highlighted: root.defaultButton === ConfirmationDialog.DefaultButton.Reject
                    onClicked: internal.reject()
                    Component.onCompleted: {
                        if (highlighted)
                            forceActiveFocus()
                    }
                }
            }
        }
    }
    // qmllint enable unqualified

    QtObject {
        id: internal

        property bool userMadeChoice: false

        // The choice is recorded before its signal: a handler that closes
        // the dialog must not make it count as discarded.
        function confirm() {
            userMadeChoice = true
            root.confirmed()
            root.close()
        }

        function reject() {
            userMadeChoice = true
            root.rejected()
            root.close()
        }

        function onEnterPressed() {
            userMadeChoice = true
            if (root.defaultButton === ConfirmationDialog.DefaultButton.Confirm)
                root.confirmed()
            else
                root.rejected()
            root.close()
        }
    }
}
