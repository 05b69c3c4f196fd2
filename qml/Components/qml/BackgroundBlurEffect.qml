import QtQuick

// A blurred, slightly brightened copy of `sourceItem` over this item's area.
// While the copy is fully opaque and shown, the source itself is not drawn,
// so that it is seen only through the copy. A Gaussian blur of radius
// blurMax × blur in two passes, brightness added in the second. Where the
// scene graph runs no shaders (the software one), the source stays drawn and
// is dimmed instead.
Item {
    id: root

    property Item sourceItem: null

    property bool blurEnabled: true
    property real blurMax: 32
    property real blur: 0.75
    property real brightness: 0.02
    // The output covers exactly this item; no room is added for the spread.
    property bool autoPaddingEnabled: false
    // How dark the backdrop turns where it cannot be blurred.
    property real dimming: 0.4

    property Item source: ShaderEffectSource {
        sourceItem: internal.shaders ? root.sourceItem : null
        hideSource: root.visible && root.opacity === 1
    }

    ShaderEffect {
        id: horizontalPass

        readonly property Item source: root.source
        readonly property vector2d texelStep: Qt.vector2d(1 / Math.max(1, width), 0)
        readonly property real radius: internal.radius
        readonly property real brightness: 0

        width: root.width
        height: root.height
        visible: false
        fragmentShader: "qrc:/shaders/gaussian-blur.frag.qsb"
    }

    ShaderEffectSource {
        id: horizontalTexture

        width: root.width
        height: root.height
        visible: false
        sourceItem: internal.shaders ? horizontalPass : null
    }

    ShaderEffect {
        readonly property Item source: horizontalTexture
        readonly property vector2d texelStep: Qt.vector2d(0, 1 / Math.max(1, height))
        readonly property real radius: internal.radius
        readonly property real brightness: root.brightness

        anchors.fill: parent
        visible: internal.shaders && root.sourceItem !== null
        fragmentShader: "qrc:/shaders/gaussian-blur.frag.qsb"
    }

    Rectangle {
        objectName: "dimmedBackdrop"
        anchors.fill: parent
        visible: !internal.shaders && root.sourceItem !== null
        color: "black"
        opacity: root.dimming
    }

    QtObject {
        id: internal

        readonly property real radius: root.blurEnabled ? Math.max(0, root.blurMax * root.blur) : 0
        readonly property bool shaders: root.GraphicsInfo.api !== GraphicsInfo.Software
    }
}
