import QtQuick
import Nv.Mimic 1.0

// The linter of Qt 6.4 does not know the models' C++ property types.
// qmllint disable type

// One key or LED of the preview at its place on the picture, as the view's
// model gives it. It fades in once when made; colour changes recolour it in
// place. What it draws is its kind's: MimicShapeRow draws a vector shape,
// MimicMaskRow a mask image under the picture (it shows where the picture
// is clear).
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

    z: delegateType === MimicDelegate.Mask ? -1 : 0
    x: boundingRect.x * xScale + xOffset
    y: boundingRect.y * yScale + yOffset
    width: boundingRect.width * xScale
    height: boundingRect.height * yScale

    // Clear until the fade, which writes 1 once it is done.
    opacity: 0

    OpacityAnimator {
        target: root
        from: 0
        to: 1
        duration: 500
        running: true
    }
}
