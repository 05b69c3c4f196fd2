import QtQuick

// Fits content of `originalSize` into this item, keeping its aspect ratio:
// draw it at `scale` and place it at (xOffset, yOffset) by `alignment`.
Item {
    id: root

    required property size originalSize
    required property int alignment

    readonly property real xScale: width / originalSize.width
    readonly property real yScale: height / originalSize.height
    // Shadows the item's transform scale, which stays 1.
    readonly property real scale: Math.min(xScale, yScale)
    // Truncated as numbers become ints; an undefined offset becomes 0.
    readonly property int xOffset: root.offset(width, originalSize.width, Qt.AlignRight, Qt.AlignHCenter)
    readonly property int yOffset: root.offset(height, originalSize.height, Qt.AlignBottom, Qt.AlignVCenter)

    function offset(extent, originalExtent, endFlag, centreFlag) {
        const room = extent - originalExtent * root.scale
        if (root.alignment & endFlag)
            return room
        if (root.alignment & centreFlag)
            return room / 2
        return 0
    }
}
