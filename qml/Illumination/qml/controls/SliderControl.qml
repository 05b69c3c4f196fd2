import QtQuick
import QtQuick.Layouts
import Nv.Style 1.0

// A titled slider for one whole-number setting. It reports the value once,
// when the slider is let go (by the mouse or after an arrow key's step),
// never while dragging; the shown value always comes back to currentValue.
Item {
    id: root

    required property int currentValue
    required property string text
    property alias from: slider.from
    property alias to: slider.to
    property alias stepSize: slider.stepSize

    signal valueChangeRequested(int value)

    implicitWidth: layout.implicitWidth
    implicitHeight: layout.implicitHeight

    ColumnLayout {
        id: layout

        anchors.fill: parent
        spacing: 16

        Text {
            objectName: "titleText"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignLeft
            text: root.text
            color: Palettes.neutral100
            font: Fonts.subtitle3
        }

        Slider {
            id: slider

            objectName: "slider"
            from: 10
            to: 100
            stepSize: 10
            snapMode: Slider.SnapAlways

            Binding {
                slider.value: root.currentValue
            }

            onPressedChanged: {
                if (!pressed)
                    root.valueChangeRequested(Math.round(slider.value))
            }
        }
    }
}
