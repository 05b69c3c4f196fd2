import QtQuick
import QtQuick.Shapes
import Nv.SvgUtils
import "SvgCommandWalk.js" as Walk

// One picture element as a Qt Quick shape, moved so that its bounding
// rectangle starts at the item's origin and scaled. The figure is rebuilt
// when the helper changes, so a reused delegate shows its new element.
// Objects declared inside it go to the shape itself, where pointer
// handlers meet its filled outline (SvgShapePainter adds them).
Item {
    id: root

    required property SvgPainterHelper svgHelper
    required property real xScale
    required property real yScale
    property color fillColor: "transparent"
    property color strokeColor: "transparent"
    property real strokeWidth: 1
    // Antialiased by a multisampled layer of its own. A view of many shapes
    // turns it off and draws them all in one such layer instead. The
    // software scene graph gets none: it does not multisample, and at a
    // scale factor it draws a layer's content too high.
    property bool ownLayer: true
    default property alias shapeData: shape.data

    onSvgHelperChanged: if (internal.completed) internal.processCommands()
    onOwnLayerChanged: if (internal.completed) internal.updateLayer()
    Component.onCompleted: {
        internal.completed = true
        internal.updateLayer()
        internal.processCommands()
    }

    // Anti-aliasing by multisampling a layer (there is no curve renderer to
    // ask for). The layer reaches past the item so that an outline on the
    // figure's edge is not cut off.
    Item {
        id: layerItem

        x: -internal.layerMargin
        y: -internal.layerMargin
        width: root.width + 2 * internal.layerMargin
        height: root.height + 2 * internal.layerMargin

        Shape {
            id: shape

            x: internal.layerMargin
            y: internal.layerMargin
            width: root.width
            height: root.height
            containsMode: Shape.FillContains

            ShapePath {
                id: path

                // No stroke while it is clear: Qt Quick Shapes of Qt 6.4 make
                // no outline for a clear stroke, nor again when only its
                // colour changes, so a new width makes it.
                strokeWidth: root.strokeColor.a > 0 ? root.strokeWidth : -1
                strokeColor: root.strokeColor
                fillColor: root.fillColor
                scale: Qt.size(root.xScale, root.yScale)

                // The whole figure as one path string: an object per
                // command costs more than the picture's own drawing.
                PathSvg {
                    id: svgPath
                }
            }
        }
    }

    QtObject {
        id: internal

        property bool completed: false
        // Whether the item's layer object was made: naming `layer` makes it,
        // which costs every shape that draws in a shared layer.
        property bool layered: false
        readonly property bool software: root.GraphicsInfo.api === GraphicsInfo.Software
        readonly property real layerMargin: Math.ceil(root.strokeWidth / 2) + 1
        readonly property rect boundingRect: root.svgHelper ? root.svgHelper.boundingRect : Qt.rect(0, 0, 0, 0)

        // Read from the helper itself: a change handler of svgHelper runs
        // before the boundingRect binding follows it.
        function correctedPoint(p) {
            const origin = root.svgHelper.boundingRect
            return Qt.point(p.x - origin.x, p.y - origin.y)
        }

        onSoftwareChanged: if (completed) updateLayer()

        function updateLayer() {
            if (root.ownLayer && !software) {
                layerItem.layer.samples = 4
                layerItem.layer.enabled = true
                layered = true
            } else if (layered) {
                layerItem.layer.enabled = false
            }
        }

        function processCommands() {
            const d = []
            const sink = shapeSink(d)
            Walk.walk(root.svgHelper, sink)
            const start = sink.first()
            path.startX = start ? start.x : 0
            path.startY = start ? start.y : 0
            svgPath.path = sink.text()
        }

        // Full precision; a value too small for plain notation is zero.
        function num(v) {
            return Math.abs(v) < 1e-6 ? "0" : String(v)
        }

        // Writes the walk's picture points as path commands into `d` and
        // gives the figure's first point. Arcs are written as the painter
        // path draws them: a line to their start, then pieces of at most a
        // quarter turn.
        function shapeSink(d) {
            let first = null
            function point(c) {
                return num(c.x) + " " + num(c.y)
            }
            function moveTo(p) {
                const c = correctedPoint(p)
                if (first === null)
                    first = c
                d.push("M " + point(c))
            }
            function lineTo(p) {
                d.push("L " + point(correctedPoint(p)))
            }
            // Degrees counter-clockwise on the screen, as the painter path
            // counts them.
            function arcPoint(c, rx, ry, angle) {
                const t = angle * Math.PI / 180
                return Qt.point(c.x + rx * Math.cos(t), c.y - ry * Math.sin(t))
            }
            function arc(c, rx, ry, startAngle, sweep, move) {
                const from = arcPoint(c, rx, ry, startAngle)
                if (move) {
                    if (first === null)
                        first = from
                    d.push("M " + point(from))
                } else {
                    d.push("L " + point(from))
                }
                const pieces = Math.ceil(Math.abs(sweep) / 90 - 1e-9)
                for (let i = 1; i <= pieces; ++i) {
                    const to = arcPoint(c, rx, ry, startAngle + sweep * i / pieces)
                    d.push("A " + num(rx) + " " + num(ry) + " 0 0 " + (sweep < 0 ? "1 " : "0 ") + point(to))
                }
            }
            return {
                first: () => first,
                text: () => d.join(" "),
                moveTo: moveTo,
                lineTo: lineTo,
                cubicTo(c1, c2, e) {
                    d.push("C " + point(correctedPoint(c1)) + " " + point(correctedPoint(c2)) + " "
                           + point(correctedPoint(e)))
                },
                quadTo(c, e) {
                    d.push("Q " + point(correctedPoint(c)) + " " + point(correctedPoint(e)))
                },
                // Joined to the current point like the painter path's arcTo;
                // an arc that began a subpath of its own would cut the fill.
                arc(q) {
                    arc(correctedPoint(q.center), q.radiusX, q.radiusY, q.startAngle, q.sweepLength, false)
                },
                // Back to the start of the current subpath.
                close(start) { lineTo(start) },
                // Lines and quarter arcs with one radius for every corner,
                // the larger one, limited to half the shorter side as the
                // painter path limits it.
                roundedRect(p) {
                    const o = correctedPoint(p.topLeft), w = p.size.width, h = p.size.height
                    const r = Math.max(0, Math.min(Math.max(p.rectRadiusX, p.rectRadiusY), w / 2, h / 2))
                    const at = (x, y) => point(Qt.point(x, y))
                    if (first === null)
                        first = Qt.point(o.x + r, o.y)
                    d.push("M " + at(o.x + r, o.y))
                    const corner = (x, y) => {
                        if (r > 0)
                            d.push("A " + num(r) + " " + num(r) + " 0 0 1 " + at(x, y))
                    }
                    const line = (x, y) => d.push("L " + at(x, y))
                    line(o.x + w - r, o.y)
                    corner(o.x + w, o.y + r)
                    line(o.x + w, o.y + h - r)
                    corner(o.x + w - r, o.y + h)
                    line(o.x + r, o.y + h)
                    corner(o.x, o.y + h - r)
                    line(o.x, o.y + r)
                    corner(o.x + r, o.y)
                },
                // A closed ellipse from the 3 o'clock point, a subpath of its own.
                ellipse(p) {
                    arc(correctedPoint(p.center), p.ellipseRadiusX, p.ellipseRadiusY, 0, -360, true)
                },
                line(start, end) {
                    moveTo(start)
                    lineTo(end)
                },
                polyline(points) {
                    moveTo(points[0])
                    for (let i = 1; i < points.length; ++i)
                        lineTo(points[i])
                }
            }
        }
    }
}
