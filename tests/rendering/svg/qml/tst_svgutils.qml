import QtQuick
import QtTest
import Nv.SvgUtils

// The module's types and how QML reads the helper's parameters.
TestCase {
    name: "SvgUtilsModule"

    function init() {
        failOnWarning(/.?/)
    }

    function test_enumeration() {
        compare(SvgPainterCommand.Invalid, 0)
        compare(SvgPainterCommand.AddCircle, 1)
        compare(SvgPainterCommand.ArcTo, 7)
        compare(SvgPainterCommand.VerticalLineTo, 16)
    }

    function test_types() {
        const helper = Qt.createQmlObject("import Nv.SvgUtils; SvgPainterHelper {}", this)
        verify(helper)
        verify(!helper.hasNextCommand())
        compare(helper.boundingRect, Qt.rect(0, 0, 0, 0))
        verify(!helper.containsPoint(Qt.point(0, 0)))
        let failed = false
        try {
            Qt.createQmlObject("import Nv.SvgUtils; SvgPainterCommand {}", this)
        } catch (e) {
            failed = true
        }
        verify(failed, "SvgPainterCommand is no object type")
        const canvas = Qt.createQmlObject("import Nv.SvgUtils; SvgCanvasPainter {}", this)
        verify(canvas)
        const shape = Qt.createQmlObject("import Nv.SvgUtils; SvgShapePainter { svgHelper: null; xScale: 1; yScale: 1 }", this)
        verify(shape)
        shape.destroy()
        canvas.destroy()
        helper.destroy()
    }

    // The module's files sit under the program's import path.
    function test_resources() {
        for (const name of ["SvgCanvasPainter", "SvgShapePainter"]) {
            const component = Qt.createComponent("qrc:/qt/qml/Nv/SvgUtils/qml/" + name + ".qml")
            compare(component.status, Component.Ready, name)
        }
    }

    function test_segmentLists() {
        const helper = bench.helperForPath("C 1 2 3 4 5 6 7 8 9 10 11 12 A 5 5 0 1 0 20 20 M 1 2 3 4 V 7 8")
        let p = helper.getNextCommandParameters()
        compare(p.commandType, SvgPainterCommand.CubicTo)
        compare(p.cubicToParams.length, 2)
        compare(p.cubicToParams[1].c1, Qt.point(7, 8))
        compare(p.cubicToParams[1].endPoint.x, 11)
        const ends = []
        for (const segment of p.cubicToParams)
            ends.push(segment.endPoint.y)
        compare(ends, [6, 12])

        p = helper.getNextCommandParameters()
        compare(p.arcToParams.length, 1)
        const arc = p.arcToParams[0]
        compare(arc.xRadius, 5)
        verify(arc.isLargeArc)
        verify(!arc.isClockwiseTurningArc)
        const q = helper.toQtCompatibleArcToParams(arc, Qt.point(0, 0), false)
        compare(q.endPoint, Qt.point(20, 20))

        p = helper.getNextCommandParameters()
        compare(p.points.length, 2)
        compare(p.points[1], Qt.point(3, 4))
        p = helper.getNextCommandParameters()
        compare(p.coords.length, 2)
        let sum = 0
        for (const v of p.coords)
            sum += v
        compare(sum, 15)
        verify(!helper.hasNextCommand())
    }
}
