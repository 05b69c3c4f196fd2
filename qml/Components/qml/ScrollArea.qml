import QtQuick
import QtQuick.Controls
import Nv.Style 1.0

// One piece of content at the area's full width, scrolled vertically by the
// wheel in 20 px steps, by a scroll bar just right of the area, and by
// PageUp, PageDown, Home and End that a control inside leaves; with
// `draggable` also by a drag or a flick. While it scrolls, what is drawn
// within 6 px of the area's edges stays visible; content that fits is not
// cut at all (a crop handle's reach beyond its picture).
Item {
    id: root

    property alias contentComponent: contentLoader.sourceComponent
    property alias contentLoader: contentLoader
    // A drag's own controls (a crop frame, a colour field) keep it off.
    property bool draggable: false

    Keys.onPressed: (event) => internal.keyStep(event)

    Item {
        id: clippedItem

        anchors.fill: parent
        anchors.margins: internal.clipMargins
        clip: internal.needScroll

        Flickable {
            id: flickableArea

            objectName: "flickableArea"
            anchors.fill: parent
            anchors.margins: -internal.clipMargins
            contentWidth: contentLoader.width
            contentHeight: contentLoader.height
            interactive: root.draggable && internal.needScroll
            boundsBehavior: Flickable.StopAtBounds

            // A shrunk content must not leave the view scrolled past its end.
            onContentHeightChanged: internal.clampContentY()
            onHeightChanged: internal.clampContentY()

            Loader {
                id: contentLoader

                width: flickableArea.width
            }

            // A click beside the controls gives a panel the keys.
            TapHandler {
                enabled: root.draggable
                onTapped: root.forceActiveFocus(Qt.MouseFocusReason)
            }

            WheelHandler {
                target: flickableArea
                enabled: internal.needScroll
                onWheel: (event) => internal.wheelStep(event)
            }

            ScrollBar.vertical: ScrollBar {
                objectName: "scrollBar"
                anchors.top: flickableArea.top
                anchors.bottom: flickableArea.bottom
                anchors.left: flickableArea.right
                anchors.leftMargin: -internal.clipMargins - width
                policy: internal.needScroll ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }
        }
    }

    QtObject {
        id: internal

        readonly property int clipMargins: -6
        readonly property bool needScroll: flickableArea.height < flickableArea.contentHeight
        readonly property real bottom: Math.max(0, flickableArea.contentHeight - flickableArea.height)

        function wheelStep(event) {
            const step = 20
            if (event.angleDelta.y > 0)
                flickableArea.contentY = Math.max(flickableArea.contentY - step, 0)
            else
                flickableArea.contentY = Math.min(flickableArea.contentY + step,
                                                  flickableArea.contentHeight - flickableArea.height)
        }

        // A page keeps a line of the one before in sight.
        function keyStep(event) {
            if (!needScroll)
                return
            const page = Math.max(20, flickableArea.height - 40)
            switch (event.key) {
            case Qt.Key_PageUp:
                flickableArea.contentY = Math.max(flickableArea.contentY - page, 0)
                break
            case Qt.Key_PageDown:
                flickableArea.contentY = Math.min(flickableArea.contentY + page, bottom)
                break
            case Qt.Key_Home:
                flickableArea.contentY = 0
                break
            case Qt.Key_End:
                flickableArea.contentY = bottom
                break
            default:
                return
            }
            event.accepted = true
        }

        function clampContentY() {
            if (flickableArea.contentY > bottom)
                flickableArea.contentY = bottom
            else if (flickableArea.contentY < 0)
                flickableArea.contentY = 0
        }
    }
}
