import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Nv.Style 1.0
import Nv.Components 1.0

// One DPI level: its colour, name and "Active" badge, the switch that turns
// it on or off, and its value by slider and number. It only reports the
// user's wishes; what it shows comes back through its properties.
Item {
    id: root

    required property int index
    required property var model
    required property int levelValue
    required property int minLevelValue
    required property int maxLevelValue
    required property int levelValueStep
    required property string levelName
    required property color levelColor
    required property bool levelEnabled
    required property bool levelSelected
    // False forbids switching an enabled level off.
    property bool levelCanBeDisabled: true

    signal enabledToggled()
    signal valueSubmitted(int value)

    implicitWidth: contentsLayout.implicitWidth
    implicitHeight: contentsLayout.implicitHeight

    ColumnLayout {
        id: contentsLayout

        anchors.fill: parent
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            spacing: 0

            RowLayout {
                spacing: 8

                Rectangle {
                    id: levelColor

                    objectName: "levelColor"
                    Layout.preferredWidth: 16
                    Layout.preferredHeight: 16
                    color: root.levelEnabled ? root.levelColor : Palettes.neutral500
                }

                Text {
                    objectName: "levelName"
                    Layout.leftMargin: 8
                    text: root.levelName
                    textFormat: Text.PlainText
                    font: Fonts.subtitle3
                    color: root.levelEnabled ? Palettes.neutral00 : Palettes.neutral500
                }

                Loader {
                    objectName: "activeBadgeLoader"
                    Layout.alignment: Qt.AlignVCenter
                    active: root.levelSelected
                    visible: active
                    sourceComponent: ActiveLabel {}
                }
            }

            Item {
                Layout.fillWidth: true
            }

            Switch {
                id: switchToggle

                objectName: "levelSwitch"
                Layout.alignment: Qt.AlignVCenter
                onToggled: root.enabledToggled()

                Binding on enabled {
                    value: (root.levelCanBeDisabled && !root.levelSelected) || !root.levelEnabled
                }

                Binding on checked {
                    value: root.levelEnabled
                }

                ToolTip {
                    objectName: "activeLevelToolTip"
                    // From the switch at the right edge it would run over the
                    // picture beside the panel.
                    bounds: root
                    text: qsTr("The active DPI level cannot be disabled.")
                    visible: !switchToggle.enabled && switchToggle.hovered && root.levelSelected
                }
            }
        }

        RowLayout {
            objectName: "valueRow"
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            spacing: 16
            enabled: root.levelEnabled

            CustomSlider {
                objectName: "levelSlider"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                value: root.levelValue
                from: root.minLevelValue
                to: root.maxLevelValue
                stepSize: root.levelValueStep
                onValueSubmitted: editedValue => root.valueSubmitted(editedValue)
            }

            IntNumberInput {
                objectName: "levelNumberInput"
                Layout.preferredWidth: 64
                Layout.alignment: Qt.AlignVCenter
                value: root.levelValue
                minValue: root.minLevelValue
                maxValue: root.maxLevelValue
                step: root.levelValueStep
                onValueSubmitted: editedValue => root.valueSubmitted(editedValue)
            }
        }
    }

    component ActiveLabel: Item {
        implicitWidth: activeLabel.implicitWidth + 8
        implicitHeight: 16

        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.width: 1
            border.color: Palettes.accent500
        }

        Text {
            id: activeLabel

            anchors.centerIn: parent
            text: qsTr("Active")
            font: Fonts.subtitle3
            color: Palettes.accent500
        }
    }
}
