import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Nv.Style 1.0
import Nv.Components 1.0
import Nv.ProductSettings 1.0

// A mouse's product settings: the polling rate, power saving, the sensor,
// the buttons and the battery. Every control shows the model; a write shows
// once the mouse (or the pointer settings) report it.
Item {
    id: root

    required property MouseProductSettingsModel model

    implicitWidth: contentsLayout.implicitWidth
    implicitHeight: contentsLayout.implicitHeight

    QtObject {
        id: internal

        readonly property int labelHeight: 32
    }

    ColumnLayout {
        id: contentsLayout

        anchors.fill: parent
        spacing: 8

        PollingRateSettingsView {
            objectName: "pollingRateSettingsView"
            Layout.fillWidth: true
            Layout.bottomMargin: 8
            visible: root.model.pollingRatesModel.count > 1
            model: root.model.pollingRatesModel
            tooltipBounds: root
        }

        SettingSwitchRow {
            id: powerSavingModeSwitch

            objectName: "powerSavingModeSwitch"
            visible: root.model.configSupported
            text: qsTr("Power saving mode")
            tooltipText: qsTr("Enables balanced performance settings to maximize your wireless usage by limiting polling rate, tracking speed and acceleration.")
            value: root.model.powerSavingModeEnabled
            onToggled: {
                // Read at each flip: turning power saving on lowers a high rate.
                if (root.model.needShowPowerSavingModeWarningDialog)
                    powerSavingModeDialog.open()
                else
                    root.model.powerSavingModeEnabled = !root.model.powerSavingModeEnabled
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8

            SectionHeading {
                text: qsTr("Sensor")
            }

            SliderWithNumberInputDelegate {
                objectName: "sensitivityRow"
                text: qsTr("Sensitivity")
                tooltipText: qsTr("You can adjust your mouse cursor sensitivity. Choose from %1 sensitivity levels.").arg(20)
                value: root.model.sensitivity
                minValue: root.model.minSensivity
                maxValue: root.model.maxSensivity
                stepSize: 1
                numberInputReadOnly: true
                onValueSubmitted: editedValue => root.model.sensitivity = editedValue
            }

            ComboBoxDelegate {
                objectName: "liftOffDistanceRow"
                visible: root.model.configSupported
                text: qsTr("Lift-off distance")
                tooltipText: qsTr("Adjust how high the mouse can be lifted before the sensor stops tracking movement.")
                model: root.model.liftOffDistancesModel
            }

            SettingSwitchRow {
                objectName: "angleSnappingSwitch"
                visible: root.model.configSupported
                text: qsTr("Angle snapping")
                tooltipText: qsTr("Helps smooth out your mouse movements into straight lines.")
                value: root.model.angleSnappingEnabled
                onToggled: root.model.angleSnappingEnabled = !value
            }

            SettingSwitchRow {
                objectName: "rippleControlSwitch"
                visible: root.model.configSupported
                text: qsTr("Ripple control")
                tooltipText: qsTr("Smooths minor input fluctuations for more stable and precise cursor movement.")
                value: root.model.rippleControlEnabled
                onToggled: root.model.rippleControlEnabled = !value
            }

            SettingSwitchRow {
                objectName: "motionSyncSwitch"
                visible: root.model.configSupported
                text: qsTr("Motion sync")
                tooltipText: qsTr("Enhances cursor alignment with mouse movements for smoother tracking.")
                value: root.model.motionSyncEnabled
                onToggled: root.model.motionSyncEnabled = !value
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8

            SectionHeading {
                text: qsTr("Buttons")
            }

            SliderWithNumberInputDelegate {
                objectName: "clickSpeedRow"
                text: qsTr("Click speed")
                tooltipText: qsTr("Set how fast clicks are registered. "
                                  + "Choose from %1 speed levels for responsiveness.").arg(11)
                value: root.model.clickSpeed
                minValue: root.model.minClickSpeed
                maxValue: root.model.maxClickSpeed
                stepSize: 1
                numberInputReadOnly: true
                onValueSubmitted: editedValue => root.model.clickSpeed = editedValue
            }

            SliderWithNumberInputDelegate {
                objectName: "responseTimeRow"
                visible: root.model.configSupported
                text: qsTr("Button response time")
                tooltipText: qsTr("Set the delay for each click. If you click really fast, a longer delay can make sure "
                                  + "that your clicks are properly registered in some applications.")
                value: root.model.responseTime
                minValue: root.model.minResponseTime
                maxValue: root.model.maxResponseTime
                stepSize: 2
                numberInputReadOnly: true
                description: qsTr("ms")
                onValueSubmitted: editedValue => root.model.responseTime = editedValue
            }
        }

        ColumnLayout {
            objectName: "batterySection"
            Layout.fillWidth: true
            visible: root.model.configSupported
            spacing: 8

            SectionHeading {
                text: qsTr("Battery")
            }

            SleepComboBoxDelegate {
                objectName: "softSleepRow"
                text: qsTr("Soft Sleep")
                tooltipText: qsTr("Saves power during short inactivity. Wakes with any movement or click.")
                model: root.model.softSleepIntervalsModel
            }

            SleepComboBoxDelegate {
                objectName: "deepSleepRow"
                text: qsTr("Deep Sleep")
                tooltipText: qsTr("Maximizes battery saving. Wakes with a button press.")
                model: root.model.deepSleepIntervalsModel
            }
        }
    }

    ConfirmationDialog {
        id: powerSavingModeDialog

        objectName: "powerSavingModeDialog"
        height: 165
        title: qsTr("Power Saving Mode")
        explanationText: qsTr("High polling rates use more energy and are disabled in power saving mode. "
                              + "The USB polling rate has been set to 1000 Hz.")
        confirmButtonText: qsTr("Confirm")
        defaultButton: ConfirmationDialog.DefaultButton.Confirm
        // A cancel needs nothing: the switch was put back at the flip.
        onConfirmed: root.model.powerSavingModeEnabled = !root.model.powerSavingModeEnabled
    }


    // The rows below are laid out alike: a label with its information at
    // the left, the control at the right edge (or, for the sliders, below).
    // Their explanations keep to the panel, clear of the picture beside it.
    // The linter of Qt 6.4 misses the document's ids inside components.
    // qmllint disable unqualified

    component SettingSwitchRow: RowLayout {
        id: switchRow

        property alias text: switchLabel.text
        property alias tooltipText: switchLabel.tooltipText
        required property bool value

        signal toggled()

        Layout.fillWidth: true
        Layout.preferredHeight: 28

        TextWithInfo {
            id: switchLabel

            Layout.alignment: Qt.AlignVCenter
            font: Fonts.subtitle3
            color: Palettes.neutral100
            tooltipBounds: root
        }

        Item {
            Layout.fillWidth: true
        }

        // The switch shows the model: a flip is put back at once, and the
        // view's handler asks for the change.
        Switch {
            objectName: "switch"
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: 28
            onToggled: {
                checked = switchRow.value
                switchRow.toggled()
            }

            Binding on checked {
                value: switchRow.value
            }
        }
    }

    component ComboBoxDelegate: RowLayout {
        id: comboRow

        property alias text: comboLabel.text
        property alias tooltipText: comboLabel.tooltipText
        required property var model
        // The choices' widths, following the model's texts.
        readonly property real widestChoice: {
            let widest = 0
            for (let i = 0; i < choices.count; ++i) {
                const choice = choices.itemAt(i)
                if (choice)
                    widest = Math.max(widest, choice.implicitWidth)
            }
            return widest
        }

        Layout.fillWidth: true

        TextWithInfo {
            id: comboLabel

            Layout.alignment: Qt.AlignVCenter
            font: Fonts.subtitle3
            color: Palettes.neutral100
            tooltipBounds: root
        }

        Item {
            Layout.fillWidth: true
        }

        ComboBox {
            id: combo

            objectName: "comboBox"
            Layout.alignment: Qt.AlignVCenter
            // 92 wide, or as wide as the longest choice needs in the
            // language shown: a choice is never cut.
            Layout.preferredWidth: Math.max(92, Math.ceil(comboRow.widestChoice) + leftPadding + rightPadding
                                            + indicator.width + spacing)
            implicitHeight: 36
            model: comboRow.model
            textRole: "nameRole"
            valueRole: "valueRole"
            onActivated: comboRow.model.currentIndex = currentIndex

            Binding on currentIndex {
                value: comboRow.model.currentIndex
            }
        }

        Item {
            visible: false

            Repeater {
                id: choices

                model: comboRow.model

                Text {
                    required property string nameRole

                    text: nameRole
                    font: combo.font
                }
            }
        }

    }

    // As ComboBoxDelegate, with the entries the model disables greyed out.
    component SleepComboBoxDelegate: RowLayout {
        id: sleepRow

        property alias text: sleepLabel.text
        property alias tooltipText: sleepLabel.tooltipText
        required property var model

        Layout.fillWidth: true

        TextWithInfo {
            id: sleepLabel

            Layout.alignment: Qt.AlignVCenter
            font: Fonts.subtitle3
            color: Palettes.neutral100
            tooltipBounds: root
        }

        Item {
            Layout.fillWidth: true
        }

        CustomComboBox {
            objectName: "comboBox"
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: 92
            implicitHeight: 36
            model: sleepRow.model
            textRole: "nameRole"
            valueRole: "valueRole"
            enabledRole: "enabledRole"
            onActivated: sleepRow.model.currentIndex = currentIndex

            Binding on currentIndex {
                value: sleepRow.model.currentIndex
            }
        }
    }

    component SliderWithNumberInputDelegate: ColumnLayout {
        id: sliderRow

        property alias text: sliderLabel.text
        property alias tooltipText: sliderLabel.tooltipText
        required property int value
        required property int minValue
        required property int maxValue
        required property int stepSize
        required property bool numberInputReadOnly
        property string description: ""

        signal valueSubmitted(editedValue: int)

        Layout.fillWidth: true
        spacing: 16

        TextWithInfo {
            id: sliderLabel

            Layout.alignment: Qt.AlignLeft
            font: Fonts.subtitle3
            color: Palettes.neutral100
            tooltipBounds: root
        }

        RowLayout {
            spacing: 8

            CustomSlider {
                objectName: "slider"
                Layout.preferredWidth: 280
                value: sliderRow.value
                from: sliderRow.minValue
                to: sliderRow.maxValue
                stepSize: sliderRow.stepSize
                onValueSubmitted: editedValue => sliderRow.valueSubmitted(editedValue)
            }

            IntNumberInput {
                objectName: "numberInput"
                readOnly: sliderRow.numberInputReadOnly
                value: sliderRow.value
                minValue: sliderRow.minValue
                maxValue: sliderRow.maxValue
                description: sliderRow.description
                descriptionSide: CustomTextInput.DescriptionSide.Right
                onValueSubmitted: editedValue => sliderRow.valueSubmitted(editedValue)
            }
        }
    }

    component SectionHeading: Text {
        Layout.preferredHeight: internal.labelHeight
        verticalAlignment: Text.AlignVCenter
        font: Fonts.h5
        color: Palettes.neutral300
    }
    // qmllint enable unqualified
}
