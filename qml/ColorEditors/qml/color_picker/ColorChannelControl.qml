import QtQuick
import QtQuick.Templates as T
import Nv.ColorEditors 1.0
import Nv.Components 1.0
import Nv.Style 1.0

// A slider over one channel of a colour model, on a strip of the colours
// the channel can take with the others held, and a one-step arrow at each
// end. The slider mirrors the model; its echo of a model change is a write
// of the value the model already holds, which the model ignores.
Item {
    id: root

    enum Channel {
        HslHue,
        HsbHue,
        HslSaturation,
        HsbSaturation,
        Lightness,
        Brightness
    }

    required property int colorChannel
    required property ColorModel colorModel

    implicitWidth: slider.implicitWidth
    implicitHeight: slider.implicitHeight

    T.Slider {
        id: slider

        objectName: "slider"
        from: internal.minValue
        to: internal.maxValue
        stepSize: 1
        implicitWidth: internal.colorizedAreaWidth + 2 * internal.buttonWidth
        implicitHeight: internal.handleHeight
        leftPadding: internal.buttonWidth
        rightPadding: internal.buttonWidth

        background: Loader {
            objectName: "colorizedArea"
            x: internal.buttonWidth
            y: 0
            width: internal.colorizedAreaWidth
            height: internal.colorizedAreaHeight
            sourceComponent: internal.backgroundComponent
        }

        handle: Rectangle {
            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: internal.handleWidth
            height: internal.handleHeight
            color: "transparent"
            border.width: 1
            border.color: Palettes.neutral00

            Rectangle {
                anchors.centerIn: parent
                width: internal.handleWidth - 2
                height: internal.handleHeight - 2
                color: "transparent"
                border.width: 1
                border.color: Palettes.neutral900
            }
        }

        onValueChanged: internal.applyValue()

        IconButton {
            id: leftArrow

            objectName: "leftArrow"
            anchors.right: slider.background.left
            anchors.verticalCenter: slider.background.verticalCenter
            // The slider takes the keyboard; its arrows step as these do.
            focusPolicy: Qt.NoFocus
            icon.width: internal.buttonWidth
            icon.height: internal.buttonHeight
            icon.source: Assets.icon("arrows", "left.svg")
            background: Rectangle {
                color: Palettes.neutral600
            }
            onClicked: slider.decrease()
        }

        IconButton {
            id: rightArrow

            objectName: "rightArrow"
            anchors.left: slider.background.right
            anchors.verticalCenter: slider.background.verticalCenter
            focusPolicy: Qt.NoFocus
            icon.width: internal.buttonWidth
            icon.height: internal.buttonHeight
            icon.source: Assets.icon("arrows", "right.svg")
            background: Rectangle {
                color: Palettes.neutral600
            }
            onClicked: slider.increase()
        }
    }

    Binding {
        target: slider
        property: "value"
        value: root.colorModel.hslHue
        when: root.colorChannel === ColorChannelControl.Channel.HslHue
    }

    Binding {
        target: slider
        property: "value"
        value: root.colorModel.hsbHue
        when: root.colorChannel === ColorChannelControl.Channel.HsbHue
    }

    Binding {
        target: slider
        property: "value"
        value: root.colorModel.hslSaturation
        when: root.colorChannel === ColorChannelControl.Channel.HslSaturation
    }

    Binding {
        target: slider
        property: "value"
        value: root.colorModel.hsbSaturation
        when: root.colorChannel === ColorChannelControl.Channel.HsbSaturation
    }

    Binding {
        target: slider
        property: "value"
        value: root.colorModel.lightness
        when: root.colorChannel === ColorChannelControl.Channel.Lightness
    }

    Binding {
        target: slider
        property: "value"
        value: root.colorModel.brightness
        when: root.colorChannel === ColorChannelControl.Channel.Brightness
    }

    // The linter of Qt 6.4 misses the document's ids inside a component.
    // qmllint disable unqualified
    Component {
        id: hueBackground

        Rectangle {
            gradient: Gradient {
                orientation: Gradient.Horizontal

                GradientStop { position: 0.0; color: Qt.hsva(0.0, 1, 1, 1) }
                GradientStop { position: 0.2; color: Qt.hsva(0.2, 1, 1, 1) }
                GradientStop { position: 0.4; color: Qt.hsva(0.4, 1, 1, 1) }
                GradientStop { position: 0.6; color: Qt.hsva(0.6, 1, 1, 1) }
                GradientStop { position: 0.8; color: Qt.hsva(0.8, 1, 1, 1) }
                GradientStop { position: 1.0; color: Qt.hsva(1.0, 1, 1, 1) }
            }
        }
    }

    Component {
        id: hslSaturationBackground

        Rectangle {
            gradient: Gradient {
                orientation: Gradient.Horizontal

                GradientStop {
                    position: 0.0
                    color: Qt.hsla(root.colorModel.hslHue / 359, 0, root.colorModel.lightness / 255, 1)
                }
                GradientStop {
                    position: 1.0
                    color: Qt.hsla(root.colorModel.hslHue / 359, 1, root.colorModel.lightness / 255, 1)
                }
            }
        }
    }

    Component {
        id: hsbSaturationBackground

        Rectangle {
            gradient: Gradient {
                orientation: Gradient.Horizontal

                GradientStop {
                    position: 0.0
                    color: Qt.hsva(root.colorModel.hsbHue / 359, 0, root.colorModel.brightness / 255, 1)
                }
                GradientStop {
                    position: 1.0
                    color: Qt.hsva(root.colorModel.hsbHue / 359, 1, root.colorModel.brightness / 255, 1)
                }
            }
        }
    }

    Component {
        id: lightnessBackground

        Rectangle {
            gradient: Gradient {
                orientation: Gradient.Horizontal

                GradientStop {
                    position: 0.0
                    color: Qt.hsla(root.colorModel.hslHue / 359, root.colorModel.hslSaturation / 255, 0, 1)
                }
                GradientStop {
                    position: 0.5
                    color: Qt.hsla(root.colorModel.hslHue / 359, root.colorModel.hslSaturation / 255, 0.5, 1)
                }
                GradientStop {
                    position: 1.0
                    color: Qt.hsla(root.colorModel.hslHue / 359, root.colorModel.hslSaturation / 255, 1, 1)
                }
            }
        }
    }

    Component {
        id: brightnessBackground

        Rectangle {
            gradient: Gradient {
                orientation: Gradient.Horizontal

                GradientStop {
                    position: 0.0
                    color: Qt.hsva(root.colorModel.hsbHue / 359, root.colorModel.hsbSaturation / 255, 0, 1)
                }
                GradientStop {
                    position: 1.0
                    color: Qt.hsva(root.colorModel.hsbHue / 359, root.colorModel.hsbSaturation / 255, 1, 1)
                }
            }
        }
    }

    // qmllint enable unqualified

    QtObject {
        id: internal

        readonly property int handleWidth: 8
        readonly property int handleHeight: 18
        readonly property int buttonWidth: 18
        readonly property int buttonHeight: 18
        readonly property int colorizedAreaWidth: 288
        readonly property int colorizedAreaHeight: 18
        readonly property int minValue: 0
        readonly property bool isHue: root.colorChannel === ColorChannelControl.Channel.HslHue
                                      || root.colorChannel === ColorChannelControl.Channel.HsbHue
        readonly property int maxValue: isHue ? 359 : 255
        readonly property Component backgroundComponent: {
            switch (root.colorChannel) {
            case ColorChannelControl.Channel.HslHue:
            case ColorChannelControl.Channel.HsbHue:
                return hueBackground
            case ColorChannelControl.Channel.HslSaturation:
                return hslSaturationBackground
            case ColorChannelControl.Channel.HsbSaturation:
                return hsbSaturationBackground
            case ColorChannelControl.Channel.Lightness:
                return lightnessBackground
            case ColorChannelControl.Channel.Brightness:
                return brightnessBackground
            }
            return null
        }

        function applyValue() {
            const value = slider.value | 0
            switch (root.colorChannel) {
            case ColorChannelControl.Channel.HslHue:
                root.colorModel.hslHue = value
                break
            case ColorChannelControl.Channel.HsbHue:
                root.colorModel.hsbHue = value
                break
            case ColorChannelControl.Channel.HslSaturation:
                root.colorModel.hslSaturation = value
                break
            case ColorChannelControl.Channel.HsbSaturation:
                root.colorModel.hsbSaturation = value
                break
            case ColorChannelControl.Channel.Lightness:
                root.colorModel.lightness = value
                break
            case ColorChannelControl.Channel.Brightness:
                root.colorModel.brightness = value
                break
            }
        }
    }
}
