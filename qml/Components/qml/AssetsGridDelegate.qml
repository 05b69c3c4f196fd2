import QtQuick
import Nv.Components 1.0
import Nv.Style 1.0

// One tile of the assets grid: the asset's preview cropped to a square, a
// white frame while it is the current one, a shade on hover and, for assets
// the user may delete, a close button in the corner. It only asks; the grid
// decides.
Item {
    id: root

    required property int index
    required property var model
    required property url assetUrl
    required property url previewUrl
    required property bool isRemovable
    required property bool isSelected

    signal selectRequested()
    signal removeRequested()

    implicitWidth: internal.defaultSize.width
    implicitHeight: internal.defaultSize.height

    Image {
        id: assetImage

        anchors.fill: parent
        // Through its store's folder, as every view reads a stored picture.
        source: String(root.previewUrl) === "" ? "" : "image://cappedpicture/" + encodeURIComponent(String(root.previewUrl))
        sourceSize.width: Math.trunc(internal.defaultSize.width * Screen.devicePixelRatio)
        sourceSize.height: Math.trunc(internal.defaultSize.height * Screen.devicePixelRatio)
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        cache: true
        smooth: false
        mipmap: true
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: -2
        color: "transparent"
        border.color: root.isSelected ? Palettes.neutral00 : Palettes.neutral700

        Behavior on border.color {
            ColorAnimation { duration: 100 }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Palettes.neutral900
        opacity: internal.hovered && !root.isSelected ? 0.5 : 0

        Behavior on opacity {
            OpacityAnimator { duration: 100 }
        }
    }

    Loader {
        id: removeButtonLoader

        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: -2
        anchors.rightMargin: -2
        active: root.isRemovable
        sourceComponent: removeButtonComponent
    }

    // The linter of Qt 6.4 takes a Component for a scope of its own and misses
    // the document's ids, which Qt Quick resolves here.
    // qmllint disable unqualified
    Component {
        id: removeButtonComponent

        IconButton {
            icon.width: 12
            icon.height: 12
            icon.source: Assets.icon("other", "close-small.svg")
            background: Rectangle {
                color: Palettes.neutral900
            }
            // Only faded out: it still takes a press while invisible.
            opacity: internal.hovered ? 1 : 0
            onClicked: root.removeRequested()
            onHoveredChanged: internal.removeButtonHovered = hovered

            Behavior on opacity {
                OpacityAnimator { duration: 100 }
            }
        }
    }
    // qmllint enable unqualified

    HoverHandler {
        id: hoverHandler

        acceptedDevices: PointerDevice.Mouse
    }

    TapHandler {
        acceptedDevices: PointerDevice.Mouse
        gesturePolicy: TapHandler.WithinBounds
        onTapped: root.selectRequested()
    }

    QtObject {
        id: internal

        readonly property size defaultSize: Qt.size(36, 36)
        // The button overhangs the tile, where the tile's own handler no
        // longer reports a hover.
        property bool removeButtonHovered: false
        readonly property bool hovered: hoverHandler.hovered || (removeButtonLoader.active && removeButtonHovered)
    }
}
