import QtQuick
import Nv.Style 1.0

// A link-like button: one word in the accent colour, clicked by mouse only.
Item {
    id: root

    property alias text: textItem.text

    signal clicked()

    implicitWidth: textItem.width
    implicitHeight: textItem.height

    Text {
        id: textItem

        anchors.centerIn: parent
        font: Fonts.subtitle3
        color: internal.textColor
    }

    MouseArea {
        id: mouseArea

        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
    }

    QtObject {
        id: internal

        readonly property color textColor: {
            if (!root.enabled)
                return Palettes.neutral500
            if (mouseArea.pressed)
                return Palettes.accent700
            if (mouseArea.containsMouse)
                return Palettes.neutral100
            return Palettes.accent500
        }
    }
}
