import QtQuick

// The part of an image that a normalised crop rectangle selects, filling the
// item, decoded at the primary screen's resolution so that the part shown
// needs no further scaling. A crop of another shape than the item shows its
// middle, as the devices do; a crop without area shows nothing.
Item {
    id: root

    required property url imageSource
    required property rect imageCropRect

    implicitWidth: 36
    implicitHeight: 36
    clip: true

    // The whole picture, placed so that the crop covers the item: it is
    // decoded to cover the crop's size (sourceSize), which is the picture's
    // shown size in device pixels whatever its shape.
    Image {
        id: picture

        x: internal.pictureRect.x
        y: internal.pictureRect.y
        width: internal.pictureRect.width
        height: internal.pictureRect.height
        visible: internal.hasArea
        source: internal.hasArea && String(root.imageSource) !== ""
                ? "image://cappedpicture/" + encodeURIComponent(String(root.imageSource)) : ""
        sourceSize.width: Math.round(internal.sourceSize.width)
        sourceSize.height: Math.round(internal.sourceSize.height)
        fillMode: Image.PreserveAspectCrop
        // Read as the other views read a stored picture (its store's folder,
        // never blocking) and turned upright, as the device gets it.
        smooth: false
        mipmap: false
    }

    QtObject {
        id: internal

        readonly property rect cropRect: root.imageCropRect
        // This object belongs to no window: the ratio is the primary screen's.
        readonly property real pixelRatio: Screen.devicePixelRatio
        // The crop divides the size; one without width or height would make
        // it infinite.
        readonly property bool hasArea: cropRect.width > 0 && cropRect.height > 0
        readonly property size sourceSize: hasArea
                                           ? Qt.size(root.width / cropRect.width * pixelRatio,
                                                     root.height / cropRect.height * pixelRatio)
                                           : Qt.size(0, 0)
        // Width over height of the picture as decoded; of the crop's size
        // until it is.
        readonly property real pictureAspect: {
            if (picture.implicitWidth > 0 && picture.implicitHeight > 0)
                return picture.implicitWidth / picture.implicitHeight
            return sourceSize.height > 0 ? sourceSize.width / sourceSize.height : 1
        }
        // The picture's place in the item: its crop covers the item, the
        // crop's middle on the item's.
        readonly property rect pictureRect: {
            if (!hasArea)
                return Qt.rect(0, 0, 0, 0)
            const width = Math.max(root.width / cropRect.width, root.height / cropRect.height * pictureAspect)
            const height = width / pictureAspect
            return Qt.rect(root.width / 2 - (cropRect.x + cropRect.width / 2) * width,
                           root.height / 2 - (cropRect.y + cropRect.height / 2) * height, width, height)
        }
    }
}
