import QtQuick
import Nv.Style 1.0

// The soft shadow of the rectangle it fills, cast `verticalOffset` down:
// a picture blurred once on the CPU and stretched round the rectangle, so
// that it costs no layer and draws alike with any scene graph. A panel
// puts it among its children at z -1, beneath its own fill.
Item {
    id: root

    // How far the shadow reaches beyond the rectangle, in pixels.
    property int blur: 16
    property real verticalOffset: 4
    property color color: Qt.rgba(Palettes.neutral900.r, Palettes.neutral900.g, Palettes.neutral900.b, 0.25)

    BorderImage {
        objectName: "shadowPicture"
        x: -root.blur
        y: -root.blur + root.verticalOffset
        width: root.width + 2 * root.blur
        height: root.height + 2 * root.blur
        source: "image://boxshadow/" + root.blur + "/" + encodeURIComponent(String(root.color))
        border.left: 2 * root.blur
        border.right: 2 * root.blur
        border.top: 2 * root.blur
        border.bottom: 2 * root.blur
        // A picture for the blur and colour, not one per rectangle's size.
        cache: true
    }
}
