import QtQuick
import Nv.Style 1.0

// One 9 × 9 grip of the crop frame. Its hit area reaches 8 px beyond the
// square; a drag reports the pointer's offset from the press point.
Item {
    id: root

    property int cursorShape: Qt.ArrowCursor

    signal mouseMoved(point delta)

    implicitWidth: internal.handleWidth
    implicitHeight: internal.handleWidth

    Rectangle {
        anchors.fill: parent
        color: internal.handleColor

        Behavior on color {
            ColorAnimation { duration: 100 }
        }
    }

    MouseArea {
        id: mouseHandler

        anchors.fill: parent
        anchors.margins: -8
        hoverEnabled: true
        // Undefined resets the area's cursor: outside, it sets none of its own.
        // qmllint disable type
        cursorShape: containsMouse ? root.cursorShape : undefined
        // qmllint enable type
        onPressed: (event) => internal.handlePressed(event)
        onPositionChanged: (event) => internal.handlePositionChanged(event)
    }

    QtObject {
        id: internal

        readonly property int handleWidth: 9
        readonly property color handleColor: {
            if (mouseHandler.pressed)
                return Palettes.neutral100
            if (mouseHandler.containsMouse)
                return Palettes.accent300
            return Palettes.accent500
        }
        property point pressPos: Qt.point(0, 0)

        function handlePressed(event) {
            pressPos = Qt.point(event.x, event.y)
        }

        function handlePositionChanged(event) {
            if (mouseHandler.pressed)
                root.mouseMoved(Qt.point(event.x - pressPos.x, event.y - pressPos.y))
        }
    }
}
