import QtQuick
import QtQuick.Shapes
import Nv.SvgUtils
import "SvgCommandWalk.js" as Walk

// One picture element as a Qt Quick shape, moved so that its bounding
// rectangle starts at the item's origin and scaled, with taps and hover
// inside the filled outline. The figure is rebuilt when the helper changes,
// so a reused delegate shows its new element.
Item {
    id: root

    required property SvgPainterHelper svgHelper
    required property real xScale
    required property real yScale
    property color fillColor: "transparent"
    property color strokeColor: "transparent"
    property real strokeWidth: 1
    // Antialiased by a multisampled layer of its own. A view of many shapes
    // turns it off and draws them all in one such layer instead.
    property bool ownLayer: true
    property alias clicksEnabled: tapHandler.enabled
    property alias hoverEnabled: hoverHandler.enabled
    readonly property alias hovered: hoverHandler.hovered

    signal clicked()
    signal doubleClicked()

    onSvgHelperChanged: if (internal.completed) internal.processCommands()
    Component.onCompleted: {
        internal.completed = true
        internal.processCommands()
    }

    // Anti-aliasing by multisampling a layer (there is no curve renderer to
    // ask for). The layer reaches past the item so that an outline on the
    // figure's edge is not cut off.
    Item {
        x: -internal.layerMargin
        y: -internal.layerMargin
        width: root.width + 2 * internal.layerMargin
        height: root.height + 2 * internal.layerMargin
        layer.enabled: root.ownLayer
        layer.samples: 4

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
            }

            TapHandler {
                id: tapHandler

                onTapped: root.clicked()
                onDoubleTapped: root.doubleClicked()
            }

            HoverHandler {
                id: hoverHandler
            }
        }
    }

    Component { id: pathMoveComponent; PathMove {} }
    Component { id: pathLineComponent; PathLine {} }
    Component { id: pathQuadComponent; PathQuad {} }
    Component { id: pathCubicComponent; PathCubic {} }
    Component { id: pathAngleArcComponent; PathAngleArc {} }
    Component { id: pathArcComponent; PathArc {} }

    QtObject {
        id: internal

        property bool completed: false
        readonly property real layerMargin: Math.ceil(root.strokeWidth / 2) + 1
        readonly property rect boundingRect: root.svgHelper ? root.svgHelper.boundingRect : Qt.rect(0, 0, 0, 0)

        // Read from the helper itself: a change handler of svgHelper runs
        // before the boundingRect binding follows it.
        function correctedPoint(p) {
            const origin = root.svgHelper.boundingRect
            return Qt.point(p.x - origin.x, p.y - origin.y)
        }

        function processCommands() {
            const old = path.pathElements
            const elements = []
            for (let i = 0; i < old.length; ++i)
                elements.push(old[i])
            path.pathElements = []
            for (let i = 0; i < elements.length; ++i)
                elements[i].destroy()
            path.startX = 0
            path.startY = 0
            const created = []
            Walk.walk(root.svgHelper, shapeSink(created))
            path.pathElements = created
        }

        // Builds path elements from the walk's picture points.
        function shapeSink(elements) {
            function add(component, properties) {
                elements.push(component.createObject(path, properties))
            }
            // The first point of the figure is the ShapePath's start.
            function moveTo(p) {
                const c = correctedPoint(p)
                if (elements.length === 0) {
                    path.startX = c.x
                    path.startY = c.y
                } else {
                    add(pathMoveComponent, { x: c.x, y: c.y })
                }
            }
            function lineTo(p) {
                const c = correctedPoint(p)
                add(pathLineComponent, { x: c.x, y: c.y })
            }
            return {
                moveTo: moveTo,
                lineTo: lineTo,
                cubicTo(c1, c2, e) {
                    const a = correctedPoint(c1), b = correctedPoint(c2), c = correctedPoint(e)
                    add(pathCubicComponent, { control1X: a.x, control1Y: a.y, control2X: b.x, control2Y: b.y, x: c.x, y: c.y })
                },
                quadTo(c, e) {
                    const a = correctedPoint(c), b = correctedPoint(e)
                    add(pathQuadComponent, { controlX: a.x, controlY: a.y, x: b.x, y: b.y })
                },
                // Joined to the current point like the painter path's arcTo;
                // an arc that began a subpath of its own would cut the fill.
                // PathAngleArc counts degrees clockwise.
                arc(q) {
                    const c = correctedPoint(q.center)
                    add(pathAngleArcComponent, { centerX: c.x, centerY: c.y, radiusX: q.radiusX, radiusY: q.radiusY,
                                                 startAngle: -q.startAngle, sweepAngle: -q.sweepLength,
                                                 moveToStart: false })
                },
                // Back to the start of the current subpath.
                close(start) { lineTo(start) },
                // Lines and arcs with one radius for every corner, the larger
                // one, limited to half the shorter side as the painter path
                // limits it.
                roundedRect(p) {
                    const o = correctedPoint(p.topLeft), w = p.size.width, h = p.size.height
                    const r = Math.max(0, Math.min(Math.max(p.rectRadiusX, p.rectRadiusY), w / 2, h / 2))
                    if (elements.length === 0) {
                        path.startX = o.x + r
                        path.startY = o.y
                    } else {
                        add(pathMoveComponent, { x: o.x + r, y: o.y })
                    }
                    const corner = (x, y) => {
                        if (r > 0)
                            add(pathArcComponent, { x: x, y: y, radiusX: r, radiusY: r })
                    }
                    const line = (x, y) => add(pathLineComponent, { x: x, y: y })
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
                    const c = correctedPoint(p.center)
                    add(pathAngleArcComponent, { centerX: c.x, centerY: c.y, radiusX: p.ellipseRadiusX,
                                                 radiusY: p.ellipseRadiusY, startAngle: 0, sweepAngle: 360 })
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
