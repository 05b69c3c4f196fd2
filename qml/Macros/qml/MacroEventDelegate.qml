import QtQuick
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Macros 1.0
import Nv.Style 1.0

// One event of the edited macro: its number, press or release, the device
// and key, the delay after it, and a mark while its partner is missing.
// It only reports what the user asks for.
DraggableDelegate {
    id: root

    // The components below reach this file's ids.
    // qmllint disable unqualified

    required property int recordDevice
    required property int delay
    required property string key
    required property bool isPress
    required property bool isInvalid

    signal removeClicked()
    signal eventDelayChanged(int delay)

    hoverEnabled: root.enabled
    dropPlaceholderColor: Palettes.neutral800

    background: Rectangle {
        objectName: "rowBackground"
        implicitHeight: internal.delegateHeight
        color: root.hovered ? Palettes.neutral500 : Palettes.neutral700
    }

    contentItem: Item {
        implicitWidth: 380
        implicitHeight: internal.delegateHeight

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.topMargin: 8
            anchors.rightMargin: 8
            anchors.bottomMargin: 10
            spacing: 0

            ColumnLayout {
                objectName: "leftColumn"
                spacing: 8
                opacity: root.isInvalid || !root.enabled ? 0.5 : 1

                Behavior on opacity {
                    NumberAnimation { duration: 100 }
                }

                RowLayout {
                    Layout.preferredHeight: internal.delegateElementHeight
                    spacing: 4

                    Text {
                        objectName: "rowNumber"
                        Layout.preferredWidth: 20
                        horizontalAlignment: Text.AlignRight
                        verticalAlignment: Text.AlignVCenter
                        font: Fonts.body2
                        color: internal.textColor
                        text: String(root.index + 1)

                        Behavior on color {
                            ColorAnimation { duration: 100 }
                        }
                    }

                    SvgIconImage {
                        objectName: "eventIcon"
                        Layout.preferredWidth: 24
                        Layout.preferredHeight: 24
                        sourceSize: Qt.size(24, 24)
                        source: root.isPress ? Assets.icon("macro", "press.svg") : Assets.icon("macro", "release.svg")
                        color: root.isPress ? Palettes.success : Palettes.neutral300
                    }

                    KeyInfo {
                        objectName: "keyInfo"
                    }
                }

                DelayInput {
                    objectName: "delayInput"
                    delayLabelTextColor: internal.textColor
                    onDelayEdited: delay => root.eventDelayChanged(delay)
                }
            }

            Item {
                Layout.fillWidth: true
            }

            RowLayout {
                spacing: 8

                IconButton {
                    objectName: "removeButton"
                    Layout.alignment: Qt.AlignVCenter
                    icon.source: Assets.icon("other", "trash.svg")
                    visible: root.hovered
                    onClicked: root.removeClicked()
                }

                InfoIcon {
                    objectName: "errorMarker"
                    Layout.alignment: Qt.AlignVCenter
                    Layout.margins: 4
                    iconType: InfoIcon.IconType.Error
                    sourceSize: Qt.size(16, 16)
                    visible: root.isInvalid
                    tooltipText: root.isPress ? qsTr("Release event is missing.") : qsTr("Press event is missing.")
                }
            }
        }
    }

    component KeyInfo: Rectangle {
        implicitHeight: internal.delegateElementHeight
        implicitWidth: deviceIcon.width + keyName.implicitWidth + 24
        color: Palettes.neutral800

        SvgIconImage {
            id: deviceIcon

            objectName: "deviceIcon"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            sourceSize: Qt.size(20, 20)
            color: Palettes.neutral300
            source: root.recordDevice === MacrosDevices.Keyboard ? Assets.icon("devices", "keyboard.svg")
                                                                 : Assets.icon("devices", "mouse.svg")
        }

        Text {
            id: keyName

            objectName: "keyName"
            anchors.left: deviceIcon.right
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            font: Fonts.body2
            color: Palettes.neutral100
            text: root.key
        }
    }

    component DelayInput: RowLayout {
        id: delayRow

        property alias delayLabelTextColor: delayLabel.color

        signal delayEdited(delay: int)

        spacing: 4

        IntNumberInput {
            id: delayBox

            objectName: "delayBox"
            // Seven digits of the longest delay, uncut.
            Layout.preferredWidth: delayBox.fittingWidth
            Layout.preferredHeight: internal.delegateElementHeight
            Layout.leftMargin: 52
            Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
            value: root.delay
            minValue: 0
            maxValue: 3600000
            onValueSubmitted: editedValue => delayRow.delayEdited(editedValue)
        }

        Text {
            id: delayLabel

            Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
            font: Fonts.body2
            text: qsTr("ms delay")

            Behavior on color {
                ColorAnimation { duration: 100 }
            }
        }
    }

    QtObject {
        id: internal

        readonly property int delegateHeight: 74
        readonly property int delegateElementHeight: 24
        readonly property color textColor: root.hovered ? Palettes.neutral200 : Palettes.neutral400
    }
}
