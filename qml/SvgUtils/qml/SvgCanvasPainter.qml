import QtQuick
import Nv.SvgUtils
import "SvgCommandWalk.js" as Walk

// Paints one picture element with a 2D context, moved so that its bounding
// rectangle starts at the item's origin (plus a margin for the outline) and
// scaled. The user places the item at `geometry`.
Item {
    id: root

    property SvgPainterHelper svgHelper: null
    property real xScale: 1.0
    property real yScale: 1.0
    property int xOffset: 0
    property int yOffset: 0
    property bool fillVisible: true
    property bool borderVisible: true
    property color borderColor: "transparent"
    property color fillColor: "transparent"
    property real borderWidth: 0
    // Math.round rounds halves toward positive infinity.
    readonly property rect geometry: Qt.rect(
        Math.round(internal.boundingRect.x * xScale + xOffset - borderWidth),
        Math.round(internal.boundingRect.y * yScale + yOffset - borderWidth),
        Math.round(internal.boundingRect.width * xScale + 2 * borderWidth),
        Math.round(internal.boundingRect.height * yScale + 2 * borderWidth))

    onSvgHelperChanged: internal.requestPaint()
    onXScaleChanged: internal.requestPaint()
    onYScaleChanged: internal.requestPaint()
    onFillVisibleChanged: internal.requestPaint()
    onBorderVisibleChanged: internal.requestPaint()
    onBorderColorChanged: internal.requestPaint()
    onFillColorChanged: internal.requestPaint()
    onBorderWidthChanged: internal.requestPaint()
    onVisibleChanged: if (visible) internal.requestPaint()

    Canvas {
        id: canvas

        anchors.fill: parent
        renderStrategy: Canvas.Threaded

        onPaint: {
            if (!root.svgHelper)
                return // keep what is shown
            const ctx = getContext("2d")
            ctx.save()
            ctx.reset()
            const lineWidth = Math.round(root.borderWidth / Math.min(root.xScale, root.yScale))
            ctx.lineWidth = lineWidth
            ctx.lineJoin = "round"
            ctx.lineCap = "round"
            ctx.strokeStyle = root.borderColor
            ctx.scale(root.xScale, root.yScale)
            ctx.translate(lineWidth, lineWidth)
            // The rule the hit test uses: a hole in an outline stays empty.
            ctx.fillRule = Qt.OddEvenFill
            ctx.beginPath()
            // The walk ends with the helper's reset(); the path it leaves is
            // filled and stroked afterwards.
            Walk.walk(root.svgHelper, internal.contextSink(ctx))
            if (root.fillVisible) {
                ctx.fillStyle = root.fillColor
                ctx.fill()
            }
            ctx.closePath()
            if (root.borderVisible)
                ctx.stroke()
            ctx.restore()
        }
    }

    QtObject {
        id: internal

        readonly property rect boundingRect: root.svgHelper ? root.svgHelper.boundingRect : Qt.rect(0, 0, 0, 0)

        function requestPaint() {
            if (root.visible)
                canvas.requestPaint()
        }

        function correctedPoint(p) {
            return Qt.point(p.x - boundingRect.x, p.y - boundingRect.y)
        }

        // Draws the walk's picture points on a 2D context.
        function contextSink(ctx) {
            return {
                moveTo(p) { const c = correctedPoint(p); ctx.moveTo(c.x, c.y) },
                lineTo(p) { const c = correctedPoint(p); ctx.lineTo(c.x, c.y) },
                cubicTo(c1, c2, e) {
                    const a = correctedPoint(c1), b = correctedPoint(c2), c = correctedPoint(e)
                    ctx.bezierCurveTo(a.x, a.y, b.x, b.y, c.x, c.y)
                },
                quadTo(c, e) {
                    const a = correctedPoint(c), b = correctedPoint(e)
                    ctx.quadraticCurveTo(a.x, a.y, b.x, b.y)
                },
                // A circular arc of radiusX; the context joins it to the
                // current point with a line, as arcTo does.
                arc(q) {
                    const c = correctedPoint(q.center)
                    ctx.arc(c.x, c.y, q.radiusX, -q.startAngle * Math.PI / 180,
                            -(q.startAngle + q.sweepLength) * Math.PI / 180, q.sweepLength > 0)
                },
                close(start) { ctx.closePath() },
                roundedRect(p) {
                    const c = correctedPoint(p.topLeft)
                    const ry = (p.rectRadiusY === 0 && p.rectRadiusX !== 0) ? p.rectRadiusX : p.rectRadiusY
                    ctx.roundedRect(c.x, c.y, p.size.width, p.size.height, p.rectRadiusX, ry)
                },
                ellipse(p) {
                    const c = correctedPoint(p.center)
                    ctx.ellipse(c.x - p.ellipseRadiusX, c.y - p.ellipseRadiusY,
                                2 * p.ellipseRadiusX, 2 * p.ellipseRadiusY)
                },
                line(start, end) {
                    const a = correctedPoint(start), b = correctedPoint(end)
                    ctx.moveTo(a.x, a.y)
                    ctx.lineTo(b.x, b.y)
                },
                polyline(points) {
                    const first = correctedPoint(points[0])
                    ctx.moveTo(first.x, first.y)
                    for (let i = 1; i < points.length; ++i) {
                        const c = correctedPoint(points[i])
                        ctx.lineTo(c.x, c.y)
                    }
                }
            }
        }
    }
}
