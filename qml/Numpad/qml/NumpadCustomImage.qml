import QtQuick
import Nv.Components 1.0

// An imported picture, cut to its crop.
Item {
    id: root

    required property QtObject model

    implicitWidth: 36
    implicitHeight: 36

    // qmllint disable type
    CroppedImage {
        anchors.fill: parent
        imageSource: root.model ? root.model.imageUrl : ""
        imageCropRect: root.model ? root.model.imageCropRect : Qt.rect(0, 0, 1, 1)
    }
    // qmllint enable type
}
