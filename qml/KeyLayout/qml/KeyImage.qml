import QtQuick

// The linter of Qt 6.4 takes delegates and inline components for scopes of
// their own (missing the document's ids, which Qt Quick resolves) and does
// not know the models' C++ property types.
// qmllint disable unqualified type

// A numpad key's picture: the user's crop of it, inset from the key's edge
// with rounded corners, decoded at a power-of-two size through the capped
// picture reader.
Item {
    id: root

    required property url imageUrl
    required property rect imageCropRect
    required property real imageScaleFactor

    Item {
        id: mask

        anchors.fill: parent
        visible: false
        layer.enabled: true
        layer.smooth: true

        Rectangle {
            anchors.fill: parent
            anchors.margins: 2 * root.imageScaleFactor
            antialiasing: true
            color: "black"
            border.color: "black"
            border.width: 1
            radius: 4.5 * root.imageScaleFactor
        }
    }

    Item {
        id: content

        anchors.fill: parent
        layer.enabled: true
        layer.smooth: true
        layer.effect: ShaderEffect {
            property var maskSource: mask

            fragmentShader: "qrc:/shaders/opacity-mask.frag.qsb"
        }

        // The whole picture at the size its crop fills the inset with, moved
        // so that the crop lies on the inset; the layer cuts the rest.
        Image {
            id: image

            objectName: "keyPicture"
            x: internal.inset - internal.crop.x * width
            y: internal.inset - internal.crop.y * height
            width: internal.innerSize.width / internal.crop.width
            height: internal.innerSize.height / internal.crop.height
            source: String(root.imageUrl) === "" ? ""
                    : "image://cappedpicture/" + encodeURIComponent(String(root.imageUrl))
            sourceSize.width: Math.round(internal.sourceSize.width)
            sourceSize.height: Math.round(internal.sourceSize.height)
            fillMode: Image.PreserveAspectCrop
            antialiasing: true
            smooth: true
        }
    }

    QtObject {
        id: internal

        objectName: "internal"
        // The picture reader's limit.
        readonly property int maxSide: 4096
        // A crop narrower than 1/64 of the picture counts as 1/64.
        readonly property real minCrop: 1 / 64
        readonly property real inset: 2 * root.imageScaleFactor
        readonly property size innerSize: Qt.size(Math.max(0, root.width - 2 * inset),
                                                   Math.max(0, root.height - 2 * inset))
        readonly property rect crop: Qt.rect(root.imageCropRect.x, root.imageCropRect.y,
                                             Math.max(minCrop, root.imageCropRect.width),
                                             Math.max(minCrop, root.imageCropRect.height))
        readonly property real ratio: Screen.devicePixelRatio
        readonly property size sourceSize: Qt.size(
            Math.min(maxSide, roundPow2(innerSize.width / crop.width) * ratio),
            Math.min(maxSide, roundPow2(innerSize.height / crop.height) * ratio))
        readonly property rect sourceClipRect: Qt.rect(crop.x * sourceSize.width, crop.y * sourceSize.height,
                                                       crop.width * sourceSize.width, crop.height * sourceSize.height)

        function roundPow2(v: real): int {
            let x = (Math.round(v) - 1) | 0
            x |= x >> 1
            x |= x >> 2
            x |= x >> 4
            x |= x >> 8
            x |= x >> 16
            return (x + 1) | 0
        }
    }
}
