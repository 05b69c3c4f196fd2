import QtQuick
import QtTest
import Nv.SvgUtils

// Both painters against the probe table of the painter-path test: what they
// show must be what the helper hit-tests.
TestCase {
    id: testCase

    name: "SvgPainters"
    width: 600
    height: 300
    visible: true
    when: windowShown

    readonly property real pictureScale: 4
    // Room around the figure for probes outside its bounding rectangle.
    readonly property real margin: 40

    Component {
        id: sceneComponent

        Rectangle {
            property alias canvasPainter: canvasPainter
            property alias shapePainter: shapePainter
            property alias canvasFrame: canvasFrame
            property alias shapeFrame: shapeFrame
            property var helper: null

            width: 600
            height: 300
            color: "white"

            Item {
                id: canvasFrame

                width: 300
                height: 300
                SvgCanvasPainter {
                    id: canvasPainter

                    svgHelper: helper
                    xScale: testCase.pictureScale
                    yScale: testCase.pictureScale
                    fillColor: "red"
                    borderVisible: false
                    // Its size from geometry, its place where the shape
                    // painter's figure starts too.
                    x: testCase.margin
                    y: testCase.margin
                    width: geometry.width
                    height: geometry.height
                }
            }
            Item {
                id: shapeFrame

                x: 300
                width: 300
                height: 300
                SvgShapePainter {
                    id: shapePainter

                    svgHelper: helper
                    xScale: testCase.pictureScale
                    yScale: testCase.pictureScale
                    fillColor: "red"
                    strokeWidth: 0
                    x: testCase.margin
                    y: testCase.margin
                    width: helper ? helper.boundingRect.width * xScale : 0
                    height: helper ? helper.boundingRect.height * yScale : 0
                }
            }
        }
    }

    // Both frames put the figure's bounding rectangle at (margin, margin).
    function framePoint(helper, probe) {
        return Qt.point(margin + (probe.x - helper.boundingRect.x) * pictureScale,
                        margin + (probe.y - helper.boundingRect.y) * pictureScale)
    }

    function isRed(color) {
        return color.r > 0.5 && color.g < 0.5
    }

    function isWhite(color) {
        return color.r > 0.5 && color.g > 0.5
    }

    function mismatches(frame, helper, probes) {
        const colors = bench.grabber.colorsAt(frame, probes.map(p => framePoint(helper, p)))
        const wrong = []
        for (let i = 0; i < probes.length; ++i) {
            const p = probes[i]
            if (!(p.inside ? isRed(colors[i]) : isWhite(colors[i])))
                wrong.push("(" + p.x + ", " + p.y + ") should be " + (p.inside ? "inside" : "outside")
                           + ", shows " + colors[i])
        }
        return wrong
    }

    // Polls until every probe shows as it should (the canvas paints on its
    // own thread; every case has an inside probe, so an unpainted or stale
    // figure cannot pass).
    function checkProbes(frame, helper, probes, label) {
        let wrong = []
        for (let elapsed = 0; elapsed < 3000; elapsed += 20) {
            wrong = mismatches(frame, helper, probes)
            if (wrong.length === 0)
                return
            wait(20)
        }
        bench.grabber.save(frame, bench.failureImagePath(label))
        verify(false, label + ": " + wrong.join("; "))
    }

    function test_probes_data() {
        return bench.probeCases().map((c, index) => ({ tag: c.name, index: index, probes: c.probes }))
    }

    function test_probes(data) {
        const scene = createTemporaryObject(sceneComponent, testCase)
        scene.helper = bench.helperForCase(data.index)
        checkProbes(scene.canvasFrame, scene.helper, data.probes, "canvas")
        checkProbes(scene.shapeFrame, scene.helper, data.probes, "shape")
        // Every walk ended with reset().
        verify(scene.helper.hasNextCommand())
    }

    // A reused delegate gets another helper: the shape shows the new figure.
    function test_shapeRebuildsForNewHelper() {
        const scene = createTemporaryObject(sceneComponent, testCase)
        const cases = bench.probeCases()
        scene.helper = bench.helperForCase(0)
        checkProbes(scene.shapeFrame, scene.helper, cases[0].probes, "first")
        const ring = cases.findIndex(c => c.name === "ring")
        scene.helper = bench.helperForCase(ring)
        checkProbes(scene.shapeFrame, scene.helper, cases[ring].probes, "rebuilt")
        checkProbes(scene.canvasFrame, scene.helper, cases[ring].probes, "repainted")
    }

    // Every painter test fails on any warning: a figure is drawn cleanly.
    function init() {
        failOnWarning(/.?/)
    }

    function test_emptyHelperDrawsNothing_data() {
        return [
            { tag: "empty path", helper: () => bench.helperForPath("") },
            { tag: "polyline without points", helper: () => bench.helperForEmptyPolyline() }
        ]
    }

    function test_emptyHelperDrawsNothing(data) {
        const scene = createTemporaryObject(sceneComponent, testCase)
        scene.helper = data.helper()
        compare(scene.canvasPainter.geometry, Qt.rect(0, 0, 0, 0))
        compare(scene.shapePainter.width, 0)
        wait(50) // let the canvas paint
        // The walk ran to its end and reset the helper.
        compare(scene.helper.hasNextCommand(), data.tag !== "empty path")
    }

    function test_canvasGeometry_data() {
        return [
            { tag: "no helper", xOffset: 10, yOffset: 5, borderWidth: 2, helper: "", rect: Qt.rect(8, 3, 4, 4) },
            { tag: "halves round up", xOffset: 0, yOffset: 0, borderWidth: 2.5, helper: "",
              rect: Qt.rect(-2, -2, 5, 5) },
            { tag: "bounding rect scaled", xOffset: 1, yOffset: 2, borderWidth: 0, helper: "M 10 20 L 20 40",
              rect: Qt.rect(41, 82, 40, 80) }
        ]
    }

    function test_canvasGeometry(data) {
        const painter = createTemporaryQmlObject("import Nv.SvgUtils; SvgCanvasPainter { xScale: 4; yScale: 4 }",
                                                 testCase)
        painter.xOffset = data.xOffset
        painter.yOffset = data.yOffset
        painter.borderWidth = data.borderWidth
        if (data.helper !== "")
            painter.svgHelper = bench.helperForPath(data.helper)
        compare(painter.geometry, data.rect)
    }

    // An outline on the figure's edge shows outside the item too.
    function test_shapeStrokeNotCut() {
        const scene = createTemporaryObject(sceneComponent, testCase)
        scene.shapePainter.strokeColor = "blue"
        scene.shapePainter.strokeWidth = 6
        scene.helper = bench.helperForCase(0)
        const outside = Qt.point(margin - 2, margin + 40) // 2 px left of the left edge
        tryVerify(() => {
            const c = bench.grabber.colorsAt(scene.shapeFrame, [outside])[0]
            return c.b > 0.5 && c.r < 0.5
        }, 3000, "stroke cut at the item's edge")
    }

    // Taps and hover count inside the filled outline, even with no fill colour.
    function test_shapeClicksInsideFill() {
        const scene = createTemporaryObject(sceneComponent, testCase)
        const ring = bench.probeCases().findIndex(c => c.name === "ring")
        scene.helper = bench.helperForCase(ring)
        scene.shapePainter.fillColor = "transparent"
        const clicks = createTemporaryObject(signalSpyComponent, testCase,
                                             { target: scene.shapePainter, signalName: "clicked" })
        mouseClick(scene.shapePainter, 5 * pictureScale, 5 * pictureScale)
        compare(clicks.count, 1)
        mouseClick(scene.shapePainter, 20 * pictureScale, 20 * pictureScale) // the hole
        compare(clicks.count, 1)
        mouseMove(scene.shapePainter, 35 * pictureScale, 20 * pictureScale)
        tryVerify(() => scene.shapePainter.hovered)
        scene.shapePainter.clicksEnabled = false
        mouseClick(scene.shapePainter, 5 * pictureScale, 5 * pictureScale)
        compare(clicks.count, 1)
    }

    Component {
        id: signalSpyComponent
        SignalSpy {}
    }
}
