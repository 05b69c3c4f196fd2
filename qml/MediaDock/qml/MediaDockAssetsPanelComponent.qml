import QtQuick
import Nv.Components 1.0
import Nv.MediaDock 1.0

// The grid of the dock's pictures with import and removal; a chosen cell
// becomes the edited picture.
Item {
    id: root

    required property MediaDockImageEditModel imageEditModel

    implicitWidth: 324
    implicitHeight: grid.implicitHeight

    AssetsGridView {
        id: grid

        objectName: "assetsGrid"
        anchors.fill: parent
        model: root.imageEditModel.assetsModel
        currentAssetUrl: root.imageEditModel.imageUrl
        isStatic: false
        onAssetSelected: assetUrl => root.imageEditModel.imageUrl = assetUrl
    }
}
