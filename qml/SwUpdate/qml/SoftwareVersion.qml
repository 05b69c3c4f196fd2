import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Nv.Components 1.0
import Nv.Style 1.0
import Nv.SwUpdate 1.0

// The software version block: the running and the newer version, the check
// or update button, the automatic check, and the question before an update
// that a check found.
Item {
    id: root

    required property SwUpdateModel model

    implicitWidth: contentLayout.implicitWidth
    implicitHeight: contentLayout.implicitHeight

    Connections {
        target: root.model

        function onOpenAskPopup() {
            updateSwDialog.open()
        }
    }

    ColumnLayout {
        id: contentLayout

        anchors.fill: parent
        spacing: 0

        Text {
            Layout.preferredHeight: 28
            verticalAlignment: Text.AlignVCenter
            color: Palettes.neutral100
            font: Fonts.subtitle3
            text: qsTr("Software Version")
        }

        RowLayout {
            Layout.preferredHeight: 24
            Layout.fillWidth: true

            Text {
                objectName: "versionText"
                Layout.fillWidth: true
                Layout.fillHeight: true
                verticalAlignment: Text.AlignVCenter
                color: Palettes.neutral300
                font: Fonts.body2
                text: "v " + root.model.appVersion
            }

            Text {
                objectName: "newVersionText"
                Layout.preferredHeight: 24
                visible: root.model.checkingState === SwUpdateModel.ReadyToUpdate
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
                font: Fonts.body2
                color: Palettes.info
                text: qsTr("New v ") + root.model.serverAppVersion
            }

            Button {
                objectName: "updateButton"
                Layout.leftMargin: 16
                // At least 124 wide, wider where its text needs it.
                Layout.minimumWidth: 124
                Layout.alignment: Qt.AlignRight | Qt.AlignBottom
                highlighted: true
                text: internal.swUpdateBtnText
                down: root.model.checkingState === SwUpdateModel.Checking ? true : undefined
                onClicked: {
                    if (root.model.checkingState === SwUpdateModel.ReadyToCheck)
                        root.model.checkSwUpdate()
                    else if (root.model.checkingState === SwUpdateModel.ReadyToUpdate)
                        root.model.updateApplication()
                }
            }
        }

        RowLayout {
            Layout.preferredHeight: 24
            Layout.fillWidth: true
            Layout.topMargin: 16

            Text {
                Layout.fillWidth: true
                Layout.fillHeight: true
                verticalAlignment: Text.AlignVCenter
                color: Palettes.neutral100
                font: Fonts.body2
                text: qsTr("Automatic Check for Updates")
            }

            Switch {
                id: autoCheckSwitch

                objectName: "autoCheckSwitch"
                checked: root.model.autocheck
                onToggled: root.model.autocheck = autoCheckSwitch.checked
            }
        }
    }

    ConfirmationDialog {
        id: updateSwDialog

        objectName: "updateSwDialog"
        height: 195
        title: qsTr("Software Updates Available")
        explanationText: qsTr("A newer Software version available. Would you like to download and install it now?")
                         + "\n\n"
                         + qsTr("After downloading Tavrin App will be restarted and a new software will be installed.")
        confirmButtonText: qsTr("Update")
        defaultButton: ConfirmationDialog.DefaultButton.Confirm
        onConfirmed: {
            updateSwDialog.close()
            root.model.updateApplication()
        }
    }

    QtObject {
        id: internal

        readonly property string swUpdateBtnText: {
            switch (root.model.checkingState) {
            case SwUpdateModel.Checking:
                return qsTr("Checking...")
            case SwUpdateModel.ReadyToUpdate:
                return qsTr("Update")
            default:
                return qsTr("Check for Updates")
            }
        }
    }
}
