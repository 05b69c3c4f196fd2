import QtQuick
import Nv.Components 1.0
import Nv.Style 1.0

// The visible crop rectangle: a border, a move area and eight handles, whose
// hit areas leave the frame's middle to the move area however small the
// frame. It never moves itself; it reports drags as pixel offsets from the
// press point and its user decides how far to follow.
Item {
    id: root

    enum Edge {
        Left,
        Top,
        Right,
        Bottom
    }

    enum Vertex {
        TopLeft,
        TopRight,
        BottomRight,
        BottomLeft
    }

    signal moveToCenterRequested()
    signal translateRequested(point delta)
    signal edgeResizeRequested(point delta, int edge)
    signal vertexResizeRequested(point delta, int vertex)

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.color: internal.borderColor

        Behavior on border.color {
            ColorAnimation { duration: 100 }
        }
    }

    MouseArea {
        id: mouseHandler

        objectName: "moveArea"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: containsMouse ? Qt.SizeAllCursor : undefined
        onPressed: (event) => internal.handlePressed(event)
        onPositionChanged: (event) => internal.handlePositionChanged(event)
        onDoubleClicked: root.moveToCenterRequested()
    }

    Item {
        id: handlesLayer

        objectName: "handlesLayer"
        anchors.fill: parent
        anchors.leftMargin: 1
        anchors.topMargin: 1
        opacity: mouseHandler.pressed ? 0 : 1

        Behavior on opacity {
            OpacityAnimator { duration: 100 }
        }

        ImageCropHandle {
            objectName: "topLeftHandle"
            anchors.horizontalCenter: parent.left
            anchors.verticalCenter: parent.top
            cursorShape: Qt.SizeFDiagCursor
            rightLimit: internal.sideReach
            bottomLimit: internal.endReach
            onMouseMoved: (delta) => root.vertexResizeRequested(delta, ImageCropFrame.Vertex.TopLeft)
        }

        ImageCropHandle {
            objectName: "topRightHandle"
            anchors.horizontalCenter: parent.right
            anchors.verticalCenter: parent.top
            cursorShape: Qt.SizeBDiagCursor
            leftLimit: internal.sideReach
            bottomLimit: internal.endReach
            onMouseMoved: (delta) => root.vertexResizeRequested(delta, ImageCropFrame.Vertex.TopRight)
        }

        ImageCropHandle {
            objectName: "bottomRightHandle"
            anchors.horizontalCenter: parent.right
            anchors.verticalCenter: parent.bottom
            cursorShape: Qt.SizeFDiagCursor
            leftLimit: internal.sideReach
            topLimit: internal.endReach
            onMouseMoved: (delta) => root.vertexResizeRequested(delta, ImageCropFrame.Vertex.BottomRight)
        }

        ImageCropHandle {
            objectName: "bottomLeftHandle"
            anchors.horizontalCenter: parent.left
            anchors.verticalCenter: parent.bottom
            cursorShape: Qt.SizeBDiagCursor
            rightLimit: internal.sideReach
            topLimit: internal.endReach
            onMouseMoved: (delta) => root.vertexResizeRequested(delta, ImageCropFrame.Vertex.BottomLeft)
        }

        ImageCropHandle {
            objectName: "leftHandle"
            anchors.horizontalCenter: parent.left
            anchors.verticalCenter: parent.verticalCenter
            cursorShape: Qt.SizeHorCursor
            rightLimit: internal.sideReach
            onMouseMoved: (delta) => root.edgeResizeRequested(delta, ImageCropFrame.Edge.Left)
        }

        ImageCropHandle {
            objectName: "rightHandle"
            anchors.horizontalCenter: parent.right
            anchors.verticalCenter: parent.verticalCenter
            cursorShape: Qt.SizeHorCursor
            leftLimit: internal.sideReach
            onMouseMoved: (delta) => root.edgeResizeRequested(delta, ImageCropFrame.Edge.Right)
        }

        ImageCropHandle {
            objectName: "topHandle"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.verticalCenter: parent.top
            cursorShape: Qt.SizeVerCursor
            bottomLimit: internal.endReach
            onMouseMoved: (delta) => root.edgeResizeRequested(delta, ImageCropFrame.Edge.Top)
        }

        ImageCropHandle {
            objectName: "bottomHandle"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.verticalCenter: parent.bottom
            cursorShape: Qt.SizeVerCursor
            topLimit: internal.endReach
            onMouseMoved: (delta) => root.edgeResizeRequested(delta, ImageCropFrame.Edge.Bottom)
        }
    }

    QtObject {
        id: internal

        property point pressPos: Qt.point(0, 0)
        // The middle half of the frame each way is the move area's: how far
        // the handles on the sides and those on the top and bottom reach
        // inward from their centres, the handles layer's edges. A small frame
        // draws their hit areas in; a large one leaves them whole.
        readonly property real sideReach: handlesLayer.width / 4
        readonly property real endReach: handlesLayer.height / 4
        readonly property color borderColor: {
            if (mouseHandler.pressed)
                return Palettes.neutral100
            if (mouseHandler.containsMouse)
                return Palettes.accent300
            return Palettes.accent500
        }

        function handlePressed(event) {
            pressPos = Qt.point(event.x, event.y)
        }

        function handlePositionChanged(event) {
            if (mouseHandler.pressed)
                root.translateRequested(Qt.point(event.x - pressPos.x, event.y - pressPos.y))
        }
    }
}
