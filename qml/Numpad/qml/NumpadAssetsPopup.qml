import QtQuick
import Nv.Components 1.0
import Nv.Numpad 1.0

// The image popup of a numpad key. Applying keeps it open.
AnchoredPopup {
    id: root

    required property NumpadModel model

    title: qsTr("Image settings")
    titleHint: qsTr("Minimum image size for the device screen is %1. To avoid artifacts, we recommend using higher resolution images.").arg("120x120")
    // The linter of Qt 6.4 misses the document's ids inside a component.
    // qmllint disable unqualified
    contentComponent: NumpadAssetsPanel {
        model: root.model
        onSubmitRequested: () => {
            if (root.model && root.model.imageEditModel)
                root.model.imageEditModel.submit()
        }
    }
    // qmllint enable unqualified
}
