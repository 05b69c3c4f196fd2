import QtQuick
import QtTest
import Nv.Components 1.0
import Tavrin.TestBench 1.0

// DroppableListView: with animatedAddRemove off, appended rows show at once
// at full opacity while a move still blanks its slot and fades it back in;
// with it on, rows fade and slide in, and a row whose fade another change
// cuts short still ends whole; the content stops at its bounds.
ComponentsCase {
    id: testCase

    name: "DroppableListView"

    Component {
        id: listComponent

        DroppableListView {
            property alias listModel: listModel

            x: 20
            y: 20
            width: 160
            height: 100

            ReorderListModel {
                id: listModel
            }

            model: listModel
            delegate: Rectangle {
                required property string name

                width: 160
                height: 28
                color: "#404040"
            }
        }
    }

    function makeList(names, properties) {
        const list = createTemporaryObject(listComponent, testCase, properties || {})
        list.listModel.names = names
        waitForItemPolished(list)
        return list
    }

    function test_addRemoveSwitchedOff() {
        const list = makeList(["A", "B", "C"], { animatedAddRemove: false })
        list.listModel.append("D")
        waitForItemPolished(list)
        const added = list.itemAtIndex(3)
        compare(added.opacity, 1)
        compare(added.x, 0)
        compare(added.y, 3 * 28)
        // A move still plays: the moved row's slot blanks, then fades back in.
        verify(list.listModel.move(3, 0))
        waitForItemPolished(list)
        const moved = list.itemAtIndex(0)
        compare(moved.name, "D")
        compare(moved.opacity, 0)
        tryCompare(moved, "opacity", 1, 2000)
        tryCompare(list.itemAtIndex(1), "y", 28, 2000)
    }

    function test_addAnimatedByDefault() {
        const list = makeList(["A", "B"])
        list.listModel.append("C")
        waitForItemPolished(list)
        const added = list.itemAtIndex(2)
        verify(added.opacity < 1, `${added.opacity}`)
        verify(added.x > 0, `${added.x}`)
        tryCompare(added, "opacity", 1, 2000)
        tryCompare(added, "x", 0, 2000)
    }

    // A row still fading and sliding in when rows above it come or go, or a
    // move blanks it, ends whole in its place: the displacement stops its own
    // transition.
    function test_interruptedRowEndsWhole_data() {
        return [
            { tag: "added, then one inserted above", change: list => list.listModel.insert(0, "X") },
            { tag: "added, then the one above removed", change: list => list.listModel.remove(0) },
            { tag: "moved, then one inserted above", change: list => list.listModel.insert(0, "X"), moveFirst: true },
        ]
    }

    function test_interruptedRowEndsWhole(data) {
        const list = makeList(["A", "B"])
        if (data.moveFirst)
            verify(list.listModel.move(1, 0))
        else
            list.listModel.append("C")
        waitForItemPolished(list)
        const row = data.moveFirst ? list.itemAtIndex(0) : list.itemAtIndex(2)
        verify(row.opacity < 1, `${row.opacity}`)
        data.change(list)
        waitForItemPolished(list)
        tryVerify(() => {
            for (let i = 0; i < list.count; ++i) {
                const item = list.itemAtIndex(i)
                if (item.opacity !== 1 || item.x !== 0 || item.y !== i * 28)
                    return false
            }
            return true
        }, 3000, "every row whole in its place")
    }

    function test_stopsAtBounds() {
        const names = []
        for (let i = 0; i < 12; ++i)
            names.push(`Row ${i}`)
        const list = makeList(names)
        compare(list.boundsBehavior, Flickable.StopAtBounds)
        let lowest = 0
        let highest = 0
        list.contentYChanged.connect(() => {
            lowest = Math.min(lowest, list.contentY)
            highest = Math.max(highest, list.contentY)
        })
        // Pulled down at the top: the content does not follow.
        mouseDrag(list, 80, 20, 0, 70)
        compare(lowest, 0)
        list.flick(0, -4000)
        tryVerify(() => !list.moving, 5000)
        verify(list.atYEnd)
        compare(highest, list.contentHeight - list.height)
    }
}
