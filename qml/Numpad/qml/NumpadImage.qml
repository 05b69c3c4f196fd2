import QtQuick
import Nv.Style 1.0

// A dark square with the picture of an image or edit model on it, drawn by
// the view the model names.
Item {
    id: root

    required property QtObject imageModel

    implicitWidth: 36
    implicitHeight: 36

    onImageModelChanged: internal.load()
    Component.onCompleted: internal.load()

    QtObject {
        id: internal

        function load() {
            // qmllint disable type
            if (root.imageModel)
                viewLoader.setSource(root.imageModel.imageComponentUrl, { "model": root.imageModel })
            // qmllint enable type
            viewLoader.active = root.imageModel !== null
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Palettes.neutral800
    }

    Loader {
        id: viewLoader

        objectName: "viewLoader"
        anchors.fill: parent
        active: false
    }
}
