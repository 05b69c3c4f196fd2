import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import Nv.Components 1.0
import Nv.Style 1.0

// Chooses the part of a picture that a device shows: the whole picture in an
// area of `imageSize` pixels (the shape of what shows it), dimmed outside the
// crop, which the mouse, the wheel (with Ctrl) and window-wide shortcuts move
// and resize over all of it, keeping the area's shape. "Save" hands the crop
// back as a rectangle relative to the picture; "Cancel" hands nothing back. A
// crop of another shape opens as the part of it a device shows, its middle.
Item {
    id: root

    required property url imageUrl
    required property rect cropRect
    required property size imageSize

    signal submitted(rect cropRect)
    signal rejected()

    implicitWidth: contentsLayout.implicitWidth
    implicitHeight: contentsLayout.implicitHeight

    ColumnLayout {
        id: contentsLayout

        anchors.fill: parent
        spacing: 24

        Item {
            id: pictureArea

            objectName: "pictureArea"
            Layout.preferredWidth: internal.imageWidth
            Layout.preferredHeight: internal.imageHeight
            Layout.fillWidth: false
            Layout.fillHeight: false

            Image {
                id: picture

                objectName: "picture"
                anchors.fill: parent
                // Read through the program's capped provider: an oversized or
                // foreign picture leaves the area empty.
                source: internal.pictureSource
                sourceSize.width: Math.round(internal.imageWidth * Screen.devicePixelRatio)
                sourceSize.height: Math.round(internal.imageHeight * Screen.devicePixelRatio)
                fillMode: Image.PreserveAspectFit
                smooth: false
            }

            // Half dark outside the crop: four bands round the frame, which
            // need no mask.
            Item {
                objectName: "dimming"
                anchors.fill: parent

                Rectangle {
                    width: parent.width
                    height: cropFrame.y
                    color: internal.dimColor
                }

                Rectangle {
                    y: cropFrame.y + cropFrame.height
                    width: parent.width
                    height: parent.height - y
                    color: internal.dimColor
                }

                Rectangle {
                    y: cropFrame.y
                    width: cropFrame.x
                    height: cropFrame.height
                    color: internal.dimColor
                }

                Rectangle {
                    x: cropFrame.x + cropFrame.width
                    y: cropFrame.y
                    width: parent.width - x
                    height: cropFrame.height
                    color: internal.dimColor
                }
            }

            WheelHandler {
                onWheel: (event) => internal.handleWheelEvent(event)
            }

            MouseArea {
                objectName: "resetArea"
                anchors.fill: parent
                onClicked: cropModel.reset()
            }

            ImageCropFrame {
                id: cropFrame

                objectName: "cropFrame"
                x: internal.pictureRect.x + cropModel.left * internal.pictureRect.width
                y: internal.pictureRect.y + cropModel.top * internal.pictureRect.height
                width: cropModel.width() * internal.pictureRect.width
                height: cropModel.height() * internal.pictureRect.height
                onMoveToCenterRequested: cropModel.moveToCenter()
                onTranslateRequested: (delta) => internal.translate(delta.x, delta.y)
                onEdgeResizeRequested: (delta, edge) => internal.applyEdgeResize(delta, edge)
                onVertexResizeRequested: (delta, vertex) => internal.applyVertexResize(delta, vertex)
            }
        }

        RowLayout {
            Layout.fillWidth: false
            Layout.alignment: Qt.AlignRight
            spacing: 8

            Button {
                objectName: "cancelButton"
                Layout.preferredHeight: 36
                text: qsTr("Cancel")
                onClicked: root.rejected()
            }

            Button {
                objectName: "saveButton"
                Layout.preferredHeight: 36
                highlighted: true
                text: qsTr("Save")
                onClicked: internal.submitChanges()
            }
        }
    }

    ImageCropModel {
        id: cropModel

        objectName: "cropModel"
        aspectRatio: internal.cropAspect
        // Half of the largest crop of its shape at the least.
        minWidth: Math.min(1, internal.cropAspect) / 2
        minHeight: Math.min(1, 1 / internal.cropAspect) / 2
        left: internal.seedRect.x
        top: internal.seedRect.y
        right: internal.seedRect.x + internal.seedRect.width
        bottom: internal.seedRect.y + internal.seedRect.height
    }

    Shortcut {
        sequence: "Ctrl+="
        onActivated: internal.applyExpand(10)
    }
    Shortcut {
        sequence: "Ctrl+-"
        onActivated: internal.applyExpand(-10)
    }
    Shortcut {
        sequence: "Ctrl+Shift+="
        onActivated: internal.applyExpand(2)
    }
    Shortcut {
        sequence: "Ctrl+Shift+-"
        onActivated: internal.applyExpand(-2)
    }
    Shortcut {
        sequence: "Ctrl+0"
        onActivated: cropModel.reset()
    }
    Shortcut {
        sequence: "Ctrl+C"
        onActivated: cropModel.moveToCenter()
    }
    Shortcut {
        sequence: "Left"
        onActivated: internal.translate(-5, 0)
    }
    Shortcut {
        sequence: "Right"
        onActivated: internal.translate(5, 0)
    }
    Shortcut {
        sequence: "Up"
        onActivated: internal.translate(0, -5)
    }
    Shortcut {
        sequence: "Down"
        onActivated: internal.translate(0, 5)
    }
    Shortcut {
        sequence: "Shift+Left"
        onActivated: internal.translate(-1, 0)
    }
    Shortcut {
        sequence: "Shift+Right"
        onActivated: internal.translate(1, 0)
    }
    Shortcut {
        sequence: "Shift+Up"
        onActivated: internal.translate(0, -1)
    }
    Shortcut {
        sequence: "Shift+Down"
        onActivated: internal.translate(0, 1)
    }
    Shortcut {
        sequences: ["Enter", "Return"]
        onActivated: internal.submitChanges()
    }

    QtObject {
        id: internal

        readonly property int imageWidth: root.imageSize.width
        readonly property int imageHeight: root.imageSize.height
        // Without a positive area the pixel conversions have no result:
        // nothing changes the crop then.
        readonly property bool hasArea: imageWidth > 0 && imageHeight > 0
        readonly property color dimColor: Qt.rgba(Palettes.neutral900.r, Palettes.neutral900.g,
                                                  Palettes.neutral900.b, 0.5)
        readonly property string pictureSource: String(root.imageUrl) === ""
            ? "" : "image://cappedpicture/" + encodeURIComponent(String(root.imageUrl))

        // Where the picture shows in the area, its shape kept; the whole area
        // while there is no picture.
        readonly property rect pictureRect: {
            if (!hasArea || picture.status !== Image.Ready || picture.implicitWidth <= 0
                    || picture.implicitHeight <= 0)
                return Qt.rect(0, 0, imageWidth, imageHeight)
            const aspect = picture.implicitWidth / picture.implicitHeight
            const width = Math.min(imageWidth, imageHeight * aspect)
            const height = width / aspect
            return Qt.rect((imageWidth - width) / 2, (imageHeight - height) / 2, width, height)
        }
        // The crop's width over its height relative to the picture that
        // gives it the area's shape on screen.
        readonly property real cropAspect: hasArea ? ratio() * pictureRect.height / pictureRect.width : 1
        // The given crop as a device shows it: its middle part of the area's shape.
        readonly property rect seedRect: {
            const crop = root.cropRect
            let width = crop.width
            let height = crop.height
            if (width > height * cropAspect)
                width = height * cropAspect
            else
                height = width / cropAspect
            return Qt.rect(crop.x + (crop.width - width) / 2, crop.y + (crop.height - height) / 2, width, height)
        }

        function submitChanges() {
            root.submitted(cropModel.toRect())
        }

        // Pixels across and down as changes of the crop's relative width: the
        // frame keeps the area's shape, so a pixel down is ratio() across.
        function widthFromX(x: int): real {
            return x / pictureRect.width
        }

        function widthFromY(y: int): real {
            return y * ratio() / pictureRect.width
        }

        function relativeDelta(delta: point, minDelta: point): point {
            return Qt.point(Math.abs(delta.x) >= minDelta.x ? widthFromX(delta.x) : 0,
                            Math.abs(delta.y) >= minDelta.y ? widthFromY(delta.y) : 0)
        }

        function ratio(): real {
            return imageWidth > 0 && imageHeight > 0 ? imageWidth / imageHeight : 1
        }

        function translate(dx: int, dy: int) {
            if (!hasArea)
                return
            cropModel.translate(dx / pictureRect.width, dy / pictureRect.height)
        }

        // `delta` pixels on the frame's shorter side.
        function applyExpand(delta: int) {
            if (!hasArea)
                return
            const dx = widthFromX(delta)
            const dy = widthFromY(delta)
            const ds = Math.abs(dx) > Math.abs(dy) ? dx : dy
            cropModel.resize(ds, ImageCropModel.ExpandOrigin.Center)
        }

        function applyEdgeResize(delta: point, edge: int) {
            if (!hasArea)
                return
            const r = ratio()
            const d = relativeDelta(delta, Qt.point(2 * r, 2 / r))
            switch (edge) {
            case ImageCropFrame.Edge.Left:
                cropModel.resize(-d.x, ImageCropModel.ExpandOrigin.Right)
                break
            case ImageCropFrame.Edge.Right:
                cropModel.resize(d.x, ImageCropModel.ExpandOrigin.Left)
                break
            case ImageCropFrame.Edge.Top:
                cropModel.resize(-d.y, ImageCropModel.ExpandOrigin.Bottom)
                break
            case ImageCropFrame.Edge.Bottom:
                cropModel.resize(d.y, ImageCropModel.ExpandOrigin.Top)
                break
            }
        }

        function applyVertexResize(delta: point, vertex: int) {
            if (!hasArea)
                return
            const r = ratio()
            const d = relativeDelta(delta, Qt.point(1 * r, 1 / r))
            const useX = Math.abs(d.x) < Math.abs(d.y)
            switch (vertex) {
            case ImageCropFrame.Vertex.TopLeft:
                cropModel.resize(useX ? -d.x : -d.y, ImageCropModel.ExpandOrigin.BottomRight)
                break
            case ImageCropFrame.Vertex.TopRight:
                cropModel.resize(useX ? d.x : -d.y, ImageCropModel.ExpandOrigin.BottomLeft)
                break
            case ImageCropFrame.Vertex.BottomLeft:
                cropModel.resize(useX ? -d.x : d.y, ImageCropModel.ExpandOrigin.TopRight)
                break
            case ImageCropFrame.Vertex.BottomRight:
                cropModel.resize(useX ? d.x : d.y, ImageCropModel.ExpandOrigin.TopLeft)
                break
            }
        }

        function handleWheelEvent(event) {
            if (!(event.modifiers & Qt.ControlModifier))
                return
            const d = event.angleDelta.y
            if (Math.abs(d) >= 120)
                applyExpand(Math.trunc(d / 120 * 5))
            else
                applyExpand(-d)
        }
    }
}
