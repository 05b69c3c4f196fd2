import QtQuick
import Nv.Mimic 1.0
import Nv.Style 1.0

// The linter of Qt 6.4 does not know the models' C++ property types.
// qmllint disable type

// A key or LED drawn as a vector shape at half opacity: filled and outlined
// in one picture, so that the outline over the fill is no lighter than the
// fill, and each shape shows through those it overlaps. Painted, not made of
// Qt Quick Shapes, which need a layer to be antialiased and draw every change
// of colour twice.
MimicLedDelegate {
    id: root

    MimicShapeItem {
        id: shape

        objectName: "shape"
        x: -shape.padding
        y: -shape.padding
        width: root.width + 2 * shape.padding
        height: root.height + 2 * shape.padding
        opacity: 0.5
        svgHelper: root.delegateData
        xScale: root.xScale
        yScale: root.yScale
        fillColor: root.color
        strokeColor: root.isLed ? Palettes.neutral400 : root.color
    }
}
