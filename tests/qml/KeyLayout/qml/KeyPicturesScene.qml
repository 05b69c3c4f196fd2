import QtQuick
import Nv.KeyLayout 1.0

// Key pictures at fractional places and sizes, each cut to another crop of
// `picture`.
Item {
    required property url picture

    width: 300
    height: 120

    Repeater {
        model: [
            { x: 4.4, y: 6.7, width: 47.3, height: 47.3, crop: Qt.rect(0, 0, 1, 1) },
            { x: 60.5, y: 6.2, width: 47.3, height: 47.3, crop: Qt.rect(0.25, 0.25, 0.5, 0.5) },
            { x: 118.2, y: 5.5, width: 47.3, height: 98.6, crop: Qt.rect(0.5, 0, 0.5, 1) },
            { x: 175.8, y: 8.1, width: 98.6, height: 47.3, crop: Qt.rect(0.1, 0.6, 0.8, 0.3) },
            { x: 180.3, y: 62.4, width: 30.1, height: 30.1, crop: Qt.rect(0.7, 0.1, 0.02, 0.02) },
        ]

        KeyImage {
            required property var modelData

            x: modelData.x
            y: modelData.y
            width: modelData.width
            height: modelData.height
            imageUrl: parent.picture
            imageCropRect: modelData.crop
            imageScaleFactor: Math.min(width, height) / 24
        }
    }
}
