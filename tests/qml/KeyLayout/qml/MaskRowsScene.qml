import QtQuick
import Nv.Mimic 1.0
import Nv.Style 1.0

// Mask rows of the shipped masks at a fractional scale over a stand-in for
// the picture, opaque but for a clear band through its middle, where the
// rows show.
Item {
    width: 300
    height: 120

    Rectangle {
        width: 300
        height: 40
        color: Palettes.neutral600
    }

    Rectangle {
        y: 80
        width: 300
        height: 40
        color: Palettes.neutral600
    }

    Repeater {
        model: [
            { rect: Qt.rect(7, 20, 8, 16), color: "#ff0000", mask: "led_strip_mask.svg" },
            { rect: Qt.rect(40, 22, 8, 16), color: "#33aaff", mask: "led_strip_mask.svg" },
            { rect: Qt.rect(70, 24, 8, 8), color: "#80ffd000", mask: "led_mask.svg" },
            { rect: Qt.rect(110, 18, 30, 16), color: "#ffffff", mask: "led_mask.svg" },
        ]

        MimicMaskRow {
            required property var modelData

            model: null
            index: 0
            delegateType: MimicDelegate.Mask
            delegateData: "file://" + bench.manifestsDir + "/kestrel/" + modelData.mask
            boundingRect: modelData.rect
            color: modelData.color
            isLed: true
            xScale: 1.73
            yScale: 1.73
            xOffset: 3
            yOffset: 1
        }
    }
}
