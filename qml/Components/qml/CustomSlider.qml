import QtQuick
import Nv.Style 1.0

// A slider over a whole-number setting: it shows `value`, never changes it,
// and submits the user's choice once, as an integer, when the user lets go.
Item {
    id: root

    required property real value
    required property real from
    required property real to
    property alias stepSize: slider.stepSize
    property alias snapMode: slider.snapMode

    signal valueSubmitted(editedValue: int)

    implicitWidth: slider.implicitWidth
    implicitHeight: slider.implicitHeight

    Slider {
        id: slider

        anchors.fill: parent
        from: root.from
        to: root.to
        snapMode: Slider.SnapAlways
        onPressedChanged: internal.notifyEdited()
        onMoved: internal.notifyEdited()
    }

    // One way: a move by the user leaves `value` alone until the owner
    // answers.
    Binding {
        target: slider
        property: "value"
        value: root.value
    }

    QtObject {
        id: internal

        function notifyEdited() {
            if (slider.pressed)
                return
            if (slider.value === root.value)
                return
            // ToInt32: cut towards zero.
            root.valueSubmitted(slider.value | 0)
        }
    }
}
