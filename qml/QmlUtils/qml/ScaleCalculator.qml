import QtQuick

// Fits content of `originalSize` into this item less `margins` on every
// side, keeping its aspect ratio: draw it at `scale` and place it at
// (xOffset, yOffset) by `alignment`.
Item {
    id: root

    required property size originalSize
    required property int alignment
    property int margins: 0

    readonly property real xScale: Math.max(0, width - 2 * margins) / originalSize.width
    readonly property real yScale: Math.max(0, height - 2 * margins) / originalSize.height
    // Shadows the item's transform scale, which stays 1.
    readonly property real scale: Math.min(xScale, yScale)
    // Truncated as numbers become ints; an undefined offset becomes 0.
    readonly property int xOffset: root.offset(width, originalSize.width, Qt.AlignRight, Qt.AlignHCenter)
    readonly property int yOffset: root.offset(height, originalSize.height, Qt.AlignBottom, Qt.AlignVCenter)

    function offset(extent, originalExtent, endFlag, centreFlag) {
        const room = Math.max(0, extent - 2 * root.margins) - originalExtent * root.scale
        if (root.alignment & endFlag)
            return root.margins + room
        if (root.alignment & centreFlag)
            return root.margins + room / 2
        return root.margins
    }
}
