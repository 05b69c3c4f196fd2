import QtQuick
import QtQuick.Controls
import Nv.Components 1.0
import Nv.Numpad 1.0

// The selected key's picture; a click opens its image popup beside it. The
// popup exists only while open, and closing it drops what was not applied.
AbstractButton {
    id: root

    required property NumpadModel model

    implicitWidth: 36
    implicitHeight: 36

    function openPopup() {
        if (!popupLoader.active)
            popupLoader.active = true
    }

    // The linter of Qt 6.4 misses the document's ids inside a component.
    // qmllint disable unqualified type
    ImageSelector {
        objectName: "imageSelector"
        anchors.fill: parent
        checked: popupLoader.active
        imageComponent: NumpadImage {
            imageModel: root.model ? root.model.imageModel : null
        }
        onClicked: () => root.openPopup()
    }

    Loader {
        id: popupLoader

        active: false
        sourceComponent: NumpadAssetsPopup {
            objectName: "numpadAssetsPopup"
            parent: root
            preferredY: -4
            model: root.model
            focus: true
            onClosed: () => {
                popupLoader.active = false
                if (root.model)
                    root.model.resetImageEditModel()
            }
        }
        onLoaded: () => popupLoader.item.open()
    }
    // qmllint enable unqualified type
}
