import QtQuick

// The list view of reorderable lists: stops at its ends and animates rows
// that appear, disappear and move. The dragging itself is the rows' job.
// A displaced row also ends at full opacity in its place: a displacement
// stops the row's own transition, which would leave it faded or aside.
ListView {
    id: root

    property bool animatedAddRemove: true
    // While one of its rows is dragged: that row's model row and the slot it
    // would be dropped in, by which the rows make room; -1 otherwise.
    property int draggedRow: -1
    property int dropPosition: -1
    // The rows stand where the drag showed them while the drop's move is
    // laid out, which therefore moves nothing on screen.
    property bool settlingDrop: false

    // Rows that come or go meanwhile make the drag's slots mean nothing: the
    // rows go back to their own, and the drop moves nothing.
    onCountChanged: {
        draggedRow = -1
        dropPosition = -1
    }

    boundsBehavior: Flickable.StopAtBounds

    add: Transition {
        enabled: root.animatedAddRemove

        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200 }
        NumberAnimation { property: "x"; from: 100; duration: 200 }
    }

    remove: Transition {
        enabled: root.animatedAddRemove

        NumberAnimation { property: "opacity"; to: 0; duration: 200 }
        NumberAnimation { property: "x"; to: 100; duration: 200 }
    }

    move: Transition {
        enabled: !root.settlingDrop

        SequentialAnimation {
            PropertyAction { property: "opacity"; value: 0 }
            PauseAnimation { duration: 150 }
            NumberAnimation { property: "opacity"; to: 1; duration: 50 }
        }
    }

    addDisplaced: Transition {
        enabled: root.animatedAddRemove

        NumberAnimation { properties: "x,y"; duration: 200 }
        NumberAnimation { property: "opacity"; to: 1; duration: 200 }
    }

    moveDisplaced: Transition {
        enabled: !root.settlingDrop

        NumberAnimation { properties: "x,y"; duration: 200 }
        NumberAnimation { property: "opacity"; to: 1; duration: 200 }
    }

    removeDisplaced: Transition {
        enabled: root.animatedAddRemove

        NumberAnimation { properties: "x,y"; duration: 200 }
        NumberAnimation { property: "opacity"; to: 1; duration: 200 }
    }
}
