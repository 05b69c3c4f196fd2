import QtQuick
import Nv.Components 1.0
import Nv.MediaDock 1.0

// The stored idle image as a button; a click opens the image popup beside
// it unless the device is still taking the image. Closing the popup, by any
// means, drops what was chosen without "Apply".
Item {
    id: root

    required property MediaDockSettingsModel model

    function openPopup() {
        popupLoader.active = true
    }

    implicitWidth: 232
    implicitHeight: 174

    ImageSelector {
        objectName: "imageSelectorButton"
        anchors.fill: parent
        checked: popupLoader.active
        isBusy: root.model.isImageBusy
        busyIndicatorSize: Qt.size(56, 56)
        hintText: root.model.isImageBusy ? qsTr("Please wait, the image is loading on the device") : ""
        // The linter of Qt 6.4 misses the document's ids inside a component.
        // qmllint disable unqualified
        imageComponent: CroppedImage {
            objectName: "storedImage"
            imageSource: root.model.imageModel.imageUrl
            imageCropRect: root.model.imageModel.imageCropRect
        }
        // qmllint enable unqualified

        onClicked: {
            if (!root.model.isImageBusy)
                root.openPopup()
        }
    }

    // The linter of Qt 6.4 misses the document's ids inside a component.
    // qmllint disable unqualified
    Loader {
        id: popupLoader

        objectName: "popupLoader"
        active: false

        sourceComponent: MediaDockAssetsPopup {
            objectName: "mediaDockAssetsPopup"
            parent: root
            preferredY: -4
            model: root.model
            focus: true

            Component.onCompleted: open()

            onClosed: {
                popupLoader.active = false
                root.model.resetImageEditModel()
            }
        }
    }
    // qmllint enable unqualified
}
