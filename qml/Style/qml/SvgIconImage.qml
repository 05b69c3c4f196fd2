import QtQuick

// An SVG icon painted in one colour: the colour's alpha is how far the
// drawing's own colours move towards it. While hidden it holds no image,
// layer or effect. Where the scene graph runs no shaders (the software one),
// the tinted picture is made on the CPU instead (TintedIconProvider).
Item {
    id: root

    required property url source
    required property color color
    required property size sourceSize
    property bool smoothImage: false

    implicitWidth: sourceSize.width
    implicitHeight: sourceSize.height

    Loader {
        anchors.fill: parent
        active: root.visible
        sourceComponent: root.GraphicsInfo.api === GraphicsInfo.Software ? tintedImageComponent : imageComponent
    }

    // The linter of Qt 6.4 takes a Component for a scope of its own and misses
    // the document's ids, which Qt Quick resolves here.
    // qmllint disable unqualified
    Component {
        id: imageComponent

        Image {
            // Rasterised at the size shown; Qt Quick adds the pixel ratio.
            width: root.width
            height: root.height
            sourceSize: Qt.size(root.width, root.height)
            source: root.source
            layer.enabled: true
            layer.smooth: root.smoothImage
            layer.effect: colorizeComponent
        }
    }

    Component {
        id: tintedImageComponent

        Image {
            width: root.width
            height: root.height
            sourceSize: Qt.size(root.width, root.height)
            // No icon asks the provider for nothing.
            source: String(root.source).length === 0
                    ? ""
                    : "image://tintedicon/" + encodeURIComponent(String(root.color)) + "/"
                      + encodeURIComponent(String(root.source))
            smooth: root.smoothImage
        }
    }

    Component {
        id: colorizeComponent

        ShaderEffect {
            property color color: root.color

            fragmentShader: "qrc:/shaders/colorize.frag.qsb"
        }
    }
    // qmllint enable unqualified
}
