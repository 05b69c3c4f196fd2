// The one walk over a helper's commands that both painters share. It
// resolves relative coordinates and implied control points exactly as the
// painter path does (which is what hit tests use) and hands absolute picture
// points to a sink: moveTo(p), lineTo(p), cubicTo(c1, c2, e), quadTo(c, e),
// arc(q), close(start), roundedRect(params), ellipse(params),
// line(start, end), polyline(points). Ends with the helper's reset().

function reflectedPoint(p, origin) {
    return Qt.point(-(p.x - origin.x) + origin.x, -(p.y - origin.y) + origin.y)
}

function walk(helper, sink) {
    if (!helper)
        return
    // Current point, start of the current subpath (where a close returns)
    // and the last curve control point, in picture coordinates.
    let current = Qt.point(0, 0)
    let subpathStart = Qt.point(0, 0)
    let control = null

    function absolutePoint(p, relative, from) {
        return relative ? Qt.point(from.x + p.x, from.y + p.y) : Qt.point(p.x, p.y)
    }
    function implied() {
        return control ? reflectedPoint(control, current) : current
    }
    function lineTo(p) {
        sink.lineTo(p)
        current = p
    }
    function cubicTo(c1, c2, e) {
        sink.cubicTo(c1, c2, e)
        current = e
        control = c2
    }
    function quadTo(c, e) {
        sink.quadTo(c, e)
        current = e
        control = c
    }

    while (helper.hasNextCommand()) {
        const p = helper.getNextCommandParameters()
        const r = p.coordsAreRelative
        let i = 0
        switch (p.commandType) {
        case SvgPainterCommand.MoveTo:
            for (i = 0; i < p.points.length; ++i) {
                const a = absolutePoint(p.points[i], r, current)
                if (i === 0) {
                    sink.moveTo(a)
                    current = a
                    subpathStart = a
                } else {
                    lineTo(a)
                }
            }
            control = null
            break
        case SvgPainterCommand.LineTo:
            for (i = 0; i < p.points.length; ++i)
                lineTo(absolutePoint(p.points[i], r, current))
            control = null
            break
        case SvgPainterCommand.HorizontalLineTo:
            for (i = 0; i < p.coords.length; ++i)
                lineTo(Qt.point(r ? current.x + p.coords[i] : p.coords[i], current.y))
            control = null
            break
        case SvgPainterCommand.VerticalLineTo:
            for (i = 0; i < p.coords.length; ++i)
                lineTo(Qt.point(current.x, r ? current.y + p.coords[i] : p.coords[i]))
            control = null
            break
        case SvgPainterCommand.CubicTo:
            for (i = 0; i < p.cubicToParams.length; ++i) {
                const g = p.cubicToParams[i], from = current
                cubicTo(absolutePoint(g.c1, r, from), absolutePoint(g.c2, r, from), absolutePoint(g.endPoint, r, from))
            }
            break
        case SvgPainterCommand.SmoothCubicTo:
            for (i = 0; i < p.smoothCubicToParams.length; ++i) {
                const g = p.smoothCubicToParams[i], from = current
                cubicTo(implied(), absolutePoint(g.c2, r, from), absolutePoint(g.endPoint, r, from))
            }
            break
        case SvgPainterCommand.QuadTo:
            for (i = 0; i < p.quadToParams.length; ++i) {
                const g = p.quadToParams[i], from = current
                quadTo(absolutePoint(g.c, r, from), absolutePoint(g.endPoint, r, from))
            }
            break
        case SvgPainterCommand.SmoothQuadTo:
            for (i = 0; i < p.points.length; ++i)
                quadTo(implied(), absolutePoint(p.points[i], r, current))
            break
        case SvgPainterCommand.ArcTo:
            for (i = 0; i < p.arcToParams.length; ++i) {
                const q = helper.toQtCompatibleArcToParams(p.arcToParams[i], current, r)
                // Impossible arcs come back non-finite and draw nothing.
                if (isFinite(q.center.x) && isFinite(q.center.y) && isFinite(q.startAngle) && isFinite(q.sweepLength))
                    sink.arc(q)
                current = Qt.point(q.endPoint.x, q.endPoint.y)
            }
            control = null
            break
        case SvgPainterCommand.CloseSubpath:
            sink.close(subpathStart)
            current = subpathStart
            control = null
            break
        case SvgPainterCommand.AddRoundedRect:
            sink.roundedRect(p)
            control = null
            break
        case SvgPainterCommand.AddCircle:
        case SvgPainterCommand.AddEllipse:
            sink.ellipse(p)
            control = null
            break
        case SvgPainterCommand.AddLine:
            sink.line(p.start, p.end)
            control = null
            break
        case SvgPainterCommand.AddPolygon:
        case SvgPainterCommand.AddPolyline:
            if (p.polyPoints.length > 0) {
                sink.polyline(p.polyPoints)
                // A polygon's outline runs back to its first corner.
                if (p.commandType === SvgPainterCommand.AddPolygon)
                    sink.close(p.polyPoints[0])
            }
            control = null
            break
        default:
            console.error("SvgPainter: wrong command type " + p.commandType)
        }
    }
    helper.reset()
}
