import QtQuick
import QtQuick.Templates as T
import Nv.Style 1.0

// An on/off switch: a flat track with a square handle at one of its ends.
T.Switch {
    id: root

    implicitWidth: background.width
    implicitHeight: background.height

    background: Item {
        width: 28
        height: 16
    }

    indicator: Rectangle {
        // Placed from the background's box, so extra room stays at the
        // bottom right.
        width: 20
        height: 8
        x: (root.background.width - width) / 2
        y: (root.background.height - height) / 2
        color: internal.backgroundColor

        Behavior on color {
            ColorAnimation { duration: 100 }
        }

        Rectangle {
            width: 12
            height: 12
            x: root.checked ? parent.width - width : 0
            anchors.verticalCenter: parent.verticalCenter
            color: internal.handleColor

            Behavior on color {
                ColorAnimation { duration: 100 }
            }
        }
    }

    QtObject {
        id: internal

        readonly property color backgroundColor: {
            if (!root.enabled)
                return Palettes.neutral600
            if (root.hovered)
                return Palettes.neutral400
            return Palettes.neutral500
        }

        readonly property color handleColor: {
            if (!root.enabled)
                return Palettes.neutral500
            if (root.checked)
                return Palettes.accent500
            if (root.hovered)
                return Palettes.neutral200
            return Palettes.neutral300
        }
    }
}
