import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Style 1.0

// The warning that a device is held by another application. The model alone
// shows and hides it and says what it reads; Continue only asks it to check
// again. Neither Escape nor a press outside closes it.
DialogBase {
    id: root

    // An InactiveDeviceSessionModel, or any object of its shape.
    required property var model

    implicitWidth: 480
    implicitHeight: 167
    title: qsTr("Active Session Warning")
    modal: true
    closePolicy: Popup.NoAutoClose
    visible: root.model.popupVisible
    contentComponent: sessionContent

    // The line keeps its room while hidden, so nothing moves when it shows.
    component ErrorMessage: Item {
        id: errorMessage

        property bool shown: false

        implicitHeight: 16

        RowLayout {
            objectName: "errorLine"
            anchors.fill: parent
            visible: errorMessage.shown
            spacing: 0

            SvgIconImage {
                Layout.alignment: Qt.AlignVCenter
                source: Assets.icon("fw_update", "error.svg")
                sourceSize: Qt.size(16, 16)
                color: Palettes.error
            }

            Text {
                objectName: "errorText"
                Layout.leftMargin: 8
                Layout.fillWidth: true
                text: qsTr("Active session detected. Please terminate it to proceed.")
                font: Fonts.body2
                color: Palettes.error
            }
        }
    }

    // The linter of Qt 6.4 takes a Component for a scope of its own and misses
    // the document's ids, which Qt Quick resolves here.
    // qmllint disable unqualified
    Component {
        id: sessionContent

        ColumnLayout {
            spacing: 24

            Text {
                objectName: "messageText"
                Layout.fillWidth: true
                text: root.model.popupMessage
                font: Fonts.body2
                color: Palettes.neutral200
                verticalAlignment: Text.AlignTop
                wrapMode: Text.Wrap
            }

            ErrorMessage {
                objectName: "errorMessage"
                Layout.fillWidth: true
                shown: root.model.errorMessageVisible
            }

            Button {
                objectName: "continueButton"
                Layout.preferredWidth: 124
                Layout.alignment: Qt.AlignRight
                text: qsTr("Continue")
                highlighted: true
                onClicked: root.model.recheck()
            }
        }
    }
    // qmllint enable unqualified
}
