import QtQuick

// An SVG icon painted in one colour: the colour's alpha is how far the
// drawing's own colours move towards it. While hidden it holds no image,
// layer or effect.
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
        sourceComponent: Image {
            // Rasterised at the size shown; Qt Quick adds the pixel ratio.
            width: root.width
            height: root.height
            sourceSize: Qt.size(root.width, root.height)
            source: root.source
            layer.enabled: true
            layer.smooth: root.smoothImage
            layer.effect: ShaderEffect {
                property color color: root.color

                fragmentShader: "qrc:/shaders/colorize.frag.qsb"
            }
        }
    }
}
