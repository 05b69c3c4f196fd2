import QtQuick

// The part of an image that a normalised crop rectangle selects, filling the
// item, decoded at the primary screen's resolution so that the part shown
// needs no further scaling. A crop without area shows nothing.
Item {
    id: root

    required property url imageSource
    required property rect imageCropRect

    implicitWidth: 36
    implicitHeight: 36

    Image {
        anchors.fill: parent
        visible: internal.hasArea
        source: internal.hasArea ? root.imageSource : ""
        sourceSize.width: Math.round(internal.sourceSize.width)
        sourceSize.height: Math.round(internal.sourceSize.height)
        sourceClipRect: internal.sourceClipRect
        fillMode: Image.PreserveAspectCrop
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
        readonly property rect sourceClipRect: Qt.rect(cropRect.x * sourceSize.width, cropRect.y * sourceSize.height,
                                                       cropRect.width * sourceSize.width,
                                                       cropRect.height * sourceSize.height)
    }
}
