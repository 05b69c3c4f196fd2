import QtQuick
import Nv.SvgUtils 1.0
import Nv.Mimic 1.0
import Nv.Style 1.0

// The linter of Qt 6.4 takes delegates and inline components for scopes of
// their own (missing the document's ids, which Qt Quick resolves) and does
// not know the models' C++ property types.
// qmllint disable unqualified type

// One key or LED of the preview at its place on the picture: a vector shape,
// or a mask image under the picture (it shows where the picture is clear).
// Fades in once when created; colour changes recolour it in place. A shape
// is drawn at half opacity through a multisampled layer of its own, unless
// `ownLayer` is off: the view then draws it in a layer it shares with other
// shapes, at half opacity as a whole.
Item {
    id: root

    required property var model
    required property int index
    required property int delegateType
    required property var delegateData
    required property rect boundingRect
    required property color color
    required property bool isLed
    required property real xScale
    required property real yScale
    required property int xOffset
    required property int yOffset
    property bool ownLayer: true

    z: delegateType === MimicDelegate.Mask ? -1 : 0
    x: boundingRect.x * xScale + xOffset
    y: boundingRect.y * yScale + yOffset
    width: boundingRect.width * xScale
    height: boundingRect.height * yScale

    Loader {
        id: delegateLoader

        anchors.fill: parent
        opacity: 0
        sourceComponent: root.delegateType === MimicDelegate.Svg ? svgComponent
                       : root.delegateType === MimicDelegate.Mask ? maskComponent : undefined

        Component.onCompleted: opacity = 1

        Behavior on opacity {
            OpacityAnimator {
                duration: 500
            }
        }
    }

    Component {
        id: svgComponent

        SvgShapePainter {
            opacity: root.ownLayer ? 0.5 : 1
            ownLayer: root.ownLayer
            svgHelper: root.delegateData
            xScale: root.xScale
            yScale: root.yScale
            fillColor: root.color
            strokeColor: root.isLed ? Palettes.neutral400 : root.color
        }
    }

    Component {
        id: maskComponent

        MaskedMimicDelegate {
            source: root.delegateData
            color: root.color
        }
    }
}
