import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.QmlEnums 1.0
import Nv.Style 1.0

// One connected device in the active profile's panel: its picture, type and
// name, and the switch that leaves it out of the profile, or the firmware
// warning of a device that cannot be used. Toggling only reports the wish.
Item {
    id: root

    // The components and delegates below reach this file's ids.
    // qmllint disable unqualified

    required property int index
    required property string deviceName
    required property string deviceTypeName
    required property int deviceStatus
    required property url deviceImageSource
    required property bool deviceDisabled
    required property var model

    signal disabledStateToggled()

    // The user's click sets `checked` directly; the data puts it back.
    onDeviceDisabledChanged: disabledStateToggle.checked = !root.deviceDisabled

    Rectangle {
        id: background

        objectName: "background"
        anchors.fill: parent
        color: Palettes.neutral600
        visible: !root.deviceDisabled && root.deviceStatus === DeviceStatus.Ok
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 16

        Image {
            id: deviceImage

            Layout.preferredWidth: 36
            Layout.fillHeight: true
            source: root.deviceImageSource
            // Drawn at the size shown; Qt Quick adds the pixel ratio.
            sourceSize.width: width
            sourceSize.height: height
            clip: true
            smooth: true
            fillMode: Image.PreserveAspectFit
        }

        Column {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 4

            Text {
                id: deviceTypeNameLabel

                width: parent.width
                text: root.deviceTypeName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Fonts.subtitle4
                color: Palettes.neutral300
            }

            Text {
                id: deviceNameLabel

                width: parent.width
                text: root.deviceName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Fonts.subtitle2
                color: Palettes.neutral100
            }
        }

        CheckDelegate {
            id: disabledStateToggle

            objectName: "disabledStateToggle"
            Layout.preferredWidth: 16
            Layout.alignment: Qt.AlignVCenter
            checked: !root.deviceDisabled
            visible: root.deviceStatus === DeviceStatus.Ok
            onToggled: root.disabledStateToggled()

            ToolTip {
                x: -152
                width: 192
                visible: disabledStateToggle.hovered && !disabledStateToggle.enabled
                text: qsTr("Device cannot be excluded from default profile.")
            }
        }

        InfoIcon {
            id: statusIcon

            objectName: "statusIcon"
            visible: root.deviceStatus !== DeviceStatus.Ok
            iconType: InfoIcon.IconType.Error
            sourceSize: Qt.size(16, 16)
            tooltipText: qsTr("A firmware update is required to continue using the device")
        }
    }
}
