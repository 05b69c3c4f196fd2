import QtQuick
import Nv.Style 1.0

// One 9 × 9 grip of the crop frame. Its hit area reaches 8 px beyond the
// square; a drag reports the pointer's offset from the press point.
Item {
    id: root

    property int cursorShape: Qt.ArrowCursor
    // How far from the square's centre the hit area may reach on each side,
    // for a frame that keeps its middle for moving: 8 px beyond the square
    // at the most, the centre at the least.
    property real leftLimit: Infinity
    property real topLimit: Infinity
    property real rightLimit: Infinity
    property real bottomLimit: Infinity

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
        anchors.leftMargin: -internal.reachTo(root.leftLimit)
        anchors.topMargin: -internal.reachTo(root.topLimit)
        anchors.rightMargin: -internal.reachTo(root.rightLimit)
        anchors.bottomMargin: -internal.reachTo(root.bottomLimit)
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
        readonly property int hitMargin: 8
        readonly property color handleColor: {
            if (mouseHandler.pressed)
                return Palettes.neutral100
            if (mouseHandler.containsMouse)
                return Palettes.accent300
            return Palettes.accent500
        }
        property point pressPos: Qt.point(0, 0)

        // The hit area's margin beyond the square on a side whose reach from
        // the centre is at most `limit`.
        function reachTo(limit: real): real {
            return Math.max(-handleWidth / 2, Math.min(hitMargin, limit - handleWidth / 2))
        }

        function handlePressed(event) {
            pressPos = Qt.point(event.x, event.y)
        }

        function handlePositionChanged(event) {
            if (mouseHandler.pressed)
                root.mouseMoved(Qt.point(event.x - pressPos.x, event.y - pressPos.y))
        }
    }
}
