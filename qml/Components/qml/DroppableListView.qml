import QtQuick

// The list view of reorderable lists: stops at its ends and animates rows
// that appear, disappear and move. The dragging itself is the rows' job.
ListView {
    id: root

    property bool animatedAddRemove: true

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
        SequentialAnimation {
            PropertyAction { property: "opacity"; value: 0 }
            PauseAnimation { duration: 150 }
            NumberAnimation { property: "opacity"; to: 1; duration: 50 }
        }
    }

    addDisplaced: Transition {
        enabled: root.animatedAddRemove

        NumberAnimation { property: "y"; duration: 200 }
    }

    moveDisplaced: Transition {
        NumberAnimation { property: "y"; duration: 200 }
    }

    removeDisplaced: Transition {
        enabled: root.animatedAddRemove

        NumberAnimation { property: "y"; duration: 200 }
    }
}
