import QtQuick
import Nv.Style 1.0

// One stop's marker under the band: its colour in a frame with a pointer,
// dragged sideways within `dragRect`, with a delete button on hover. Like a
// colour tile, applyColor only asks the owner for the new colour.
Item {
    id: root

    property int index: -1
    property alias color: swatch.color
    property bool isActive: false
    property bool deleteAvailable: true
    required property real relativeX
    required property rect handleAreaRect
    // Left and right bound of the centre in x and width, of y in y and height.
    property rect dragRect: handleAreaRect

    signal pressed
    signal released
    signal deleteClicked
    signal applyColorRequested(color color)

    function applyColor(color: color) {
        root.applyColorRequested(color)
    }

    implicitWidth: frame.width
    implicitHeight: frame.height + 2
    x: internal.relXToX(relativeX)
    y: 2

    onXChanged: internal.updateRelX()
    onRelativeXChanged: console.assert(relativeX >= 0 && relativeX <= 1, "relativeX outside 0..1:", relativeX)

    Rectangle {
        id: pointer

        width: Math.SQRT2 * 2
        height: width
        rotation: 45
        antialiasing: true
        color: internal.frameColor
        x: frame.width / 2 - width / 2
        y: -height / 2
    }

    Rectangle {
        id: frame

        width: internal.frameSize
        height: internal.frameSize
        color: internal.frameColor

        Rectangle {
            id: swatch

            anchors.centerIn: parent
            width: internal.swatchSize
            height: internal.swatchSize
            border.width: 1
            border.color: Palettes.neutral700
        }

        Rectangle {
            anchors.fill: swatch
            color: Palettes.accent900
            opacity: 0.5
            visible: handleMouse.containsMouse
        }
    }

    MouseArea {
        id: handleMouse

        anchors.fill: parent
        hoverEnabled: true
        drag.target: root
        drag.axis: Drag.XAxis
        drag.threshold: 0
        drag.minimumX: root.dragRect.x - internal.halfWidth
        drag.maximumX: root.dragRect.width - internal.halfWidth
        drag.minimumY: root.dragRect.y
        drag.maximumY: root.dragRect.height
        onPressed: root.pressed()
        onReleased: {
            // The drag wrote x itself; the stop's time places it again.
            root.x = Qt.binding(() => internal.relXToX(root.relativeX))
            root.released()
        }
    }

    Rectangle {
        id: deleteButton

        objectName: "deleteButton"
        width: internal.deleteSize
        height: internal.deleteSize
        x: frame.width - width / 2
        y: -height / 2
        color: Palettes.neutral900
        visible: root.deleteAvailable && (handleMouse.containsMouse || deleteMouse.containsMouse)
                 && !handleMouse.pressed

        Image {
            anchors.centerIn: parent
            source: Assets.icon("other", "close-small.svg")
        }

        MouseArea {
            id: deleteMouse

            anchors.fill: parent
            hoverEnabled: true
            onClicked: root.deleteClicked()
        }
    }

    QtObject {
        id: internal

        readonly property int frameSize: 14
        readonly property int swatchSize: 12
        readonly property int deleteSize: 12
        readonly property real halfWidth: frameSize / 2
        readonly property color frameColor: root.isActive ? Palettes.neutral00 : Palettes.neutral400

        function relXToX(relativeX: real): real {
            return relativeX * root.handleAreaRect.width - halfWidth
        }

        function updateRelX() {
            const width = root.handleAreaRect.width
            if (width === 0)
                return
            const fraction = (root.x + halfWidth) / width
            if (Math.abs(fraction - root.relativeX) > 0.001)
                root.relativeX = fraction
        }
    }
}
