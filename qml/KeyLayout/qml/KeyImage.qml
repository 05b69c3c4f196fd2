import QtQuick

// The linter of Qt 6.4 takes delegates and inline components for scopes of
// their own (missing the document's ids, which Qt Quick resolves) and does
// not know the models' C++ property types.
// qmllint disable unqualified type

// A numpad key's picture: the user's crop of it, inset from the key's edge
// with rounded corners, decoded at a power-of-two size through the capped
// picture reader. The crop is cut out with its corners once on the CPU, so
// that a key needs no layer or mask and draws alike with any scene graph.
Item {
    id: root

    required property url imageUrl
    required property rect imageCropRect
    required property real imageScaleFactor

    Image {
        objectName: "keyPicture"
        x: internal.inset
        y: internal.inset
        width: internal.innerSize.width
        height: internal.innerSize.height
        source: internal.pictureSource
        sourceSize.width: Math.round(internal.sourceSize.width)
        sourceSize.height: Math.round(internal.sourceSize.height)
        antialiasing: true
        smooth: true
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
        // The proportions of the area the whole picture fills, so that its
        // crop fills the inset, and the corners' radius as a share of the
        // inset's width. Both stay while the keys are scaled (to the digits
        // kept), so that only a new decode size decodes again.
        readonly property real areaAspect: (innerSize.width / crop.width) / (innerSize.height / crop.height)
        readonly property real cornerShare: 4.5 * root.imageScaleFactor / innerSize.width
        readonly property string pictureSource: String(root.imageUrl) === "" || !isFinite(areaAspect)
                                                || !(areaAspect > 0) || !isFinite(cornerShare) ? ""
            : "image://keypicture/" + areaAspect.toFixed(4) + "/"
              + [crop.x, crop.y, crop.width, crop.height].join(",") + "/" + cornerShare.toFixed(4) + "/"
              + encodeURIComponent(String(root.imageUrl))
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
