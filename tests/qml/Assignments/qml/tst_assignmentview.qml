import QtQuick
import QtTest
import Nv.Assignments
import "../../DeviceLayout/qml"

// The assignment view: where it puts the outlines at one scale, their
// colours (selected, hovered key and LED, disabled), the drag box, and a
// press on an outline reaching the selection area.
PicturesCase {
    id: testCase

    name: "AssignmentView"

    Component {
        id: viewComponent

        AssignmentView {}
    }

    Component {
        id: disabledParent

        Item {
            enabled: false
            property alias view: inner

            AssignmentView {
                id: inner
                anchors.fill: parent
            }
        }
    }

    Component {
        id: boxComponent

        SelectionBox {}
    }

    function delegates(view) {
        return findAll(view, child => child.hasOwnProperty("isSelected") && child.hasOwnProperty("svgHelper"))
    }

    // A layout of 200 x 100 units with one key at (10, 20, 30, 40).
    function oneKey() {
        return bench.squaresController([{ id: bench.keyId("Key_A"), x: 10, y: 20, width: 30, height: 40 }],
                                       Qt.rect(0, 0, 200, 100))
    }

    function test_geometry_data() {
        return [
            { tag: "500 x 150", width: 500, height: 150, scale: 1.5, x: 100, y: 0 },
            { tag: "501 x 150", width: 501, height: 150, scale: 1.5, x: 100, y: 0 },
            { tag: "300 x 300", width: 300, height: 300, scale: 1.5, x: 0, y: 75 },
        ]
    }

    function test_geometry(data) {
        const view = createTemporaryObject(viewComponent, testCase,
                                           { controller: oneKey(), width: data.width, height: data.height })
        compare(view.implicitWidth, 200)
        compare(view.implicitHeight, 100)
        const area = findAll(view, child => child.objectName === "selectionArea")[0]
        compare(area.xScale, data.scale)
        compare(area.yScale, data.scale)
        compare(area.contentOffset, Qt.point(data.x, data.y))
        const rows = delegates(view)
        compare(rows.length, 1)
        fuzzyCompare(rows[0].x, 10 * data.scale + data.x, 1e-9)
        fuzzyCompare(rows[0].y, 20 * data.scale + data.y, 1e-9)
        fuzzyCompare(rows[0].width, 30 * data.scale, 1e-9)
        fuzzyCompare(rows[0].height, 40 * data.scale, 1e-9)
        expectNoWarnings(data.tag)
    }

    // A new selection recolours the same outlines; new items bring new ones.
    function test_selectionRecolours() {
        const b = colouredBench()
        mouseMove(b.ground, 395, 195)
        waitForRendering(b.ground)
        const before = delegates(b.ground.view)
        bench.setSelection(b.controller, [b.ids[1]])
        const after = delegates(b.ground.view)
        compare(after.length, 3)
        verify(after.every((row, i) => row === before[i]), "the same outline items")
        compare(after.map(row => row.isSelected), [false, true, false])
        verify(Math.abs(edgeLight(b.ground, "recoloured", 160, 80) - 1) < 0.15)
        // An outline first built while nothing showed it appears once selected.
        bench.setSelection(b.controller, [b.ids[1], b.ids[2]])
        verify(Math.abs(edgeLight(b.ground, "recoloured led", 280, 80) - 1) < 0.15)
        bench.setSelection(b.controller, [])
        verify(edgeLight(b.ground, "recoloured none", 160, 80) < 0.15)
    }

    // No rows, no outlines; the size still comes from the bounds.
    function test_noRows() {
        const view = createTemporaryObject(viewComponent, testCase,
                                           { controller: bench.squaresController([], Qt.rect(0, 0, 200, 100)) })
        compare(view.implicitWidth, 200)
        compare(view.implicitHeight, 100)
        compare(delegates(view).length, 0)
    }

    // The light that a 1-wide outline puts across the left edge of a shape:
    // the summed brightness of the pixels around it, about 1 for a white
    // stroke, 0.7 for white at alpha 0.7 (over a black ground).
    function edgeLight(view, name, x, y) {
        const points = [x - 2, x - 1, x, x + 1, x + 2].map(px => [px, y])
        return colorsAt(view, name, points).reduce((sum, c) => sum + (c.r + c.g + c.b) / 3, 0)
    }

    Component {
        id: blackGround

        Rectangle {
            color: "black"
            width: 400
            height: 200
            property alias view: view

            AssignmentView {
                id: view
                anchors.fill: parent
            }
        }
    }

    // Layout of 200 x 100 at scale 2: key A at x 20 (pixel 40), key B at 80
    // (pixel 160), LED at 140 (pixel 280); every shape 40 units high from 20.
    function colouredBench() {
        const ids = [bench.keyId("Key_A"), bench.keyId("Key_B"), bench.keyId("Led_KeyboardTop1")]
        const controller = bench.squaresController([
            { id: ids[0], x: 20, y: 20, width: 30, height: 40 },
            { id: ids[1], x: 80, y: 20, width: 30, height: 40 },
            { id: ids[2], x: 140, y: 20, width: 30, height: 40 }], Qt.rect(0, 0, 200, 100))
        const ground = createTemporaryObject(blackGround, testCase, {})
        ground.view.controller = controller
        return { ground: ground, controller: controller, ids: ids }
    }

    function test_outlineColours_data() {
        return [
            { tag: "selected key", select: [0], hover: -1, key: 0, light: 1 },
            { tag: "selected and hovered", select: [0], hover: 0, key: 0, light: 1 },
            { tag: "hovered key", select: [], hover: 1, key: 1, light: 0.7 },
            { tag: "hovered LED", select: [], hover: 2, key: 2, light: 1 },
            { tag: "neither", select: [0], hover: -1, key: 1, light: 0 },
            { tag: "disabled controller", select: [0], hover: 0, key: 0, light: 0, disable: true },
        ]
    }

    function test_outlineColours(data) {
        const b = colouredBench()
        bench.setSelection(b.controller, data.select.map(i => b.ids[i]))
        if (data.disable)
            bench.setEnabled(b.controller, false)
        const lefts = [40, 160, 280]
        if (data.hover >= 0)
            mouseMove(b.ground, lefts[data.hover] + 30, 80)
        else
            mouseMove(b.ground, 395, 195)
        // A disabled controller's outlines are not made at all.
        tryVerify(() => delegates(b.ground.view).length === (data.disable ? 0 : 3), 5000)
        const rows = delegates(b.ground.view)
        tryVerify(() => data.hover < 0 || data.disable || rows[data.hover].children[0].hovered, 5000)
        const light = edgeLight(b.ground, "outline " + data.tag, lefts[data.key], 80)
        verify(Math.abs(light - data.light) < 0.15, `${data.tag}: light ${light}, expected ${data.light}`)
        expectNoWarnings(data.tag)
    }

    // The outlines are made when picking turns on, lit as the selection
    // says, and go when it turns off.
    function test_outlinesFollowPicking() {
        const b = colouredBench()
        bench.setEnabled(b.controller, false)
        tryVerify(() => delegates(b.ground.view).length === 0, 5000)
        bench.setEnabled(b.controller, true)
        bench.setSelection(b.controller, [b.ids[0]])
        tryVerify(() => delegates(b.ground.view).length === 3, 5000)
        mouseMove(b.ground, 395, 195)
        const light = edgeLight(b.ground, "outline made on enabling", 40, 80)
        verify(Math.abs(light - 1) < 0.15, `light ${light}`)
        bench.setEnabled(b.controller, false)
        tryVerify(() => delegates(b.ground.view).length === 0, 5000)
        expectNoWarnings("outlines follow picking")
    }

    // Lighting switched off disables the preview around the view, whatever
    // the controller says.
    function test_disabledAround() {
        const controller = oneKey()
        bench.setSelection(controller, [bench.keyId("Key_A")])
        const holder = createTemporaryObject(disabledParent, testCase, { width: 400, height: 200 })
        holder.view.controller = controller
        const rows = delegates(holder.view)
        compare(rows.length, 1)
        compare(rows[0].enabled, false)
        compare(rows[0].children[0].strokeColor.a, 0)
    }

    function test_selectionBox() {
        const ground = createTemporaryObject(blackGround, testCase, {})
        const empty = createTemporaryObject(boxComponent, ground, {})
        compare(empty.implicitWidth, 0)
        const box = createTemporaryObject(boxComponent, ground, { selectionRect: Qt.rect(20, 30, 100, 50) })
        const colors = colorsAt(ground, "selection box", [[70, 55], [20, 55], [119, 55], [70, 30], [10, 55], [70, 90]])
        const fill = Qt.rgba(0xE1 / 255 * 0.2, 0xE1 / 255 * 0.2, 0xE1 / 255 * 0.2, 1)
        verify(sameColor(colors[0], fill, 6), `fill ${colors[0]}`)
        for (let i = 1; i < 4; ++i)
            verify(sameColor(colors[i], "#E1E1E1", 6), `border ${i}: ${colors[i]}`)
        verify(sameColor(colors[4], "black", 2), `outside ${colors[4]}`)
        verify(sameColor(colors[5], "black", 2), `outside ${colors[5]}`)
        box.destroy()
        empty.destroy()
    }

    // A press on an outline starts a drag like a press beside it; the box
    // shows while dragging, beneath the outlines, and goes at the release.
    function test_pressOnOutlineDrags() {
        const b = colouredBench()
        const area = findAll(b.ground.view, child => child.objectName === "selectionArea")[0]
        const box = findAll(b.ground.view, child => child.objectName === "selectionBox")[0]
        mousePress(b.ground, 70, 80)
        compare(bench.selection(b.controller), [b.ids[0]])
        mouseMove(b.ground, 200, 90)
        compare(area.selectionRect, Qt.rect(70, 80, 130, 10))
        compare(box.selectionRect, area.selectionRect)
        compare(bench.selection(b.controller), [b.ids[0], b.ids[1]])
        const rows = delegates(b.ground.view)
        // The outlines lie in one layer of the area's, above the box.
        const order = Array.from(area.children)
        const outlines = rows[0].parent
        verify(rows.every(row => row.parent === outlines), "the outlines share a layer")
        verify(order.indexOf(outlines) > order.indexOf(box), "the box lies beneath the outlines")
        mouseRelease(b.ground, 200, 90)
        compare(bench.assignment(b.controller), [b.ids[0], b.ids[1]])
        compare(area.selectionRect, Qt.rect(0, 0, 0, 0))
        expectNoWarnings("drag")
    }
}
