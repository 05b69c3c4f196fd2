import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Numpad 1.0
import Nv.Style 1.0

// The popup's content: the picture being edited, the kinds as tabs, the
// pictures of the chosen kind and "Apply"; imported pictures are cropped on
// a page of their own.
Pane {
    id: root

    required property NumpadModel model

    signal submitRequested()

    padding: 0
    implicitWidth: 324
    implicitHeight: stack.currentItem ? stack.currentItem.implicitHeight : 0
    focus: true
    focusPolicy: Qt.StrongFocus

    background: Rectangle {
        color: Palettes.neutral700
    }

    Component.onCompleted: internal.loadPanel()

    // The edit models' kinds share no QML name, and the linter of Qt 6.4
    // does not know the tabs' model type: their properties are looked up.
    // qmllint disable type
    QtObject {
        id: internal

        readonly property QtObject editModel: root.model ? root.model.imageEditModel : null
        readonly property bool isReady: editModel !== null && editModel.isReady
        readonly property bool isCustom: editModel !== null && editModel.isCustom

        // A new edit model loads its grid again.
        onEditModelChanged: loadPanel()

        function loadPanel() {
            const editModel = root.model ? root.model.imageEditModel : null
            if (editModel)
                panelLoader.setSource(editModel.panelComponentUrl, { "imageEditModel": editModel })
            panelLoader.active = editModel !== null
        }

        function openCropEditor() {
            stack.push(cropEditorComponent, {
                           "imageUrl": internal.editModel.imageUrl,
                           "cropRect": internal.editModel.imageCropRect
                       }, StackView.Immediate)
        }

        function closeCropEditor() {
            stack.pop(null, StackView.Immediate)
        }
    }

    StackView {
        id: stack

        anchors.fill: parent
        initialItem: firstPage
    }

    ColumnLayout {
        id: firstPage

        spacing: 8

        // qmllint disable unqualified
        ImageSelector {
            objectName: "preview"
            Layout.preferredWidth: 70
            Layout.preferredHeight: 70
            Layout.alignment: Qt.AlignHCenter
            enabled: internal.isCustom && internal.isReady
            hoverEnabled: enabled
            imageComponent: NumpadImage {
                imageModel: internal.editModel
            }
            onClicked: () => internal.openCropEditor()
        }
        // qmllint enable unqualified

        TabBar {
            id: typeTabs

            objectName: "typeTabs"
            Layout.fillWidth: true
            Layout.topMargin: 8

            // The model decides which tab is marked, also after a click.
            Binding {
                typeTabs.currentIndex: root.model ? root.model.imageTypesModel.currentIndex : -1
            }

            Repeater {
                model: root.model ? root.model.imageTypesModel : null

                delegate: TabButton {
                    required property int index
                    required property string nameRole

                    objectName: "typeTab" + index
                    text: nameRole
                    onClicked: () => root.model.imageTypesModel.currentIndex = index
                }
            }
        }

        Loader {
            id: panelLoader

            objectName: "panelLoader"
            Layout.fillWidth: true
            Layout.preferredHeight: 128
            active: false
        }

        Button {
            objectName: "applyButton"
            Layout.alignment: Qt.AlignRight
            Layout.preferredHeight: 36
            Layout.topMargin: 16
            highlighted: true
            enabled: internal.isReady
            text: qsTr("Apply")
            onClicked: () => root.submitRequested()
        }
    }

    // The linter of Qt 6.4 misses the document's ids inside a component.
    // qmllint disable unqualified
    Component {
        id: cropEditorComponent

        ImageCropEditor {
            objectName: "cropEditor"
            imageSize: Qt.size(324, 324)
            onSubmitted: (cropRect) => {
                if (internal.isCustom)
                    internal.editModel.imageCropRect = cropRect
                internal.closeCropEditor()
            }
            onRejected: () => internal.closeCropEditor()
        }
    }
    // qmllint enable unqualified
    // qmllint enable type
}
