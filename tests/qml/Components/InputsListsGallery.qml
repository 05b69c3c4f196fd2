import QtQuick
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.QmlEnums 1.0
import Nv.Style 1.0
import Tavrin.TestBench 1.0

// The text inputs in their states, a name editor, a droppable list, the ten
// battery states, an empty-panel placeholder and a link, on the app's ground.
Rectangle {
    id: root

    width: 1000
    height: 620
    color: Palettes.neutral800

    RegularExpressionValidator {
        id: hexValidator

        regularExpression: /[0-9A-Fa-f]{6}/
    }

    GridLayout {
        id: inputs

        x: 24
        y: 24
        columns: 2
        columnSpacing: 16
        rowSpacing: 12

        Text { text: "Resting, placeholder"; color: Palettes.neutral300; font: Fonts.body2 }
        CustomTextInput { Layout.preferredWidth: 220; placeholderText: "Enter URL" }

        Text { text: "Description left"; color: Palettes.neutral300; font: Fonts.body2 }
        CustomTextInput { Layout.preferredWidth: 220; descriptionText: "HEX"; text: "EE7F00" }

        Text { text: "Description right"; color: Palettes.neutral300; font: Fonts.body2 }
        CustomTextInput {
            Layout.preferredWidth: 220
            descriptionText: "sec"
            descriptionSide: CustomTextInput.DescriptionSide.Right
            text: "30"
        }

        Text { text: "Focused"; color: Palettes.neutral300; font: Fonts.body2 }
        CustomTextInput {
            id: focusedInput

            Layout.preferredWidth: 220
            text: "Typing"
            Component.onCompleted: forceActiveFocus()
        }

        Text { text: "Unacceptable, hint"; color: Palettes.neutral300; font: Fonts.body2 }
        CustomTextInput {
            Layout.preferredWidth: 220
            validator: hexValidator
            text: "12"
            unacceptableInputHint: "Six hexadecimal digits"
        }

        Text { text: "Read-only"; color: Palettes.neutral300; font: Fonts.body2 }
        CustomTextInput { Layout.preferredWidth: 220; readOnly: true; text: "Read only" }

        Text { text: "Disabled"; color: Palettes.neutral300; font: Fonts.body2 }
        CustomTextInput { Layout.preferredWidth: 220; enabled: false; descriptionText: "ms"; text: "100" }

        Text { text: "Name editor"; color: Palettes.neutral300; font: Fonts.body2 }
        Rectangle {
            Layout.preferredWidth: 220
            Layout.preferredHeight: 28
            color: Palettes.neutral600

            DelegateNameEditor {
                anchors.fill: parent
                anchors.leftMargin: 8
                name: "Profile 1"
                Component.onCompleted: focusedInput.forceActiveFocus()
            }
        }
    }

    Item {
        id: listHost

        x: 420
        y: 24
        width: 200
        height: 200

        ReorderListModel {
            id: listModel

            names: ["Default", "Gaming", "Office", "Drawing", "Travel"]
        }

        DroppableListView {
            anchors.fill: parent
            model: listModel
            delegate: DraggableDelegate {
                id: row

                required property string name

                width: ListView.view.width
                dragParent: listHost
                background: Rectangle {
                    implicitHeight: 28
                    color: row.hovered ? Palettes.neutral500 : Palettes.neutral600
                }
                contentItem: Text {
                    leftPadding: 8
                    verticalAlignment: Text.AlignVCenter
                    text: row.name
                    color: Palettes.neutral100
                    font: Fonts.body2
                }
                onDropped: (from, to) => listModel.move(from, to)
            }
        }
    }

    Row {
        x: 420
        y: 250
        spacing: 12

        Repeater {
            model: [
                [0, 5], [0, 15], [0, 30], [0, 50], [0, 70], [0, 90], [0, 100],
                [DeviceBatteryChargingState.Charging, 40], [DeviceBatteryChargingState.FullyCharged, 100],
                [DeviceBatteryChargingState.ChargingError, 40]
            ]

            DeviceBatteryIcon {
                required property var modelData

                width: 24
                height: 24
                batteryChargingState: modelData[0]
                batteryLevel: modelData[1]
            }
        }
    }

    EmptyPanelPlaceholder {
        x: 660
        y: 330
        width: 320
        height: 290
        icon: "empty-macro-events-list.svg"
        text: "Macro events will appear here after you start recording"
        maximumWidth: 236
        verticalOffset: -32
    }

    Hyperlink {
        x: 420
        y: 300
        text: "Learn more how to connect"
        link: "https://example.com/connect"
    }
}
