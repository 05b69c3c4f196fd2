import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Style 1.0

// The reorderable row of a droppable list view. The left button lifts the
// row into `dragParent`, the list's delegate model makes room as it passes
// other rows, the list scrolls while the row is held past the host's edges,
// and the release reports the move as (from, to) in the item-model
// destination convention; the screen then moves its model.
Item {
    id: root

    required property int index
    required property var model
    required property Item dragParent

    property alias contentItem: contentItemLoader.sourceComponent
    property alias background: backgroundLoader.sourceComponent
    property alias hoverEnabled: hoverHandler.enabled
    property alias dropPlaceholderColor: dropPlaceholder.color
    property int dragXOffset: 8
    property bool dragEnabled: true
    readonly property alias hovered: hoverHandler.hovered

    signal clicked
    signal dropped(int from, int to)

    implicitWidth: contents.implicitWidth
    implicitHeight: contents.implicitHeight

    Rectangle {
        id: dropPlaceholder

        anchors.fill: parent
        color: Palettes.neutral700
    }

    Item {
        id: draggableContent

        width: root.width
        height: root.height

        Drag.source: root
        Drag.active: root.dragEnabled && dragHandleArea.drag.active
        Drag.hotSpot.x: 0
        Drag.hotSpot.y: contents.height / 2

        Item {
            id: contents

            anchors.fill: parent
            implicitWidth: internal.implicitContentsWidth
            implicitHeight: internal.implicitContentsHeight

            HoverHandler {
                id: hoverHandler

                target: contents
                acceptedDevices: PointerDevice.Mouse
            }

            MouseArea {
                id: dragHandleArea

                anchors.fill: parent
                acceptedButtons: Qt.LeftButton
                hoverEnabled: false
                drag.target: root.dragEnabled ? draggableContent : null
                drag.axis: Drag.YAxis
                drag.minimumY: -height / 3
                drag.maximumY: root.dragParent ? root.dragParent.height - (2 * height) / 3 : 0

                onReleased: {
                    if (!drag.active)
                        return
                    draggableContent.Drag.drop()
                    internal.onDropped()
                }
                onClicked: root.clicked()
            }

            Loader {
                id: backgroundLoader

                anchors.fill: parent
            }

            Loader {
                id: contentItemLoader

                anchors.fill: parent
            }
        }

        states: State {
            name: "dragged"
            when: draggableContent.Drag.active

            PropertyChanges {
                target: root
                z: 0
            }
            // qmllint disable type
            ParentChange {
                target: draggableContent
                parent: root.dragParent
                x: root.dragXOffset
            }
            // qmllint enable type
        }

        transitions: Transition {
            from: "dragged"
            to: ""

            SequentialAnimation {
                PropertyAction {
                    target: root
                    property: "z"
                    value: 2
                }
                ParentAnimation {
                    NumberAnimation {
                        properties: "x,y"
                        duration: 100
                    }
                }
                PropertyAction {
                    target: root
                    property: "z"
                    value: 1
                }
            }
        }
    }

    DropArea {
        id: topDropArea

        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.verticalCenter
        onEntered: (drag) => internal.onEntered(drag, false)
    }

    DropArea {
        id: bottomDropArea

        anchors.top: parent.verticalCenter
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        onEntered: (drag) => internal.onEntered(drag, true)
    }

    Timer {
        id: autoScrollTimer

        interval: 150
        repeat: true
        triggeredOnStart: true
        running: root.ListView.view !== null
                 && ((internal.draggedOver && !root.ListView.view.atYBeginning)
                     || (internal.draggedBelow && !root.ListView.view.atYEnd))
        onTriggered: internal.walkTowardEdge()
    }

    QtObject {
        id: internal

        readonly property int implicitContentsWidth: Math.trunc(Math.max(backgroundLoader.implicitWidth,
                                                                          contentItemLoader.implicitWidth))
        readonly property int implicitContentsHeight: Math.trunc(Math.max(backgroundLoader.implicitHeight,
                                                                           contentItemLoader.implicitHeight))
        readonly property bool draggedOver: draggableContent.Drag.active && draggableContent.y < 0
        readonly property bool draggedBelow: draggableContent.Drag.active && draggableContent.parent !== null
                                             && draggableContent.y + draggableContent.height
                                                > draggableContent.parent.height

        function moveItem(from: int, to: int) {
            if (from !== to)
                root.DelegateModel.model.items.move(from, to)
        }

        function onEntered(drag, isBottom: bool) {
            const source = drag.source
            // Positions of another list's rows mean nothing in this one.
            if (!source || !root.ListView.view || source.ListView.view !== root.ListView.view)
                return
            const current = root.DelegateModel.itemsIndex
            const dragged = source.DelegateModel.itemsIndex
            if (current === dragged)
                return
            const adjacent = (isBottom && dragged === current + 1) || (!isBottom && dragged === current - 1)
            if (!adjacent)
                moveItem(dragged, current)
        }

        function walkTowardEdge() {
            const view = root.ListView.view
            let target = root.DelegateModel.itemsIndex
            if (draggedOver)
                target = Math.max(target - 1, 0)
            else
                target = Math.min(target + 1, view.count - 1)
            view.positionViewAtIndex(target, ListView.Contain)
            moveItem(root.DelegateModel.itemsIndex, target)
        }

        function onDropped() {
            const from = root.index
            const position = root.DelegateModel.itemsIndex
            if (from === position)
                return
            // The group keeps its order: the delegate model maps the screen's
            // coming model move onto it without moving the row again.
            root.dropped(from, from < position ? position + 1 : position)
        }
    }
}
