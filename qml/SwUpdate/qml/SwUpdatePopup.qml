import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Style 1.0
import Nv.SwUpdate 1.0

// The installation of a new version: what happens, the current stage with
// its icon, the download's progress; after a failure "Cancel" and "Restart",
// after an installed update a restart into the new version. Opened by its
// host; closable only once the installation has ended.
DialogBase {
    id: root

    property SwUpdateModel model

    implicitWidth: 480
    implicitHeight: 213
    title: qsTr("Software Update")
    modal: true
    closePolicy: internal.isEnded ? (Popup.CloseOnPressOutside | Popup.CloseOnEscape) : Popup.NoAutoClose
    contentComponent: updateContent
    onCloseRequested: root.close()

    QtObject {
        id: internal

        readonly property int popupState: root.model ? root.model.popupState : SwUpdateModel.Idle
        readonly property bool isError: popupState === SwUpdateModel.DownloadFailed
                                        || popupState === SwUpdateModel.InstallationFailed
        readonly property bool isInstalled: popupState === SwUpdateModel.Installed
        readonly property bool isEnded: isError || isInstalled
        readonly property color statusColor: isError ? Palettes.error : isInstalled ? Palettes.success : Palettes.info
        readonly property url icon: {
            switch (popupState) {
            case SwUpdateModel.DownloadFailed:
                return Assets.icon("fw_update", "no_internet.svg")
            case SwUpdateModel.InstallationFailed:
                return Assets.icon("fw_update", "error.svg")
            case SwUpdateModel.Installed:
                return Assets.icon("fw_update", "success.svg")
            default:
                return Assets.icon("fw_update", "update.svg")
            }
        }
    }

    // The linter of Qt 6.4 takes a Component for a scope of its own and misses
    // the document's ids, which Qt Quick resolves here.
    // qmllint disable unqualified
    Component {
        id: updateContent

        ColumnLayout {
            spacing: 8

            Text {
                Layout.fillWidth: true
                Layout.fillHeight: true
                font: Fonts.body2
                color: Palettes.neutral200
                verticalAlignment: Text.AlignTop
                wrapMode: Text.Wrap
                text: qsTr("The software update can take up to 2 minutes." + " After downloading Tavrin App will be restarted"
                           + " and a new software will be installed.")
            }

            RowLayout {
                SvgIconImage {
                    objectName: "statusIcon"
                    Layout.alignment: Qt.AlignCenter
                    sourceSize: Qt.size(16, 16)
                    source: internal.icon
                    color: internal.statusColor
                }

                Text {
                    objectName: "statusText"
                    Layout.leftMargin: 8
                    text: root.model ? root.model.popupMsg : ""
                    font: Fonts.body2
                    color: internal.statusColor
                    textFormat: Text.PlainText
                }
            }

            ProgressBar {
                objectName: "progressBar"
                Layout.preferredHeight: 8
                Layout.fillWidth: true
                from: 0.0
                to: root.model ? root.model.maxProgressPoint : 100
                value: root.model ? root.model.currentProgressPoint : 0
                color: internal.isError ? Palettes.error : Palettes.neutral400
            }

            RowLayout {
                Layout.alignment: Qt.AlignRight
                Layout.preferredHeight: 12
                Layout.topMargin: 16
                spacing: 8

                Button {
                    objectName: "cancelButton"
                    Layout.preferredWidth: 124
                    visible: internal.isEnded
                    text: qsTr("Cancel")
                    onClicked: root.close()
                }

                Button {
                    objectName: "restartButton"
                    Layout.preferredWidth: 124
                    visible: internal.isError
                    highlighted: true
                    text: qsTr("Restart")
                    onClicked: root.model.updateApplication()
                }

                Button {
                    objectName: "restartProgramButton"
                    Layout.preferredWidth: 124
                    visible: internal.isInstalled
                    highlighted: true
                    text: qsTr("Restart now")
                    onClicked: root.model.restartApplication()
                }
            }
        }
    }
    // qmllint enable unqualified
}
