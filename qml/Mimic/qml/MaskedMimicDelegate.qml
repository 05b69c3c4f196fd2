import QtQuick

// The linter of Qt 6.4 takes delegates and inline components for scopes of
// their own (missing the document's ids, which Qt Quick resolves) and does
// not know the models' C++ property types.
// qmllint disable unqualified type

// A mask image painted as a whole in one colour, its aspect kept. A shader
// tints the decoded picture itself, with no layer of its own; where the
// scene graph runs no shaders (the software one) the tinted picture is made
// on the CPU.
Item {
    id: root

    required property url source
    required property color color

    implicitWidth: maskImage.implicitWidth
    implicitHeight: maskImage.implicitHeight

    QtObject {
        id: internal

        // Fully tinted: the row's colour, opaque.
        readonly property color tint: Qt.rgba(root.color.r, root.color.g, root.color.b, 1)
        readonly property bool software: root.GraphicsInfo.api === GraphicsInfo.Software
        readonly property real ratio: root.Screen.devicePixelRatio
    }

    Image {
        id: maskImage

        objectName: "maskImage"
        anchors.fill: parent
        // With shaders only the tint's input.
        visible: internal.software
        source: internal.software
                ? "image://tintedicon/" + encodeURIComponent(String(internal.tint)) + "/"
                  + encodeURIComponent(String(root.source))
                : root.source
        fillMode: Image.PreserveAspectFit
        // Drawn at the size shown; Qt Quick adds the pixel ratio.
        sourceSize: Qt.size(Math.ceil(width), Math.ceil(height))
    }

    Loader {
        anchors.fill: parent
        active: !internal.software && maskImage.status === Image.Ready

        sourceComponent: ShaderEffect {
            readonly property Image source: maskImage
            readonly property color color: internal.tint
            readonly property size cells: Qt.size(Math.ceil(width * internal.ratio), Math.ceil(height * internal.ratio))
            // The picture centred at whole pixels, as the image places it.
            readonly property rect picture: width > 0 && height > 0
                ? Qt.rect(Math.trunc((width - maskImage.paintedWidth) / 2) / width,
                          Math.trunc((height - maskImage.paintedHeight) / 2) / height,
                          maskImage.paintedWidth / width, maskImage.paintedHeight / height)
                : Qt.rect(0, 0, 1, 1)

            fragmentShader: "qrc:/shaders/mask-tint.frag.qsb"
        }
    }
}
