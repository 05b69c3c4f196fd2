import QtQuick
import Nv.ColorEditors 1.0

// A gradient as a horizontal band from its first stop to its last; the view
// stays transparent outside them.
Item {
    id: root

    // A list of gradientPoint.
    property var gradient: []

    onGradientChanged: canvas.requestPaint()
    onWidthChanged: canvas.requestPaint()
    onHeightChanged: canvas.requestPaint()

    Canvas {
        id: canvas

        anchors.fill: parent
        onPaint: internal.paint()
    }

    QtObject {
        id: internal

        function getXCoordinate(time: real): real {
            return time * root.width
        }

        function paint() {
            const context = canvas.getContext("2d")
            context.clearRect(0, 0, canvas.width, canvas.height)
            const stops = root.gradient
            if (!stops || stops.length === 0)
                return
            const fill = context.createLinearGradient(0, 0, root.width, 0)
            context.beginPath()
            context.moveTo(getXCoordinate(stops[0].time), 0)
            for (let i = 0; i < stops.length; ++i) {
                const stop = stops[i]
                console.assert(stop.time >= 0 && stop.time <= 1, "gradient time outside 0..1:", stop.time)
                fill.addColorStop(Math.min(1, Math.max(0, stop.time)), stop.color)
                context.lineTo(getXCoordinate(stop.time), root.height)
            }
            context.lineTo(getXCoordinate(stops[stops.length - 1].time), 0)
            context.closePath()
            context.globalCompositeOperation = "source-over"
            context.fillStyle = fill
            context.fill()
        }
    }
}
