import QtQuick
import QtQuick.Controls
import Nv.Style 1.0

// One piece of content at the area's full width, scrolled vertically by the
// wheel in 20 px steps or by a scroll bar just right of the area. What is
// drawn within 6 px of the area's edges stays visible.
Item {
    id: root

    property alias contentComponent: contentLoader.sourceComponent
    property alias contentLoader: contentLoader

    Item {
        id: clippedItem

        anchors.fill: parent
        anchors.margins: internal.clipMargins
        clip: true

        Flickable {
            id: flickableArea

            objectName: "flickableArea"
            anchors.fill: parent
            anchors.margins: -internal.clipMargins
            contentWidth: contentLoader.width
            contentHeight: contentLoader.height
            interactive: false

            // A shrunk content must not leave the view scrolled past its end.
            onContentHeightChanged: internal.clampContentY()
            onHeightChanged: internal.clampContentY()

            Loader {
                id: contentLoader

                width: flickableArea.width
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

        function wheelStep(event) {
            const step = 20
            if (event.angleDelta.y > 0)
                flickableArea.contentY = Math.max(flickableArea.contentY - step, 0)
            else
                flickableArea.contentY = Math.min(flickableArea.contentY + step,
                                                  flickableArea.contentHeight - flickableArea.height)
        }

        function clampContentY() {
            const bottom = Math.max(0, flickableArea.contentHeight - flickableArea.height)
            if (flickableArea.contentY > bottom)
                flickableArea.contentY = bottom
            else if (flickableArea.contentY < 0)
                flickableArea.contentY = 0
        }
    }
}
