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

    // The copy of the source; null while the effect is hidden and where the
    // backdrop is only dimmed. The linter knows the loaded item only as an
    // object.
    // qmllint disable type
    readonly property Item source: internal.shaders && passes.item ? passes.item.source : null
    // qmllint enable type

    // Made while shown only: its two full-size layers would otherwise be
    // kept and drawn again with every change of the source.
    Loader {
        id: passes

        anchors.fill: parent
        active: root.visible && root.sourceItem !== null
        sourceComponent: internal.shaders ? blurComponent : dimmedComponent
    }

    // The linter of Qt 6.4 takes a Component for a scope of its own and misses
    // the document's ids, which Qt Quick resolves here.
    // qmllint disable unqualified
    Component {
        id: blurComponent

        Item {
            readonly property Item source: sourceCopy

            ShaderEffectSource {
                id: sourceCopy

                visible: false
                sourceItem: root.sourceItem
                textureSize: root.sourceItem ? internal.layerSize(root.sourceItem.width, root.sourceItem.height)
                                             : Qt.size(0, 0)
                hideSource: root.visible && root.opacity === 1
            }

            ShaderEffect {
                id: horizontalPass

                readonly property Item source: sourceCopy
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
                sourceItem: horizontalPass
                textureSize: internal.layerSize(root.width, root.height)
            }

            ShaderEffect {
                readonly property Item source: horizontalTexture
                readonly property vector2d texelStep: Qt.vector2d(0, 1 / Math.max(1, height))
                readonly property real radius: internal.radius
                readonly property real brightness: root.brightness

                width: root.width
                height: root.height
                fragmentShader: "qrc:/shaders/gaussian-blur.frag.qsb"
            }
        }
    }

    Component {
        id: dimmedComponent

        Rectangle {
            objectName: "dimmedBackdrop"
            color: "black"
            opacity: root.dimming
        }
    }
    // qmllint enable unqualified

    QtObject {
        id: internal

        readonly property real radius: root.blurEnabled ? Math.max(0, root.blurMax * root.blur) : 0
        readonly property bool shaders: root.GraphicsInfo.api !== GraphicsInfo.Software
        // The blurred passes are drawn at half the pixels: under a blur that
        // wide the difference does not show, and each of them costs a quarter
        // of the memory. A sharp copy keeps every pixel.
        readonly property real layerScale: (radius > 0 ? 0.5 : 1) * root.Screen.devicePixelRatio

        function layerSize(width, height) {
            return Qt.size(Math.max(1, Math.ceil(width * layerScale)), Math.max(1, Math.ceil(height * layerScale)))
        }
    }
}
