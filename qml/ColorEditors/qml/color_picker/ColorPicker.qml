import QtQuick
import QtQuick.Layouts
import Nv.ColorEditors 1.0
import Nv.Components 1.0
import Nv.Style 1.0

// Hue, saturation and brightness sliders over hexadecimal and RGB fields,
// all on one colour model. A field shows the model's form of its value; six
// hexadecimal digits are written at once, a component once the number field
// submits it whole and in range (a number out of range is refused with the
// range); fewer digits left in the hex field give way to the colour's. A
// write of what the model holds changes nothing, so the fields and sliders
// settle after one echo.
Item {
    id: root

    property alias color: pickerModel.color

    implicitWidth: background.implicitWidth
    implicitHeight: background.implicitHeight

    ColorModel {
        id: pickerModel
    }

    Rectangle {
        id: background

        anchors.fill: parent
        color: Palettes.neutral700
        implicitWidth: layout.implicitWidth
        implicitHeight: layout.implicitHeight

        ColumnLayout {
            id: layout

            anchors.fill: parent
            spacing: 8

            ColorChannelControl {
                objectName: "hueControl"
                colorChannel: ColorChannelControl.Channel.HsbHue
                colorModel: pickerModel
            }

            ColorChannelControl {
                objectName: "saturationControl"
                colorChannel: ColorChannelControl.Channel.HsbSaturation
                colorModel: pickerModel
            }

            ColorChannelControl {
                objectName: "brightnessControl"
                colorChannel: ColorChannelControl.Channel.Brightness
                colorModel: pickerModel
            }

            RowLayout {
                Layout.preferredHeight: 36
                spacing: 16

                CustomTextInput {
                    id: hexInput

                    objectName: "hexInput"
                    Layout.preferredWidth: 136
                    Layout.fillHeight: true
                    descriptionText: "HEX"
                    validator: RegularExpressionValidator {
                        regularExpression: /[0-9A-Fa-f]{6}/
                    }
                    text: pickerModel.hexName.substring(1)
                    onTextChanged: {
                        if (acceptableInput)
                            pickerModel.hexName = "#" + text
                    }
                    // Left with fewer than six digits: the colour's own
                    // again, still following the colour.
                    onActiveFocusChanged: {
                        if (!activeFocus && !acceptableInput)
                            text = Qt.binding(() => pickerModel.hexName.substring(1))
                    }

                    OutsidePressWatcher {
                        item: hexInput
                        enabled: hexInput.activeFocus
                        onPressedOutside: hexInput.focus = false
                    }
                }

                RowLayout {
                    spacing: 8

                    ComponentInput {
                        objectName: "redInput"
                        description: "R"
                        value: pickerModel.red
                        onValueSubmitted: (editedValue) => pickerModel.red = editedValue
                    }

                    ComponentInput {
                        objectName: "greenInput"
                        description: "G"
                        value: pickerModel.green
                        onValueSubmitted: (editedValue) => pickerModel.green = editedValue
                    }

                    ComponentInput {
                        objectName: "blueInput"
                        description: "B"
                        value: pickerModel.blue
                        onValueSubmitted: (editedValue) => pickerModel.blue = editedValue
                    }
                }
            }
        }
    }

    // A red, green or blue field.
    component ComponentInput: IntNumberInput {
        Layout.preferredWidth: 52
        descriptionSide: CustomTextInput.DescriptionSide.Left
        minValue: 0
        maxValue: 255
    }
}
