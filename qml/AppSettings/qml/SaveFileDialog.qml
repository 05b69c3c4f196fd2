import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtCore
import Qt.labs.folderlistmodel
import Nv.Components 1.0
import Nv.Style 1.0

// Asks for a file to save to: a folder list (folders to enter, files of the
// suffix to pick a name from) and a name field. Qt 6.4's own non-native save
// dialog cannot take a typed name, so this one stands in where there is no
// native dialog. "Save" reports one file URL in the shown folder, the
// suffix added where the name lacks it; Cancel, Escape and the close button
// report nothing.
DialogBase {
    id: root

    property url currentFolder: StandardPaths.writableLocation(StandardPaths.DocumentsLocation)
    // The suffix without its dot; the list shows only files with it.
    property string defaultSuffix: "zip"
    property string fileName: ""
    // Captions of what the list shows, e.g. "ZIP archives (*.zip)".
    property var nameFilters: []

    signal fileAccepted(url fileUrl)

    // A name without folders: the file goes into the shown folder.
    function isValidName(name) {
        const trimmed = name.trim()
        return trimmed.length > 0 && trimmed !== "." && trimmed !== ".." && trimmed.indexOf("/") < 0
    }

    function fileUrlFor(name) {
        let trimmed = name.trim()
        if (root.defaultSuffix.length > 0 && !trimmed.toLowerCase().endsWith("." + root.defaultSuffix.toLowerCase()))
            trimmed += "." + root.defaultSuffix
        let base = String(folderModel.folder)
        if (!base.endsWith("/"))
            base += "/"
        return base + encodeURIComponent(trimmed)
    }

    function accept() {
        if (!root.isValidName(root.fileName))
            return
        const url = root.fileUrlFor(root.fileName)
        root.close()
        root.fileAccepted(url)
    }

    implicitWidth: 560
    title: qsTr("Save as")
    modal: true
    // Takes the keys when it opens, so that Escape closes it.
    focus: true
    contentComponent: saveContent
    onCloseRequested: root.close()
    onAboutToShow: folderModel.folder = root.currentFolder

    FolderListModel {
        id: folderModel

        showDirsFirst: true
        showDotAndDotDot: false
        showHidden: false
        nameFilters: root.defaultSuffix.length > 0 ? ["*." + root.defaultSuffix] : []
    }

    // The linter of Qt 6.4 takes a Component for a scope of its own and misses
    // the document's ids, which Qt Quick resolves here.
    // qmllint disable unqualified
    Component {
        id: saveContent

        ColumnLayout {
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                Button {
                    objectName: "upButton"
                    text: qsTr("Up")
                    enabled: String(folderModel.parentFolder).length > 0
                    onClicked: folderModel.folder = folderModel.parentFolder
                }

                Text {
                    objectName: "folderLabel"
                    Layout.fillWidth: true
                    elide: Text.ElideMiddle
                    font: Fonts.body2
                    color: Palettes.neutral200
                    text: decodeURIComponent(String(folderModel.folder).replace(/^file:\/\//, ""))
                }
            }

            ListView {
                id: folderList

                objectName: "folderList"
                Layout.fillWidth: true
                Layout.preferredHeight: 240
                clip: true
                model: folderModel
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}

                delegate: ItemDelegate {
                    required property string fileName
                    required property url fileUrl
                    required property bool fileIsDir

                    width: ListView.view.width
                    font: Fonts.body2
                    text: fileIsDir ? fileName + "/" : fileName
                    // A folder is entered; a file lends its name.
                    onClicked: {
                        if (fileIsDir)
                            folderModel.folder = fileUrl
                        else
                            root.fileName = fileName
                    }
                }
            }

            Text {
                objectName: "filterLabel"
                Layout.fillWidth: true
                font: Fonts.body2
                color: Palettes.neutral300
                text: root.nameFilters.join(", ")
            }

            TextField {
                id: nameField

                objectName: "fileNameField"
                Layout.fillWidth: true
                font: Fonts.body2
                placeholderText: qsTr("File name")
                text: root.fileName
                onTextEdited: root.fileName = text
                onAccepted: root.accept()

                // The frame's loader holds no focus of its own: the keys go
                // to the name at each opening, a typed name replacing the last.
                Connections {
                    target: root

                    function onOpened() {
                        nameField.forceActiveFocus()
                        nameField.selectAll()
                    }
                }
            }

            RowLayout {
                Layout.topMargin: 16
                Layout.alignment: Qt.AlignRight
                spacing: 8

                Button {
                    objectName: "cancelButton"
                    Layout.preferredWidth: 124
                    text: qsTr("Cancel")
                    onClicked: root.close()
                }

                Button {
                    objectName: "saveButton"
                    Layout.preferredWidth: 124
                    highlighted: true
                    enabled: root.isValidName(root.fileName)
                    text: qsTr("Save")
                    onClicked: root.accept()
                }
            }
        }
    }
    // qmllint enable unqualified
}
