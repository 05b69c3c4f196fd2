import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Nv.Components 1.0
import Nv.FwUpdate 1.0
import Nv.QmlUtils 1.0
import Nv.Style 1.0

// The firmware versions of the device a firmware update model serves, one
// entry per MCU, with the one button that checks for updates and starts
// them.
Item {
    id: root

    property FwUpdateModel fwUpdateModel

    // The current version, and a newer one on offer.
    component FwVersionLabels: RowLayout {
        id: labels

        property string currentFwVersion
        property string newFwVersion
        property bool isValid

        Text {
            objectName: "currentVersionText"
            Layout.preferredHeight: 24
            Layout.fillWidth: true
            verticalAlignment: Text.AlignVCenter
            font: Fonts.body2
            text: labels.isValid ? qsTr("v %1").arg(labels.currentFwVersion) : qsTr("Error")
            color: labels.isValid ? Palettes.neutral300 : Palettes.error
        }

        Text {
            objectName: "newVersionText"
            Layout.preferredHeight: 24
            Layout.alignment: Qt.AlignRight
            verticalAlignment: Text.AlignVCenter
            font: Fonts.body2
            visible: labels.newFwVersion !== ""
            text: qsTr("New v %1").arg(labels.newFwVersion)
            color: Palettes.info
        }
    }

    // What the button says and does follows the model's state; behind a
    // failure's popup it already offers what the versions offer, which the
    // failure gives way to once its popup is closed. The linter of Qt 6.4
    // takes an inline component for a scope of its own and misses the
    // document's ids, which Qt Quick resolves here.
    // qmllint disable unqualified
    component FwUpdateButton: Button {
        id: updateButton

        readonly property int fwState: root.fwUpdateModel ? root.fwUpdateModel.state : FwUpdateModel.ReadyToCheck
        readonly property int shownState: fwState === FwUpdateModel.UpdateFailed ? root.fwUpdateModel.offeredState
                                                                                  : fwState

        objectName: "fwUpdateButton"
        highlighted: true
        down: shownState === FwUpdateModel.Checking || shownState === FwUpdateModel.Updating
        enabled: shownState !== FwUpdateModel.RequiredUsbConnection
        text: {
            switch (shownState) {
            case FwUpdateModel.Checking:
                return qsTr("Checking...")
            case FwUpdateModel.ReadyToInstallNewVersion:
            case FwUpdateModel.ReadyToStartMandatoryFwUpdate:
            case FwUpdateModel.RequiredUsbConnection:
                return qsTr("Update")
            case FwUpdateModel.Updating:
                return qsTr("Updating...")
            default:
                return qsTr("Check for Updates")
            }
        }
        onClicked: {
            if (fwState === FwUpdateModel.UpdateFailed)
                root.fwUpdateModel.dismissFailure()
            switch (root.fwUpdateModel.state) {
            case FwUpdateModel.ReadyToCheck:
                root.fwUpdateModel.forceFwCheck()
                break
            case FwUpdateModel.ReadyToInstallNewVersion:
                fwUpdateConfirmation.open()
                break
            case FwUpdateModel.ReadyToStartMandatoryFwUpdate:
                root.fwUpdateModel.startFwUpdate()
                break
            default:
                break
            }
        }

        ToolTip {
            objectName: "usbToolTip"
            // From the button at the panel's right edge it would run over
            // what lies beside the panel.
            bounds: root
            text: updateButton.shownState === FwUpdateModel.RequiredUsbConnection
                  ? qsTr("To continue, turn on your device, connect it via USB cable") : ""
            visible: !updateButton.enabled && updateButton.hovered
        }
    }
    // qmllint enable unqualified

    implicitWidth: contentLayout.implicitWidth
    implicitHeight: contentLayout.implicitHeight

    QtObject {
        id: internal

        readonly property FwVersionsModel versionsModel: root.fwUpdateModel ? root.fwUpdateModel.versionsModel : null
    }

    ColumnLayout {
        id: contentLayout

        anchors.fill: parent
        spacing: 0

        Text {
            objectName: "titleText"
            Layout.preferredHeight: 28
            Layout.alignment: Qt.AlignLeft
            verticalAlignment: Text.AlignVCenter
            color: Palettes.neutral100
            font: Fonts.subtitle3
            text: qsTr("Firmware Version")
        }

        Loader {
            objectName: "versionsLoader"
            Layout.fillWidth: true
            sourceComponent: internal.versionsModel && internal.versionsModel.hasSeveralMcus ? multiMcusView
                                                                                             : singleMcuView
        }
    }

    // The linter of Qt 6.4 takes a Component for a scope of its own and misses
    // the document's ids, which Qt Quick resolves here.
    // qmllint disable unqualified
    Component {
        id: singleMcuView

        RowLayout {
            objectName: "singleMcuView"
            spacing: 16

            Repeater {
                model: internal.versionsModel

                FwVersionLabels {
                    required property string currentMcuFwVersionRole
                    required property string availableMcuFwVersionRole
                    required property bool mcuFwVersionValidRole

                    Layout.fillWidth: true
                    currentFwVersion: currentMcuFwVersionRole
                    newFwVersion: availableMcuFwVersionRole
                    isValid: mcuFwVersionValidRole
                }
            }

            FwUpdateButton {}
        }
    }

    Component {
        id: multiMcusView

        ColumnLayout {
            objectName: "multiMcusView"
            spacing: 16

            RowLayout {
                Layout.fillWidth: true

                Text {
                    Layout.preferredHeight: 24
                    Layout.fillWidth: true
                    verticalAlignment: Text.AlignVCenter
                    font: Fonts.body2
                    color: Palettes.neutral300
                    text: qsTr("Multi-module device")
                }

                FwUpdateButton {
                    // Wider where its text needs it.
                    Layout.minimumWidth: 124
                }
            }

            Repeater {
                model: internal.versionsModel

                ColumnLayout {
                    id: mcuEntry

                    required property string mcuNameRole
                    required property string currentMcuFwVersionRole
                    required property string availableMcuFwVersionRole
                    required property bool mcuFwVersionValidRole

                    Layout.fillWidth: true

                    Text {
                        objectName: "mcuNameText"
                        Layout.preferredHeight: 24
                        verticalAlignment: Text.AlignVCenter
                        font: Fonts.body2
                        color: Palettes.neutral100
                        text: mcuEntry.mcuNameRole
                    }

                    FwVersionLabels {
                        Layout.fillWidth: true
                        currentFwVersion: mcuEntry.currentMcuFwVersionRole
                        newFwVersion: mcuEntry.availableMcuFwVersionRole
                        isValid: mcuEntry.mcuFwVersionValidRole
                    }
                }
            }
        }
    }
    // qmllint enable unqualified

    FwUpdateConfirmationDialog {
        id: fwUpdateConfirmation

        objectName: "fwVersionViewConfirmation"
        onConfirmed: root.fwUpdateModel.startFwUpdate()
    }
}
