import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Style 1.0

// The reorderable row of a droppable list view. The left button lifts the
// row into `dragParent`, the other rows make room as it passes them, the
// list scrolls while the row is held past the host's edges, and the release
// reports the move as (from, to) in the item-model destination convention;
// the screen then moves its model. Rows make room by where the list says
// they are shown, not by moving them in the delegate model: a delegate model
// whose order was changed apart from its model places the rows that later
// come and go apart from the model's.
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

    transform: Translate {
        y: (internal.shownAt - root.index) * internal.pitch

        Behavior on y {
            enabled: internal.makingRoom

            NumberAnimation { duration: 200 }
        }
    }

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
                // The row stays under the pointer from the drag's start: a
                // quick drag's first motion lies far past the threshold, and
                // a row held that far behind would drop short of the pointer.
                drag.smoothed: false
                drag.minimumY: -height / 3
                drag.maximumY: root.dragParent ? root.dragParent.height - (2 * height) / 3 : 0

                onPressed: (mouse) => internal.pressY = mouse.y
                onReleased: (mouse) => {
                    if (!drag.active) {
                        internal.dropUndragged(mouse.y - internal.pressY)
                        return
                    }
                    draggableContent.Drag.drop()
                    internal.onDropped()
                }
                onCanceled: internal.endDrag()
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
            StateChangeScript {
                script: internal.startDrag()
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

        // The list, where it is one of rows that make room.
        readonly property DroppableListView list: root.ListView.view as DroppableListView
        // From one row's slot to the next.
        readonly property real pitch: root.height + (list ? list.spacing : 0)
        readonly property bool makingRoom: list !== null && list.draggedRow >= 0 && !list.settlingDrop
        // Where the row is shown: its model row, or while a row of its list
        // is dragged, the slot it leaves for it.
        readonly property int shownAt: {
            if (!list || list.draggedRow < 0)
                return root.index
            const from = list.draggedRow
            const to = list.dropPosition
            if (root.index === from)
                return to
            if (from < to && root.index > from && root.index <= to)
                return root.index - 1
            if (to < from && root.index >= to && root.index < from)
                return root.index + 1
            return root.index
        }

        function startDrag() {
            if (!list)
                return
            list.draggedRow = root.index
            list.dropPosition = root.index
        }

        // The rows stand at once in their own slots again.
        function endDrag() {
            if (!list || list.draggedRow !== root.index)
                return
            const settling = list.settlingDrop
            list.settlingDrop = true
            list.draggedRow = -1
            list.dropPosition = -1
            list.settlingDrop = settling
        }

        function onEntered(drag, isBottom: bool) {
            const source = drag.source
            // Positions of another list's rows mean nothing in this one.
            if (!source || !list || source.ListView.view !== list || list.draggedRow < 0)
                return
            const current = shownAt
            const dragged = list.dropPosition
            if (current === dragged)
                return
            const adjacent = (isBottom && dragged === current + 1) || (!isBottom && dragged === current - 1)
            if (!adjacent)
                list.dropPosition = current
        }

        function walkTowardEdge() {
            if (!list || list.draggedRow < 0)
                return
            let target = list.dropPosition
            if (draggedOver)
                target = Math.max(target - 1, 0)
            else
                target = Math.min(target + 1, list.count - 1)
            list.positionViewAtIndex(target, ListView.Contain)
            list.dropPosition = target
        }

        // Where the row was pressed, in the row.
        property real pressY: 0
        // The linter of Qt 6.4 knows the style hints as a plain object.
        readonly property var styleHints: Qt.styleHints

        // The drag begins only at the second motion past the threshold: a
        // quick drag whose motions reached the row as one (a busy moment)
        // began none, and its row goes where it was let go all the same.
        function dropUndragged(moved: real) {
            if (!list || !root.dragEnabled || list.count < 2
                || Math.abs(moved) < styleHints.startDragDistance)
                return
            const centre = root.y + root.height / 2 + moved
            let to = list.indexAt(root.x + root.width / 2, centre)
            if (to < 0)
                to = Math.max(0, Math.min(list.count - 1, Math.floor(centre / pitch)))
            settleAt(to)
        }

        function onDropped() {
            settleAt(list && list.draggedRow === root.index ? list.dropPosition : root.index)
        }

        // The rows stand where the drop put them: the model's move, if any,
        // is laid out at once, without a transition.
        function settleAt(position: int) {
            if (!list)
                return
            const from = root.index
            list.settlingDrop = true
            endDrag()
            if (from !== position)
                root.dropped(from, from < position ? position + 1 : position)
            list.forceLayout()
            list.settlingDrop = false
        }
    }
}
