import QtQuick
import QtQuick.Layouts
import Nv.ColorEditors 1.0
import Nv.Components 1.0
import Nv.Style 1.0

// Hue, saturation and brightness sliders over hexadecimal and RGB fields,
// all on one colour model. A field shows the model's form of its value;
// acceptable text is written at once, and a write of what the model holds
// changes nothing, so the fields and sliders settle after one echo.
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
                }

                RowLayout {
                    spacing: 8

                    CustomTextInput {
                        objectName: "redInput"
                        Layout.preferredWidth: 52
                        descriptionText: "R"
                        validator: IntValidator {
                            bottom: 0
                            top: 255
                        }
                        text: pickerModel.red
                        onTextChanged: {
                            if (acceptableInput)
                                pickerModel.red = parseInt(text, 10)
                        }
                    }

                    CustomTextInput {
                        objectName: "greenInput"
                        Layout.preferredWidth: 52
                        descriptionText: "G"
                        validator: IntValidator {
                            bottom: 0
                            top: 255
                        }
                        text: pickerModel.green
                        onTextChanged: {
                            if (acceptableInput)
                                pickerModel.green = parseInt(text, 10)
                        }
                    }

                    CustomTextInput {
                        objectName: "blueInput"
                        Layout.preferredWidth: 52
                        descriptionText: "B"
                        validator: IntValidator {
                            bottom: 0
                            top: 255
                        }
                        text: pickerModel.blue
                        onTextChanged: {
                            if (acceptableInput)
                                pickerModel.blue = parseInt(text, 10)
                        }
                    }
                }
            }
        }
    }
}
