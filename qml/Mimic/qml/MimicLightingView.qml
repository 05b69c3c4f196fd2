import QtQuick
import QtQml.Models
import Nv.DeviceLayout 1.0
import Nv.Mimic 1.0
import Nv.QmlUtils 1.0
import Nv.Style 1.0

// The linter of Qt 6.4 takes delegates and inline components for scopes of
// their own (missing the document's ids, which Qt Quick resolves) and does
// not know the models' C++ property types.
// qmllint disable unqualified type

// The device picture with every lit key and LED in its current colour, fitted
// and centred; dimmed while disabled. The rows exist only while the preview
// can be seen, so frames cost nothing otherwise. Mask rows lie beneath the
// picture, the shapes above it.
Item {
    id: root

    property MimicLightingModel model: null
    // Kept free around the picture.
    property int margins: 0

    implicitWidth: deviceView.implicitWidth
    implicitHeight: deviceView.implicitHeight

    QtObject {
        id: internal

        readonly property bool shown: root.enabled && root.visible && root.Window.window !== null
                                      && root.Window.visibility !== Window.Hidden
                                      && root.Window.visibility !== Window.Minimized
        // The software scene graph has no multisampling for the shared layer
        // to give, and may leave its texture as it was before the shapes'
        // last change (the end of their fade-in): there they draw without it.
        readonly property bool sharedLayer: root.GraphicsInfo.api !== GraphicsInfo.Software

        // Puts the rows that `rows` holds into its group "drawn" when they
        // are of its kind and, for shapes, when they overlap another shape
        // as `overlapping` says.
        function sortRows(rows, kind: int, overlapping: bool) {
            const count = rows.items.count
            const items = []
            const shapes = []
            for (let i = 0; i < count; ++i) {
                const item = rows.items.get(i)
                items.push(item)
                shapes.push(item.model.delegateType === MimicDelegate.Svg ? item.model.boundingRect : null)
            }
            const overlaps = kind === MimicDelegate.Svg ? overlapsOfShapes(shapes) : []
            let bounds = null
            for (let i = 0; i < count; ++i) {
                let drawn = items[i].model.delegateType === kind
                if (drawn && kind === MimicDelegate.Svg)
                    drawn = overlaps[i] === overlapping
                items[i].inDrawn = drawn
                if (drawn && shapes[i] !== null)
                    bounds = bounds === null ? shapes[i] : united(bounds, shapes[i])
            }
            rows.bounds = bounds === null ? Qt.rect(0, 0, 0, 0) : bounds
        }

        function united(a, b) {
            const x = Math.min(a.x, b.x), y = Math.min(a.y, b.y)
            return Qt.rect(x, y, Math.max(a.x + a.width, b.x + b.width) - x, Math.max(a.y + a.height, b.y + b.height) - y)
        }

        // Where the shapes of `bounds` (picture units) are drawn, in whole
        // pixels of the view, with room for their outlines' antialiasing.
        function drawnArea(bounds: rect): rect {
            if (bounds.width <= 0 || bounds.height <= 0)
                return Qt.rect(0, 0, 0, 0)
            const margin = 4
            const left = Math.floor(bounds.x * scaleCalc.scale + scaleCalc.xOffset) - margin
            const top = Math.floor(bounds.y * scaleCalc.scale + scaleCalc.yOffset) - margin
            const right = Math.ceil((bounds.x + bounds.width) * scaleCalc.scale + scaleCalc.xOffset) + margin
            const bottom = Math.ceil((bounds.y + bounds.height) * scaleCalc.scale + scaleCalc.yOffset) + margin
            return Qt.rect(left, top, right - left, bottom - top)
        }

        // Whether each shape (null for a row of another kind) touches
        // another: outlines a unit apart meet once drawn. Taken by their left
        // edges, a shape only meets those that start before its right edge.
        function overlapsOfShapes(shapes) {
            const order = []
            for (let i = 0; i < shapes.length; ++i) {
                if (shapes[i] !== null)
                    order.push(i)
            }
            order.sort((i, j) => shapes[i].x - shapes[j].x)
            const overlaps = shapes.map(() => false)
            for (let k = 0; k < order.length; ++k) {
                const a = shapes[order[k]]
                for (let m = k + 1; m < order.length; ++m) {
                    const b = shapes[order[m]]
                    if (b.x - 1 >= a.x + a.width)
                        break
                    if (a.y - 1 < b.y + b.height && b.y - 1 < a.y + a.height) {
                        overlaps[order[k]] = true
                        overlaps[order[m]] = true
                    }
                }
            }
            return overlaps
        }
    }

    // The rows of one kind, in their order; of shapes those that overlap
    // another or those that do not.
    component Rows: DelegateModel {
        id: rows

        required property int kind
        property bool overlapping: false
        // The picture's rectangle that the drawn shapes cover.
        property rect bounds: Qt.rect(0, 0, 0, 0)
        // Qt 6.4 wraps no component round a delegate in an inline component.
        readonly property Component shapeRow: Component {
            MimicShapeRow {
                xScale: scaleCalc.scale
                yScale: scaleCalc.scale
                xOffset: scaleCalc.xOffset
                yOffset: scaleCalc.yOffset
                // Shapes apart from the others share the view's layer.
                ownLayer: rows.overlapping
                sharedLayer: internal.sharedLayer
            }
        }
        readonly property Component maskRow: Component {
            MimicMaskRow {
                xScale: scaleCalc.scale
                yScale: scaleCalc.scale
                xOffset: scaleCalc.xOffset
                yOffset: scaleCalc.yOffset
            }
        }

        model: internal.shown ? root.model : null
        groups: DelegateModelGroup {
            name: "drawn"
        }
        filterOnGroup: "drawn"
        items.onChanged: (removed, inserted) => {
            if (inserted.length > 0)
                internal.sortRows(rows, rows.kind, rows.overlapping)
        }
        delegate: rows.kind === MimicDelegate.Mask ? maskRow : shapeRow
    }

    ScaleCalculator {
        id: scaleCalc

        objectName: "scaleCalc"
        anchors.fill: parent
        alignment: Qt.AlignVCenter | Qt.AlignHCenter
        originalSize: Qt.size(deviceView.implicitWidth, deviceView.implicitHeight)
        margins: root.margins
    }

    Repeater {
        objectName: "maskRepeater"
        model: Rows {
            kind: MimicDelegate.Mask
        }
    }

    DeviceLayoutView {
        id: deviceView

        anchors.fill: parent
        margins: root.margins
        model: root.model ? root.model.layoutModel : null
    }

    // Shapes that touch none of the others are drawn at half opacity all
    // together: one layer for them all, which draws each as its own layer
    // did. Overlapping ones keep a layer each, so that each shows through
    // those above it. The layer covers only where the shapes are, on whole
    // pixels of the view so that they fall on the same pixels as without it.
    Item {
        id: shapeLayer

        readonly property rect area: internal.drawnArea(sharedRows.bounds)

        objectName: "shapeLayer"
        x: area.x
        y: area.y
        width: area.width
        height: area.height
        opacity: internal.sharedLayer ? 0.5 : 1
        layer.enabled: internal.sharedLayer && shapeRepeater.count > 0 && width > 0 && height > 0
        layer.samples: 4

        // The shapes in the view's coordinates.
        Item {
            x: -shapeLayer.x
            y: -shapeLayer.y

            Repeater {
                id: shapeRepeater

                objectName: "ledRepeater"
                model: Rows {
                    id: sharedRows

                    kind: MimicDelegate.Svg
                }
            }
        }
    }

    Repeater {
        objectName: "overlappingRepeater"
        model: Rows {
            kind: MimicDelegate.Svg
            overlapping: true
        }
    }

    Rectangle {
        objectName: "disabledOverlay"
        anchors.fill: parent
        visible: !root.enabled
        color: Palettes.neutral800
        opacity: 0.8
    }
}
