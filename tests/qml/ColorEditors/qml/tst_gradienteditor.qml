import QtQuick
import QtTest
import Nv.ColorEditors 1.0
import Nv.Style 1.0
import "../../Components/qml"

// The gradient editor's clicks, drags, recolours and deletions against its
// model, and the band by its pixels.
ComponentsCase {
    id: testCase

    name: "GradientEditor"

    Component {
        id: editorComponent

        GradientEditor {
            x: 20
            y: 20
            handlesVisible: true
        }
    }

    SignalSpy {
        id: gradientSpy

        signalName: "gradientChanged"
    }

    SignalSpy {
        id: activeSpy

        signalName: "activeHandleChanged"
    }

    function editor(stops) {
        const item = createTemporaryObject(editorComponent, testCase)
        item.gradient = bench.gradient(stops)
        gradientSpy.target = item
        gradientSpy.clear()
        activeSpy.target = item
        activeSpy.clear()
        park()
        return item
    }

    function strip(item) {
        return findByName(item, "handleStrip")
    }

    function handles(item) {
        const found = []
        const children = strip(item).children
        for (let i = 0; i < children.length; ++i) {
            if (children[i].relativeX !== undefined && children[i].index >= 0)
                found.push(children[i])
        }
        return found.sort((a, b) => a.index - b.index)
    }

    function times(item) {
        const result = []
        for (let i = 0; i < item.gradient.length; ++i)
            result.push(Math.round(item.gradient[i].time * 1000) / 1000)
        return result
    }

    // Above the handles, whose area starts 2 below the strip's top.
    function clickStrip(item, x) {
        mouseClick(strip(item), x, 1)
    }

    function centre(handle) {
        return handle.mapToItem(testCase, handle.width / 2, 8)
    }

    function drag(handle, dx) {
        const from = centre(handle)
        mousePress(testCase, from.x, from.y)
        // The drag starts at the first move and follows from there.
        mouseMove(testCase, from.x + Math.sign(dx), from.y, -1, Qt.LeftButton)
        mouseMove(testCase, from.x + dx, from.y, -1, Qt.LeftButton)
        mouseRelease(testCase, from.x + dx, from.y)
    }

    function test_clicks_data() {
        const ends = [["#ff0000", 0], ["#0000ff", 1]]
        const seven = [0, 0.1, 0.2, 0.3, 0.4, 0.5, 1].map(t => ["#ff0000", t])
        return [
            { tag: "empty", stops: [], x: 174, times: [] },
            { tag: "one stop", stops: [["#ff0000", 0.5]], x: 100, times: [0.5] },
            { tag: "middle of two", stops: ends, x: 174, times: [0, 0.5, 1] },
            { tag: "seven stops", stops: seven, x: 300, times: [0, 0.1, 0.2, 0.3, 0.4, 0.5, 1] },
            { tag: "eight from outside", stops: seven.concat([["#00ff00", 1]]), x: 300,
              times: [0, 0.1, 0.2, 0.3, 0.4, 0.5, 1, 1] },
            { tag: "left of the first", stops: [["#ff0000", 0.25], ["#0000ff", 0.75]], x: 40, times: [0.25, 0.75] },
            { tag: "right of the last", stops: [["#ff0000", 0.25], ["#0000ff", 0.75]], x: 300, times: [0.25, 0.75] },
            { tag: "at a stop", stops: [["#ff0000", 0], ["#00ff00", 0.5], ["#0000ff", 1]], x: 174, times: [0, 0.5, 1] },
            { tag: "beside a stop", stops: [["#ff0000", 0], ["#00ff00", 0.5], ["#0000ff", 1]], x: 180,
              times: [0, 0.5, 0.517, 1] },
            { tag: "between two close handles", stops: [["#ff0000", 0.5], ["#0000ff", 0.52]], x: 177,
              times: [0.5, 0.52] },
        ]
    }

    function test_clicks(data) {
        const item = editor(data.stops)
        compare(handles(item).length, data.stops.length)
        clickStrip(item, data.x)
        compare(times(item), data.times)
        compare(handles(item).length, data.times.length)
        compare(item.activeHandle, null)
        if (data.tag === "middle of two")
            compare(item.gradient[1].color, Qt.color("#7f007f"))
    }

    function test_endsStayPut() {
        const item = editor([["#ff0000", 0], ["#00ff00", 0.5], ["#0000ff", 1]])
        for (const index of [0, 2]) {
            const handle = handles(item)[index]
            const x = handle.x
            drag(handle, index === 0 ? 60 : -60)
            compare(handle.x, x)
        }
        compare(times(item), [0, 0.5, 1])
        compare(gradientSpy.count, 0)
        verify(!findByName(handles(item)[0], "deleteButton").visible)
    }

    // An inner stop stops 15 from its neighbour's left edge.
    function test_dragStopsBeforeNeighbours_data() {
        // Far enough to pass the bound, with the pointer inside the window.
        return [{ tag: "left", dx: -170, x: -7 + 15 }, { tag: "right", dx: 170, x: 348 - 7 - 15 }]
    }

    function test_dragStopsBeforeNeighbours(data) {
        const item = editor([["#ff0000", 0], ["#00ff00", 0.5], ["#0000ff", 1]])
        const before = handles(item)
        drag(before[1], data.dx)
        compare(before[1].x, data.x)
        compare(item.gradient[1].time, (data.x + 7) / 348)
        verify(gradientSpy.count > 0)
        // A move changes a cell: the handles stay.
        compare(handles(item), before)
        compare(item.activeHandle, before[1])
        verify(before[1].isActive)
    }

    function test_tinyMoveWritesNothing() {
        const item = editor([["#ff0000", 0], ["#00ff00", 0.5], ["#0000ff", 1]])
        const handle = handles(item)[1]
        handle.x += 0.3
        compare(item.gradient[1].time, 0.5)
        compare(gradientSpy.count, 0)
        handle.x += 0.1
        compare(gradientSpy.count, 1)
        compare(item.gradient[1].time, (174 + 0.4) / 348)
    }

    function test_recolourKeepsHandles() {
        const item = editor([["#ff0000", 0], ["#00ff00", 0.5], ["#0000ff", 1]])
        const before = handles(item)
        item.selectHandle(1)
        compare(item.activeHandle, before[1])
        item.activeHandle.applyColor("#ffff00")
        compare(item.gradient[1].color, Qt.color("#ffff00"))
        compare(before[1].color, Qt.color("#ffff00"))
        compare(gradientSpy.count, 1)
        compare(handles(item), before)
        compare(item.activeHandle, before[1])
    }

    function test_selection() {
        const item = editor([["#ff0000", 0], ["#00ff00", 0.5], ["#0000ff", 1]])
        item.selectHandle(-1)
        item.selectHandle(3)
        compare(activeSpy.count, 0)
        const handle = handles(item)[1]
        const at = centre(handle)
        mouseClick(testCase, at.x, at.y)
        compare(item.activeHandle, handle)
        activeSpy.clear()
        mouseClick(testCase, at.x, at.y)
        compare(activeSpy.count, 2)
        compare(item.activeHandle, handle)
        item.deselectHandle()
        compare(item.activeHandle, null)
    }

    function test_deleteButton() {
        const item = editor([["#ff0000", 0], ["#00ff00", 0.5], ["#0000ff", 1]])
        const handle = handles(item)[1]
        const button = findByName(handle, "deleteButton")
        verify(!button.visible)
        mouseMove(handle, 7, 8)
        tryVerify(() => button.visible, 5000)
        item.selectHandle(1)
        mouseClick(button, 6, 6)
        compare(times(item), [0, 1])
        compare(item.activeHandle, null)
        verify(handles(item).every(h => !findByName(h, "deleteButton").visible || !h.deleteAvailable))
    }

    function test_hiddenHandles() {
        const item = editor([["#ff0000", 0], ["#0000ff", 1]])
        item.handlesVisible = false
        tryCompare(item, "implicitHeight", 48)
        item.gradient = bench.gradient([["#ff0000", 0], ["#00ff00", 0.5], ["#0000ff", 1]])
        compare(handles(item).length, 3)
        verify(handles(item).every(h => !h.visible))
        item.handlesVisible = true
        tryCompare(item, "implicitHeight", 63)
        compare(item.implicitWidth, 348)
    }

    // The band runs from the first stop to the last, over nothing else.
    function test_band() {
        const item = editor([["#ff0000", 0.25], ["#0000ff", 0.75]])
        const ground = testCase.ground
        comparePixels(item, "band", [
            { at: [40, 24], color: ground, what: "before the first stop" },
            { at: [88, 24], color: Qt.color("#ff0000"), what: "at the first stop" },
            { at: [174, 24], color: Qt.color("#800080"), what: "middle" },
            { at: [259, 24], color: Qt.color("#0000ff"), what: "at the last stop" },
            { at: [320, 24], color: ground, what: "after the last stop" },
        ], 6)
        item.gradient = bench.gradient([])
        comparePixels(item, "no band", [{ at: [174, 24], color: ground, what: "middle" }])
    }
}
