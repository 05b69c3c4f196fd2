import QtQuick
import Nv.SvgUtils 1.0
import Nv.Mimic 1.0
import Nv.Style 1.0

// The linter of Qt 6.4 does not know the models' C++ property types.
// qmllint disable type

// A key or LED drawn as a vector shape, at half opacity through a
// multisampled layer of its own unless `ownLayer` is off: the view then
// draws it in a layer it shares with other shapes, at half opacity as a
// whole, or without a layer at half opacity when `sharedLayer` is off.
MimicLedDelegate {
    id: root

    property bool ownLayer: true
    property bool sharedLayer: true

    SvgShape {
        objectName: "shape"
        anchors.fill: parent
        opacity: root.ownLayer || !root.sharedLayer ? 0.5 : 1
        ownLayer: root.ownLayer
        svgHelper: root.delegateData
        xScale: root.xScale
        yScale: root.yScale
        fillColor: root.color
        strokeColor: root.isLed ? Palettes.neutral400 : root.color
    }
}
