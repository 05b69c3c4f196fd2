import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.MediaDock 1.0
import Nv.Style 1.0

// The popup's content: the edited picture (a click crops it), the grid of
// pictures and "Apply"; the crop editor replaces them while it is shown.
Pane {
    id: root

    required property MediaDockSettingsModel model

    signal submitRequested()

    padding: 0
    implicitWidth: 324
    implicitHeight: stack.currentItem ? stack.currentItem.implicitHeight : 0
    focus: true
    focusPolicy: Qt.StrongFocus

    background: Rectangle {
        color: Palettes.neutral700
    }

    StackView {
        id: stack

        anchors.fill: parent
        initialItem: firstPage
    }

    Component.onCompleted: {
        const editModel = root.model.imageEditModel
        if (editModel) {
            gridLoader.setSource(editModel.panelComponentUrl, { imageEditModel: editModel })
            gridLoader.active = true
        }
    }

    ColumnLayout {
        id: firstPage

        objectName: "firstPage"
        spacing: 16

        ImageSelector {
            objectName: "previewButton"
            Layout.preferredWidth: 93
            Layout.preferredHeight: 70
            Layout.alignment: Qt.AlignHCenter
            enabled: root.model.imageEditModel.isReady
            hoverEnabled: root.model.imageEditModel.isReady
            // The linter of Qt 6.4 misses the document's ids inside a component.
            // qmllint disable unqualified
            imageComponent: CroppedImage {
                objectName: "previewImage"
                imageSource: root.model.imageEditModel.imageUrl
                imageCropRect: root.model.imageEditModel.imageCropRect
            }
            // qmllint enable unqualified

            onClicked: stack.push(cropEditorComponent, {}, StackView.Immediate)
        }

        Loader {
            id: gridLoader

            objectName: "gridLoader"
            Layout.fillWidth: true
            Layout.preferredHeight: 128
            active: false
        }

        Button {
            objectName: "applyButton"
            Layout.preferredHeight: 36
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 8
            highlighted: true
            text: qsTr("Apply")
            enabled: root.model.imageEditModel.isReady && !root.model.isImageBusy
            onClicked: root.submitRequested()
        }
    }

    Component {
        // The linter of Qt 6.4 misses the document's ids inside a component.
        // qmllint disable unqualified
        id: cropEditorComponent

        ImageCropEditor {
            objectName: "cropEditor"
            imageUrl: root.model.imageEditModel.imageUrl
            cropRect: root.model.imageEditModel.imageCropRect
            imageSize: Qt.size(324, 243)

            onSubmitted: rect => {
                root.model.imageEditModel.imageCropRect = rect
                stack.pop(null, StackView.Immediate)
            }
            onRejected: stack.pop(null, StackView.Immediate)
        }
    }
        // qmllint enable unqualified
}
