import QtQuick
import QtTest
import Nv.Components 1.0

// The crop frame and its handles by mouse, in window coordinates: the
// frame of 100 × 60 lies at (100, 100).
ComponentsCase {
    id: testCase

    name: "ImageCropFrame"

    Component {
        id: frameComponent

        ImageCropFrame {
            x: 100
            y: 100
            width: 100
            height: 60
        }
    }

    SignalSpy { id: translateSpy; signalName: "translateRequested" }
    SignalSpy { id: edgeSpy; signalName: "edgeResizeRequested" }
    SignalSpy { id: vertexSpy; signalName: "vertexResizeRequested" }
    SignalSpy { id: centerSpy; signalName: "moveToCenterRequested" }

    function makeFrame(properties) {
        park()
        const frame = createTemporaryObject(frameComponent, testCase, properties || {})
        for (const spy of [translateSpy, edgeSpy, vertexSpy, centerSpy]) {
            spy.clear()
            spy.target = frame
        }
        return frame
    }

    function totalSignals() {
        return translateSpy.count + edgeSpy.count + vertexSpy.count + centerSpy.count
    }

    // The left-edge handle's square spans x 96.5 … 105.5 around (101, 130.5)
    // of the window; its hit area reaches 8 px beyond. Test events land on
    // whole pixels.
    function test_pressBesideHandle_data() {
        return [
            { tag: "1.5 px outside", x: 95, grabs: true },
            { tag: "7.5 px outside", x: 89, grabs: true },
            { tag: "9.5 px outside", x: 87, grabs: false },
        ]
    }

    function test_pressBesideHandle(data) {
        const frame = makeFrame()
        mousePress(testCase, data.x, 130)
        mouseMove(testCase, data.x - 3, 131)
        mouseRelease(testCase, data.x - 3, 131)
        if (data.grabs) {
            compare(edgeSpy.count, 1)
            compare(edgeSpy.signalArguments[0][0], Qt.point(-3, 1))
            compare(edgeSpy.signalArguments[0][1], ImageCropFrame.Edge.Left)
        } else {
            compare(totalSignals(), 0)
        }
    }

    function test_hoverAndClickEmitNothing() {
        makeFrame()
        for (const at of [[150, 130], [101, 101], [200, 130], [95, 130]])
            mouseMove(testCase, at[0], at[1])
        mousePress(testCase, 150, 130)
        mouseRelease(testCase, 150, 130)
        mousePress(testCase, 200, 130)
        mouseRelease(testCase, 200, 130)
        compare(totalSignals(), 0)
    }

    // A press at (40, 30) of the frame, 5 right and 2 down: (5, 2); then 1
    // more to the right gives (1, 0) if the frame followed, (6, 2) if not.
    function test_deltaFromPressPoint_data() {
        return [
            { tag: "frame follows", follow: true, second: Qt.point(1, 0) },
            { tag: "frame stays", follow: false, second: Qt.point(6, 2) },
        ]
    }

    function test_deltaFromPressPoint(data) {
        const frame = makeFrame()
        mousePress(testCase, 140, 130)
        mouseMove(testCase, 145, 132)
        compare(translateSpy.count, 1)
        compare(translateSpy.signalArguments[0][0], Qt.point(5, 2))
        if (data.follow) {
            frame.x += 5
            frame.y += 2
        }
        mouseMove(testCase, 146, 132)
        mouseRelease(testCase, 146, 132)
        compare(translateSpy.count, 2)
        compare(translateSpy.signalArguments[1][0], data.second)
        compare(edgeSpy.count + vertexSpy.count, 0)
    }

    function test_rightEdgeDrag() {
        makeFrame()
        mousePress(testCase, 200, 130)
        mouseMove(testCase, 206, 131)
        mouseRelease(testCase, 206, 131)
        compare(edgeSpy.count, 1)
        compare(edgeSpy.signalArguments[0][0], Qt.point(6, 1))
        compare(edgeSpy.signalArguments[0][1], 2)
        compare(translateSpy.count + vertexSpy.count, 0)
    }

    function test_cornerDrag() {
        makeFrame()
        mousePress(testCase, 200, 160)
        mouseMove(testCase, 204, 163)
        mouseRelease(testCase, 204, 163)
        compare(vertexSpy.count, 1)
        compare(vertexSpy.signalArguments[0][0], Qt.point(4, 3))
        compare(vertexSpy.signalArguments[0][1], ImageCropFrame.Vertex.BottomRight)
    }

    // On a 10 × 40 frame the hit areas of the top-left corner and the left
    // edge overlap at (90, 110); the edge handle lies above.
    function test_overlapGoesToEdgeHandle() {
        makeFrame({ width: 10, height: 40 })
        mousePress(testCase, 90, 110)
        mouseMove(testCase, 88, 110)
        mouseRelease(testCase, 88, 110)
        compare(vertexSpy.count, 0)
        compare(edgeSpy.count, 1)
        compare(edgeSpy.signalArguments[0][0], Qt.point(-2, 0))
        compare(edgeSpy.signalArguments[0][1], ImageCropFrame.Edge.Left)
    }

    // Where a press lands, in the frame's coordinates: the handles' hit
    // areas reach in as far as the middle half of the frame each way and no
    // further, so a large frame keeps them whole and a small one moves by
    // its middle; outside the frame they reach their 8 px beyond the square.
    function test_pressReachesByFrameSize_data() {
        const E = ImageCropFrame.Edge
        const V = ImageCropFrame.Vertex
        return [
            { tag: "100 x 60, 12 px in from the left", size: [100, 60], at: [12, 30], edge: E.Left },
            { tag: "100 x 60, 12 px down from the top", size: [100, 60], at: [50, 12], edge: E.Top },
            { tag: "100 x 60, the corner's whole reach in", size: [100, 60], at: [88, 48], vertex: V.BottomRight },
            { tag: "100 x 60, the middle", size: [100, 60], at: [50, 30], moves: true },
            { tag: "60 x 45, the middle", size: [60, 45], at: [30, 22], moves: true },
            { tag: "60 x 45, 11 px down from the top", size: [60, 45], at: [30, 11], edge: E.Top },
            { tag: "60 x 45, 13 px down from the top", size: [60, 45], at: [30, 13], moves: true },
            { tag: "30 x 23, the middle", size: [30, 23], at: [15, 11], moves: true },
            { tag: "30 x 23, 9 px in from the left", size: [30, 23], at: [9, 14], moves: true },
            { tag: "30 x 23, beside the top's square", size: [30, 23], at: [22, 7], moves: true },
            { tag: "30 x 23, the left edge's square", size: [30, 23], at: [3, 11], edge: E.Left },
            { tag: "30 x 23, the bottom-right corner's square below the frame", size: [30, 23], at: [30, 26],
              vertex: V.BottomRight },
            { tag: "30 x 23, 5 px out at the top left", size: [30, 23], at: [-5, -5], vertex: V.TopLeft },
            { tag: "30 x 23, 7 px out at the bottom", size: [30, 23], at: [15, 30], edge: E.Bottom },
            { tag: "8 x 6, the middle", size: [8, 6], at: [4, 3], moves: true },
            { tag: "8 x 6, 4 px out at the left", size: [8, 6], at: [-4, 3], edge: E.Left },
        ]
    }

    function test_pressReachesByFrameSize(data) {
        makeFrame({ width: data.size[0], height: data.size[1] })
        const x = 100 + data.at[0]
        const y = 100 + data.at[1]
        mousePress(testCase, x, y)
        mouseMove(testCase, x + 3, y + 2)
        mouseRelease(testCase, x + 3, y + 2)
        if (data.moves) {
            compare(translateSpy.count, 1, "moves")
            compare(translateSpy.signalArguments[0][0], Qt.point(3, 2))
            compare(edgeSpy.count + vertexSpy.count, 0, "resizes nothing")
        } else if (data.edge !== undefined) {
            compare(edgeSpy.count, 1, "an edge handle")
            compare(edgeSpy.signalArguments[0][1], data.edge)
            compare(translateSpy.count + vertexSpy.count, 0)
        } else {
            compare(vertexSpy.count, 1, "a corner handle")
            compare(vertexSpy.signalArguments[0][1], data.vertex)
            compare(translateSpy.count + edgeSpy.count, 0)
        }
    }

    function test_doubleClickAsksOnce() {
        makeFrame()
        mouseDoubleClickSequence(testCase, 150, 130)
        compare(centerSpy.count, 1)
        compare(translateSpy.count, 0)
    }
}
