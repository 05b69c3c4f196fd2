import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Style 1.0
import Nv.FwUpdate 1.0

// Follows a running firmware update: what it does, how far it is, and at
// its end how it went, in the explanation too. Until it ends nothing closes it.
DialogBase {
    id: root

    required property FwUpdatePopupModel model

    implicitWidth: 480
    // Taller where what waits for the installation takes more than a line.
    implicitHeight: Math.max(213, implicitContentHeight + topPadding + bottomPadding)
    title: qsTr("Firmware Update")
    modal: true
    // Escape reaches it once it has ended.
    focus: true
    closePolicy: internal.isError || internal.isFinished ? Popup.CloseOnPressOutside | Popup.CloseOnEscape
                                                         : Popup.NoAutoClose
    contentComponent: popupContent

    onCloseRequested: root.close()

    // The linter of Qt 6.4 takes a Component for a scope of its own and misses
    // the document's ids, which Qt Quick resolves here.
    // qmllint disable unqualified
    Component {
        id: popupContent

        ColumnLayout {
            spacing: 8

            Text {
                objectName: "explanationText"
                Layout.fillWidth: true
                Layout.fillHeight: true
                text: internal.isFinished ? qsTr("The firmware update is complete. Your device is ready to use.")
                      : internal.isError ? qsTr("The firmware update was not completed.")
                      : qsTr("A crucial firmware update is currently being"
                             + " installed on your device. It can take up to 2 minutes."
                             + " Please do not close the application or disconnect"
                             + " the device until the update is fully complete.")
                font: Fonts.body2
                color: Palettes.neutral200
                verticalAlignment: Text.AlignTop
                wrapMode: Text.Wrap
            }

            RowLayout {
                Layout.fillWidth: true

                SvgIconImage {
                    objectName: "statusIcon"
                    Layout.alignment: Qt.AlignCenter
                    source: internal.icon
                    sourceSize: Qt.size(16, 16)
                    color: internal.statusColor
                }

                Text {
                    objectName: "statusText"
                    Layout.leftMargin: 8
                    Layout.fillWidth: true
                    text: root.model.message
                    textFormat: Text.PlainText
                    font: Fonts.body2
                    color: internal.statusColor
                    wrapMode: Text.Wrap
                }
            }

            ProgressBar {
                objectName: "progressBar"
                Layout.preferredHeight: 8
                Layout.fillWidth: true
                from: 0.0
                to: 1.0
                value: root.model.progress
                color: internal.isError ? Palettes.error : Palettes.neutral400
            }

            RowLayout {
                Layout.fillWidth: true
                // Its lines at the width the row gives it.
                Layout.preferredHeight: waitsLine.visible ? Math.max(12, waitsLine.contentHeight) : 12
                Layout.topMargin: 16
                spacing: 8

                // Where the buttons come at the end, what waits for it
                // meanwhile: a close or quit asked (the window stays until
                // then), a logout the session manager was told to put off.
                Text {
                    id: waitsLine

                    objectName: "waitsText"
                    Layout.fillWidth: true
                    Layout.preferredHeight: contentHeight
                    visible: text !== "" && !internal.isError && !internal.isFinished
                    text: [root.model.quitWaits ? qsTr("Tavrin ends once the installation has ended.") : "",
                           root.model.logoutPutOff
                           ? qsTr("The logout was put off until the installation has ended. Log out again then.")
                           : ""].filter(line => line !== "").join(" ")
                    font: Fonts.body2
                    color: Palettes.neutral00
                    wrapMode: Text.Wrap
                }

                Item {
                    Layout.fillWidth: true
                    visible: !waitsLine.visible
                }

                Button {
                    id: rejectButton

                    objectName: "rejectButton"
                    Layout.preferredWidth: 124
                    visible: internal.isError
                    text: qsTr("Cancel")
                    onClicked: root.close()
                }

                Button {
                    id: finishedButton

                    objectName: "finishedButton"
                    Layout.preferredWidth: 124
                    visible: internal.isFinished
                    highlighted: true
                    text: qsTr("Finish")
                    onClicked: root.close()
                }
            }
        }
    }
    // qmllint enable unqualified

    QtObject {
        id: internal

        readonly property bool isError: root.model.state === FwUpdatePopupModel.DownloadFailed
                                        || root.model.state === FwUpdatePopupModel.InstallationFailed
        readonly property bool isFinished: root.model.state === FwUpdatePopupModel.SuccessfulCompletion
        readonly property url icon: {
            switch (root.model.state) {
            case FwUpdatePopupModel.SuccessfulCompletion:
                return Assets.icon("fw_update", "success.svg")
            case FwUpdatePopupModel.DownloadFailed:
                return Assets.icon("fw_update", "no_internet.svg")
            case FwUpdatePopupModel.InstallationFailed:
                return Assets.icon("fw_update", "error.svg")
            default:
                return Assets.icon("fw_update", "update.svg")
            }
        }
        readonly property color statusColor: {
            switch (root.model.state) {
            case FwUpdatePopupModel.Installation:
                return Palettes.info
            case FwUpdatePopupModel.SuccessfulCompletion:
                return Palettes.success
            default:
                return Palettes.error
            }
        }
    }
}
