import QtQuick
import QtTest
import Nv.Components 1.0
import Tavrin.TestBench 1.0
import "../qml"

// DraggableDelegate rows in a DroppableListView over a list model with the
// screens' move(from, to), dragged by the mouse: the pair each drop reports,
// the model's move after it and the rows then shown in the model's order;
// the drag limits, the walk past the host's edges, clicks without dragging,
// and a row of another list that moves nothing here.
ComponentsCase {
    id: testCase

    name: "DraggableDelegate"

    readonly property int rowHeight: 28

    Component {
        id: benchComponent

        Item {
            id: host

            property alias list: list
            property alias listModel: listModel
            property var drops: []
            property int clicks: 0

            x: 20
            y: 120
            width: 140
            height: 200

            ReorderListModel {
                id: listModel
            }

            DroppableListView {
                id: list

                anchors.fill: parent
                clip: true
                model: listModel
                delegate: DraggableDelegate {
                    id: row

                    required property string name

                    width: ListView.view.width
                    dragParent: host
                    background: Rectangle {
                        implicitHeight: testCase.rowHeight
                        color: "#303030"
                    }
                    contentItem: Text {
                        text: row.name
                        color: "white"
                    }
                    onClicked: ++host.clicks
                    onDropped: (from, to) => {
                        host.drops.push([from, to])
                        listModel.move(from, to)
                    }
                }
            }
        }
    }

    function init() {
        bench.clearMessages()
    }

    function makeBench(names, properties) {
        const fixture = createTemporaryObject(benchComponent, testCase, properties || {})
        fixture.listModel.names = names
        waitForItemPolished(fixture.list)
        return fixture
    }

    function rowAt(list, position) {
        return list.itemAtIndex(position)
    }

    // The drag's move reaches the drop areas through a posted event: a call
    // queued after it runs once that event has been handled. Then the list
    // lays its rows out anew. (A frame need not come: a row held at its
    // limit shows no change.)
    function moveMouse(item, x, y) {
        mouseMove(item, x, y)
        let handled = false
        Qt.callLater(() => { handled = true })
        tryVerify(() => handled, 5000, "the move is handled")
        waitForItemPolished(item)
    }

    // Where a row is shown in the list's content, room made for a dragged
    // row included.
    function shownY(item) {
        return item.y + (item.transform.length > 0 ? item.transform[0].y : 0)
    }

    // The slot row `i` makes room in while the list's dragged row would go
    // to its drop position: the rows between move one slot towards the
    // dragged row's own.
    function slotOf(list, i) {
        const from = list.draggedRow
        const to = list.dropPosition
        if (!(from >= 0))
            return i
        if (i === from)
            return to
        if (from < to && i > from && i <= to)
            return i - 1
        if (to < from && i >= to && i < from)
            return i + 1
        return i
    }

    // Every delegate is laid out in its model slot and shown in the slot it
    // makes room in, at full opacity. (A change above the rows in view moves
    // the list's origin, not the rows.)
    function settle(list) {
        tryVerify(() => {
            for (let i = 0; i < list.count; ++i) {
                const item = list.itemAtIndex(i)
                if (item && (item.y - list.originY !== i * rowHeight
                             || shownY(item) - list.originY !== slotOf(list, i) * rowHeight || item.opacity !== 1))
                    return false
            }
            return true
        }, 3000, "the rows settle")
    }

    // The names as the rows show them, top to bottom.
    function shownNames(list) {
        const rows = []
        for (let i = 0; i < list.contentItem.children.length; ++i) {
            const item = list.contentItem.children[i]
            // A removed row fades out with the index -1.
            if (item.name !== undefined && item.visible && item.index >= 0)
                rows.push(item)
        }
        rows.sort((a, b) => shownY(a) - shownY(b))
        return rows.map(item => item.name)
    }

    // Presses row `from`, moves the mouse in small settled steps until the
    // lifted row's hot spot reaches host y `hotSpotY`; returns what the
    // release needs.
    function lift(fx, from, hotSpotY, step) {
        const list = fx.list
        const row = rowAt(list, from)
        const content = row.children[1]
        let mouseY = row.y - list.contentY + rowHeight / 2
        mousePress(list, 40, mouseY)
        const down = hotSpotY > mouseY
        for (let i = 0; i < 400; ++i) {
            const hotSpot = content.mapToItem(fx, 0, rowHeight / 2).y
            if (i > 2 && content.parent === fx && (down ? hotSpot >= hotSpotY : hotSpot <= hotSpotY))
                break
            mouseY += down ? (step || 2) : -(step || 2)
            moveMouse(list, 40, mouseY)
            settle(list)
        }
        compare(content.parent, fx, "the row is lifted into the host")
        return { row: row, content: content, mouseY: mouseY }
    }

    function release(fx, lifted) {
        mouseRelease(fx.list, 40, lifted.mouseY)
        tryVerify(() => lifted.content.parent === lifted.row, 2000, "the row returns to its slot")
        settle(fx.list)
    }

    // Hot spots in the host: the middle of the lower half of a slot or of
    // its upper half.
    function lowerHalf(position) { return position * rowHeight + rowHeight * 3 / 4 }
    function upperHalf(position) { return position * rowHeight + rowHeight / 4 }

    function test_drops_data() {
        return [
            { tag: "row 1 to the bottom", from: 1, hotSpot: lowerHalf(4), drop: [1, 5],
              names: ["A", "C", "D", "E", "B"] },
            { tag: "row 3 to the top", from: 3, hotSpot: upperHalf(0), drop: [3, 0],
              names: ["D", "A", "B", "C", "E"] },
            { tag: "row 1 one place down", from: 1, hotSpot: lowerHalf(2), drop: [1, 3],
              names: ["A", "C", "B", "D", "E"] },
            { tag: "row 2 one place up", from: 2, hotSpot: upperHalf(1), drop: [2, 1],
              names: ["A", "C", "B", "D", "E"] },
            { tag: "row 0 to the bottom", from: 0, hotSpot: lowerHalf(4), drop: [0, 5],
              names: ["B", "C", "D", "E", "A"] },
        ]
    }

    function test_drops(data) {
        const fx = makeBench(["A", "B", "C", "D", "E"])
        const lifted = lift(fx, data.from, data.hotSpot)
        // While dragging only the rows' places change, not the model.
        compare(fx.listModel.names, ["A", "B", "C", "D", "E"])
        release(fx, lifted)
        compare(fx.drops, [data.drop])
        compare(fx.listModel.moveCount, 1)
        compare(fx.listModel.names, data.names)
        compare(shownNames(fx.list), data.names)
        for (let i = 0; i < fx.list.count; ++i) {
            compare(rowAt(fx.list, i).index, i)
            compare(rowAt(fx.list, i).name, data.names[i])
        }
        expectNoWarnings(data.tag)
    }

    // A quick drag: the first motion, which passes the drag threshold, lands
    // far past it, and the release comes right after the next; or, where the
    // program was busy, all the motions come as that one and the release
    // right after it, and no drag begins. Either way the row goes where the
    // pointer lets it go.
    function test_quickDrag_data() {
        const drags = [
            { tag: "row 0 three rows down", from: 0, pointer: lowerHalf(3), drop: [0, 4], names: ["B", "C", "D", "A", "E"] },
            { tag: "row 4 to the top", from: 4, pointer: upperHalf(0), drop: [4, 0], names: ["E", "A", "B", "C", "D"] },
            { tag: "row 1 one row down", from: 1, pointer: lowerHalf(2), drop: [1, 3], names: ["A", "C", "B", "D", "E"] },
        ]
        const rows = []
        for (const drag of drags) {
            rows.push(Object.assign({}, drag, { motions: 2 }))
            rows.push(Object.assign({}, drag, { tag: drag.tag + ", in one motion", motions: 1 }))
        }
        return rows
    }

    function test_quickDrag(data) {
        const fx = makeBench(["A", "B", "C", "D", "E"])
        const row = rowAt(fx.list, data.from)
        mousePress(fx.list, 40, data.from * rowHeight + rowHeight / 2)
        // The motion past the threshold, then the last few pixels.
        const step = data.pointer > row.y ? 2 : -2
        if (data.motions > 1)
            moveMouse(fx.list, 40, data.pointer - step)
        moveMouse(fx.list, 40, data.pointer)
        mouseRelease(fx.list, 40, data.pointer)
        tryVerify(() => row.children[1].parent === row, 2000, "the row returns to its slot")
        settle(fx.list)
        compare(fx.drops, [data.drop])
        compare(fx.listModel.names, data.names)
        compare(shownNames(fx.list), data.names)
    }

    // After drops, rows the model inserts and removes take the model's
    // places, and so does a later drop.
    function test_rowsAfterDropsFollowTheModel() {
        const fx = makeBench(["A", "B", "C", "D"])
        // A removed row's delegate stays a moment, fading out.
        const rowNames = () => {
            const shown = []
            for (let i = 0; i < fx.list.count; ++i)
                shown.push(rowAt(fx.list, i) ? rowAt(fx.list, i).name : "")
            return shown
        }
        const check = (names, what) => {
            compare(fx.listModel.names, names, what)
            waitForItemPolished(fx.list)
            tryVerify(() => Array.from(fx.list.contentItem.children).filter(item => item.name !== undefined).length
                      === names.length, 2000, what)
            settle(fx.list)
            compare(shownNames(fx.list), names, what)
            compare(rowNames(), names, what)
        }
        release(fx, lift(fx, 0, lowerHalf(2)))
        check(["B", "C", "A", "D"], "dropped below C")
        fx.listModel.remove(1)
        check(["B", "A", "D"], "C removed")
        fx.listModel.insert(1, "C")
        check(["B", "C", "A", "D"], "C back")
        fx.listModel.insert(0, "E")
        check(["E", "B", "C", "A", "D"], "E on top")
        release(fx, lift(fx, 3, upperHalf(0)))
        check(["A", "E", "B", "C", "D"], "A dropped on top")
        // The model's own move still blanks the moved row a moment.
        verify(fx.listModel.move(4, 0))
        waitForItemPolished(fx.list)
        compare(rowAt(fx.list, 0).opacity, 0)
        check(["D", "A", "E", "B", "C"], "D moved by the model")
        compare(fx.drops, [[0, 3], [3, 0]])
    }

    // A row the model adds while another is dragged: every row goes back to
    // its own slot, and the release moves nothing.
    function test_rowAddedDuringADrag() {
        const fx = makeBench(["A", "B", "C", "D", "E"])
        const lifted = lift(fx, 0, lowerHalf(2))
        compare(fx.list.dropPosition, 2)
        fx.listModel.append("F")
        waitForItemPolished(fx.list)
        settle(fx.list)
        compare(shownNames(fx.list), ["A", "B", "C", "D", "E", "F"])
        release(fx, lifted)
        compare(fx.drops, [])
        compare(fx.listModel.names, ["A", "B", "C", "D", "E", "F"])
    }

    // The near half of a neighbour changes nothing; the far half swaps.
    function test_neighbourSwapsAtItsMiddle() {
        const fx = makeBench(["A", "B", "C", "D", "E"])
        const lifted = lift(fx, 2, lowerHalf(1) + 2, 1)
        compare(fx.list.dropPosition, 2)
        for (let i = 0; i < 60 && fx.list.dropPosition === 2; ++i) {
            lifted.mouseY -= 1
            moveMouse(fx.list, 40, lifted.mouseY)
            settle(fx.list)
        }
        compare(fx.list.dropPosition, 1)
        verify(lifted.content.mapToItem(fx, 0, rowHeight / 2).y < rowHeight * 1.5)
        release(fx, lifted)
        compare(fx.drops, [[2, 1]])
    }

    function test_ownSlotGivesNoSignal() {
        const fx = makeBench(["A", "B", "C", "D", "E"])
        const lifted = lift(fx, 1, lowerHalf(3))
        compare(fx.list.dropPosition, 3)
        // Back over its own slot, after visiting others.
        for (let i = 0; i < 200 && fx.list.dropPosition !== 1; ++i) {
            lifted.mouseY -= 2
            moveMouse(fx.list, 40, lifted.mouseY)
            settle(fx.list)
        }
        compare(fx.list.dropPosition, 1)
        release(fx, lifted)
        compare(fx.drops, [])
        compare(fx.listModel.moveCount, 0)
        compare(shownNames(fx.list), ["A", "B", "C", "D", "E"])
    }

    function test_dragLimits() {
        const fx = makeBench(["A", "B", "C", "D", "E"])
        const row = rowAt(fx.list, 0)
        const content = row.children[1]
        mousePress(fx.list, 40, 14)
        for (let y = 14; y >= -100; y -= 4)
            moveMouse(fx.list, 40, y)
        compare(content.parent, fx)
        fuzzyCompare(content.y, -rowHeight / 3, 1e-9)
        compare(content.x, 8)
        compare(fx.list.dropPosition, 0)
        for (let y = -100; y <= 320; y += 4) {
            moveMouse(fx.list, 40, y)
            settle(fx.list)
        }
        fuzzyCompare(content.y, 200 - 2 * rowHeight / 3, 1e-9)
        mouseRelease(fx.list, 40, 320)
        tryVerify(() => content.parent === row)
        settle(fx.list)
        compare(fx.drops, [[0, 5]])
    }

    // Held past the bottom edge, the row walks one place per tick while the
    // list scrolls, and stops once the list is at its end.
    function test_walkPastTheEdge() {
        const names = []
        for (let i = 0; i < 12; ++i)
            names.push(String.fromCharCode(65 + i))
        const fx = makeBench(names)
        const row = rowAt(fx.list, 1)
        const content = row.children[1]
        mousePress(fx.list, 40, row.y + 14)
        let y = row.y + 14
        while (content.parent !== fx || content.y + content.height <= fx.height) {
            y += 4
            moveMouse(fx.list, 40, y)
            if (y > 400)
                break
        }
        verify(content.y + content.height > fx.height)
        // One place per 150 ms tick (a loaded machine only makes it slower),
        // up to the last row, where the list is at its end.
        const began = Date.now()
        const firstStep = fx.list.dropPosition
        tryVerify(() => fx.list.dropPosition === names.length - 1, 10000, "the row walks to the end")
        const steps = names.length - 1 - firstStep
        verify(steps >= 3, `${steps} steps`)
        verify(Date.now() - began >= (steps - 2) * 150 - 60, `${steps} steps in ${Date.now() - began} ms`)
        verify(fx.list.atYEnd)
        mouseRelease(fx.list, 40, y)
        tryVerify(() => content.parent === row)
        compare(fx.drops, [[1, names.length]])
        const expected = names.slice(0, 1).concat(names.slice(2), names.slice(1, 2))
        compare(fx.listModel.names, expected)
        settle(fx.list)
        compare(shownNames(fx.list).slice(-3), expected.slice(-3))
    }

    // At the beginning already, a row held above the top neither scrolls nor moves.
    function test_heldAboveAListAtItsBeginning() {
        const fx = makeBench(["A", "B", "C", "D", "E"])
        const row = rowAt(fx.list, 0)
        const content = row.children[1]
        mousePress(fx.list, 40, 14)
        for (let y = 14; y >= -60; y -= 4)
            moveMouse(fx.list, 40, y)
        verify(content.y < 0)
        verify(fx.list.atYBeginning)
        compare(fx.list.dropPosition, 0)
        mouseRelease(fx.list, 40, -60)
        tryVerify(() => content.parent === row)
        compare(fx.drops, [])
    }

    function test_dragDisabledStillClicks() {
        const fx = makeBench(["A", "B", "C"])
        const row = rowAt(fx.list, 1)
        row.dragEnabled = false
        const content = row.children[1]
        mousePress(fx.list, 40, 42)
        for (let y = 42; y <= 120; y += 4)
            moveMouse(fx.list, 40, y)
        compare(content.parent, row)
        compare(content.y, 0)
        mouseRelease(fx.list, 40, 120)
        compare(fx.drops, [])
        mouseClick(fx.list, 40, 42)
        compare(fx.clicks, 1)
        compare(fx.listModel.moveCount, 0)
    }

    // A row of another list, with its hot spot over this list, moves nothing here.
    function test_otherListsRowMovesNothing() {
        const here = makeBench(["A", "B", "C", "D", "E"])
        const there = makeBench(["V", "W", "X", "Y", "Z"], { x: 200 })
        // Its rows lift into this list's host, their hot spots over this list's rows.
        for (let i = 0; i < there.list.count; ++i)
            rowAt(there.list, i).dragParent = here
        const row = rowAt(there.list, 0)
        const content = row.children[1]
        mousePress(there.list, 40, 14)
        let y = 14
        for (; y <= 130; y += 2) {
            moveMouse(there.list, 40, y)
            settle(here.list)
        }
        compare(content.parent, here)
        verify(content.y > 3 * rowHeight, `${content.y}`)
        compare(shownNames(here.list), ["A", "B", "C", "D", "E"])
        for (let i = 0; i < here.list.count; ++i)
            compare(rowAt(here.list, i).index, i)
        mouseRelease(there.list, 40, y)
        tryVerify(() => content.parent === row)
        compare(here.drops, [])
        compare(here.listModel.moveCount, 0)
        expectNoWarnings("another list's row")
    }
}
