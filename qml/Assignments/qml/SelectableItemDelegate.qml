import QtQuick
import Nv.Style
import Nv.SvgUtils
import Nv.QmlUtils

// The outline of one selectable key or LED: white while selected, lighter
// white under the pointer, nothing otherwise or while disabled. Presses pass
// through to the selection area.
Item {
    id: root

    required property var model
    required property int index
    required property SvgPainterHelper svgHelper
    required property bool isSelected
    required property bool isLed
    property alias xScale: painter.xScale
    property alias yScale: painter.yScale
    property real xOffset: 0
    property real yOffset: 0
    // The outline antialiased by a layer of its own; off where the view draws
    // all its outlines in one such layer.
    property alias ownLayer: painter.ownLayer

    readonly property rect shapeRect: root.svgHelper ? root.svgHelper.boundingRect : Qt.rect(0, 0, 0, 0)

    x: shapeRect.x * xScale + xOffset
    y: shapeRect.y * yScale + yOffset
    width: shapeRect.width * xScale
    height: shapeRect.height * yScale

    SvgShapePainter {
        id: painter

        svgHelper: root.svgHelper
        xScale: 1
        yScale: 1
        width: root.width
        height: root.height
        clicksEnabled: false
        // Qt 6.4's shapes build no stroke while its colour is transparent and
        // do not build it when only the colour changes later: the width
        // changes with it, so that the outline is built when it shows.
        strokeWidth: painter.strokeColor.a > 0 ? 1 : 0
        fillColor: "transparent"
        strokeColor: {
            if (!root.enabled)
                return "transparent"
            if (root.isSelected)
                return Palettes.neutral00
            if (painter.hovered)
                return root.isLed ? Palettes.neutral00 : ColorUtils.transparent(Palettes.neutral00, 0.7)
            return "transparent"
        }
    }
}
