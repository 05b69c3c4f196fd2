import QtQuick
import QtQuick.Controls
import Nv.KeyLayout 1.0
import Nv.Style 1.0
import Nv.SvgUtils 1.0
import Nv.QmlUtils 1.0

// The linter of Qt 6.4 takes delegates and inline components for scopes of
// their own (missing the document's ids, which Qt Quick resolves) and does
// not know the models' C++ property types.
// qmllint disable unqualified type

// One key over the device picture: its outline filled and bordered by what it
// is bound to and whether it is selected or under the pointer, the binding's
// text, icon or picture on it, and its hint. Mouse-only, like the picture.
Item {
    id: root

    required property var model
    required property int index
    required property int keyId
    required property var keyContent
    required property int keyContentType
    required property bool keyContentVisible
    required property string keyName
    required property rect imageCropRect
    required property string hintText
    required property SvgPainterHelper svgHelper

    property bool isSelected: false
    property alias xScale: tile.xScale
    property alias yScale: tile.yScale
    property real xOffset: 0
    property real yOffset: 0
    // The tile's outline antialiased by a layer of its own; off where the
    // view draws all its keys in one such layer.
    property alias ownLayer: tile.ownLayer

    signal clicked()

    x: internal.boundingRect.x * xScale + xOffset
    y: internal.boundingRect.y * yScale + yOffset
    width: internal.boundingRect.width * xScale
    height: internal.boundingRect.height * yScale

    QtObject {
        id: internal

        readonly property rect boundingRect: root.svgHelper ? root.svgHelper.boundingRect : Qt.rect(0, 0, 0, 0)
        readonly property bool keyInteractable: root.keyContentType !== KeyLayoutModel.Disabled
                                                && root.keyContentType !== KeyLayoutModel.PreSelected
        readonly property bool keyHovered: keyInteractable && tile.hovered
        readonly property real shortSide: Math.min(tile.width, tile.height)
        readonly property real contentScaleFactor: shortSide > 0 ? shortSide / 20 : 1
        readonly property real imageScaleFactor: shortSide > 0 ? shortSide / 24 : 1

        readonly property color keyColor: {
            if (keyHovered)
                return ColorUtils.transparent(Palettes.neutral00, 0.3)
            switch (root.keyContentType) {
            case KeyLayoutModel.None:
                return root.isSelected ? ColorUtils.transparent(Palettes.accent500, 0.3) : "transparent"
            case KeyLayoutModel.Icon:
            case KeyLayoutModel.Text:
                if (root.keyContentVisible)
                    return Palettes.neutral800
                return root.isSelected ? ColorUtils.transparent(Palettes.accent500, 0.3) : "transparent"
            case KeyLayoutModel.Image:
                return "transparent"
            case KeyLayoutModel.Disabled:
                return ColorUtils.transparent(Palettes.neutral800, 0.7)
            case KeyLayoutModel.PreSelected:
                return ColorUtils.transparent(Palettes.neutral800, 0.3)
            }
            console.assert(false, "Unhandled content type.")
            return "transparent"
        }

        readonly property color keyBorderColor: {
            if (root.isSelected)
                return Palettes.accent500
            switch (root.keyContentType) {
            case KeyLayoutModel.None:
            case KeyLayoutModel.Disabled:
            case KeyLayoutModel.Icon:
            case KeyLayoutModel.Image:
            case KeyLayoutModel.Text:
                return "transparent"
            case KeyLayoutModel.PreSelected:
                return Palettes.accent500
            }
            console.assert(false, "Unhandled content type.")
            return "transparent"
        }

        function textFont(text: string): font {
            if (text.length <= 1)
                return Fonts.getBodyFont(12, 1)
            if (text.length === 2)
                return Fonts.getBodyFont(10, 1)
            if (text.length === 3)
                return Fonts.getBodyFont(8, 1)
            return Fonts.getBodyFont(6, 1)
        }
    }

    Loader {
        objectName: "imageLoader"
        anchors.fill: parent
        active: root.keyContentType === KeyLayoutModel.Image
        visible: active

        sourceComponent: KeyImage {
            imageUrl: root.keyContent ?? ""
            imageCropRect: root.imageCropRect
            imageScaleFactor: internal.imageScaleFactor
        }
    }

    SvgShapePainter {
        id: tile

        objectName: "tile"
        anchors.fill: parent
        svgHelper: root.svgHelper
        fillColor: internal.keyColor
        strokeWidth: 1.5
        strokeColor: internal.keyBorderColor
        hoverEnabled: root.enabled

        onClicked: {
            if (internal.keyInteractable)
                root.clicked()
        }
    }

    ToolTip {
        text: root.hintText
        visible: text.length > 0 && tile.hovered
    }

    Loader {
        objectName: "textLoader"
        anchors.fill: parent
        active: root.keyContentType === KeyLayoutModel.Text && root.keyContentVisible
        asynchronous: true
        visible: active && !internal.keyHovered

        sourceComponent: Text {
            text: root.keyContent ?? ""
            font: internal.textFont(text)
            color: Palettes.neutral100
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            scale: internal.contentScaleFactor
        }
    }

    SvgIconImage {
        objectName: "icon"
        visible: root.keyContentType === KeyLayoutModel.Icon && root.keyContentVisible && !internal.keyHovered
        x: (root.width - width) / 2
        y: (root.height - height) / 2
        smoothImage: true
        color: Palettes.neutral100
        source: root.keyContent ?? ""
        sourceSize: Qt.size(16 * internal.contentScaleFactor, 16 * internal.contentScaleFactor)
    }
}
