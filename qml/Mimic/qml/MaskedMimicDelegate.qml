import QtQuick

// The linter of Qt 6.4 takes delegates and inline components for scopes of
// their own (missing the document's ids, which Qt Quick resolves) and does
// not know the models' C++ property types.
// qmllint disable unqualified type

// A mask image painted as a whole in one colour, its aspect kept. Tinted by
// the colorize shader; where the scene graph runs no shaders (the software
// one) the tinted picture is made on the CPU.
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
    }

    Image {
        id: maskImage

        objectName: "maskImage"
        anchors.fill: parent
        source: internal.software
                ? "image://tintedicon/" + encodeURIComponent(String(internal.tint)) + "/"
                  + encodeURIComponent(String(root.source))
                : root.source
        fillMode: Image.PreserveAspectFit
        // Drawn at the size shown; Qt Quick adds the pixel ratio.
        sourceSize: Qt.size(Math.ceil(width), Math.ceil(height))
        layer.enabled: !internal.software
        layer.effect: ShaderEffect {
            property color color: internal.tint

            fragmentShader: "qrc:/shaders/colorize.frag.qsb"
        }
    }
}
