import QtQuick
import Nv.Components 1.0
import Nv.MediaDock 1.0

// The idle image's popup: the panel to choose, crop and apply a picture.
// Applying leaves it open.
AnchoredPopup {
    id: root

    required property MediaDockSettingsModel model

    title: qsTr("Image settings")
    titleHint: qsTr("Minimum image size for the device screen is %1. "
                    + "To avoid artifacts, we recommend using higher resolution images.").arg("320x240")

    // qmllint disable unqualified
    contentComponent: Component {
        MediaDockAssetsPanel {
            objectName: "mediaDockAssetsPanel"
            model: root.model
            onSubmitRequested: root.model.imageEditModel.submit()
        }
    }
    // qmllint enable unqualified
}
