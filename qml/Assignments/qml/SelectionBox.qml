import QtQuick
import Nv.Style

// The rubber band: a light fill at low opacity under a full-opacity border,
// in the coordinates of the item that holds the box.
Item {
    id: root

    property rect selectionRect: Qt.rect(0, 0, 0, 0)

    implicitWidth: fill.width
    implicitHeight: fill.height

    Rectangle {
        id: fill

        objectName: "selectionFill"
        x: root.selectionRect.x
        y: root.selectionRect.y
        width: root.selectionRect.width
        height: root.selectionRect.height
        color: Palettes.neutral100
        opacity: 0.2
    }

    Rectangle {
        objectName: "selectionBorder"
        anchors.fill: fill
        color: "transparent"
        border.color: Palettes.neutral100
        border.width: 1
    }
}
