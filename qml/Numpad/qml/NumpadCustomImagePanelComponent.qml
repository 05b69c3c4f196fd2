import QtQuick
import Nv.Components 1.0
import Nv.Numpad 1.0

// The user's imported pictures, with the import cell and remove buttons.
NumpadBasePanelComponent {
    id: root

    implicitWidth: 324
    implicitHeight: grid.implicitHeight

    // The edit model comes as a plain object: its kinds share no QML name.
    // qmllint disable type
    AssetsGridView {
        id: grid

        objectName: "assetsGrid"
        anchors.fill: parent
        model: root.imageEditModel ? root.imageEditModel.assetsModel : null
        currentAssetUrl: root.imageEditModel ? root.imageEditModel.imageUrl : ""
        isStatic: false
        onAssetSelected: (assetUrl) => {
            if (root.imageEditModel)
                root.imageEditModel.imageUrl = assetUrl
        }
    }
    // qmllint enable type
}
