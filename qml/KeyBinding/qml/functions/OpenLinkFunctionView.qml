import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Nv.Components 1.0
import Nv.KeyBinding 1.0
import Nv.Style 1.0
import Nv.QmlUtils 1.0

// A file or a folder picked in a dialog, or a web address typed in: the
// model's link. Only text within the limits reaches the model; what it
// refuses stays shown, marked.
Item {
    id: root

    property LinkFunctionModel model

    implicitWidth: 348
    implicitHeight: 36

    // The function comes from the models' base, which QML does not name.
    // qmllint disable type
    QtObject {
        id: internal

        readonly property string title: {
            switch (root.model.function) {
            case BindingFunction.OpenFile:
                return qsTr("Select file")
            case BindingFunction.OpenFolder:
                return qsTr("Select folder")
            case BindingFunction.OpenBrowser:
                return qsTr("URL")
            }
            console.assert(false, "Unhandled function", root.model.function)
            return ""
        }

        readonly property Component editorComponent: {
            switch (root.model.function) {
            case BindingFunction.OpenFile:
                return openFileComponent
            case BindingFunction.OpenFolder:
                return openFolderComponent
            case BindingFunction.OpenBrowser:
                return openBrowserComponent
            }
            console.assert(false, "Unhandled function", root.model.function)
            return null
        }
    }
    // qmllint enable type

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        Text {
            objectName: "title"
            Layout.alignment: Qt.AlignLeft
            text: internal.title
            font: Fonts.body2
            color: Palettes.neutral300
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            color: Palettes.neutral600

            Loader {
                objectName: "editorLoader"
                anchors.fill: parent
                sourceComponent: internal.editorComponent
            }
        }
    }

    // The linter of Qt 6.4 misses the document's ids inside a component.
    // qmllint disable unqualified
    Component {
        id: openFileComponent

        OpenPathBaseComponent {
            id: openFileRoot

            objectName: "openFileRoot"
            placeholderText: qsTr("Click to select file")
            onClicked: () => fileDialog.open()

            FileDialog {
                id: fileDialog

                objectName: "fileDialog"
                title: internal.title
                kind: "link"
                acceptText: qsTr("Select")
                onFileAccepted: fileUrl => openFileRoot.path = fileUrl.toString()
            }
        }
    }

    Component {
        id: openFolderComponent

        OpenPathBaseComponent {
            id: openFolderRoot

            objectName: "openFolderRoot"
            placeholderText: qsTr("Click to select folder")
            onClicked: () => folderDialog.open()

            FileDialog {
                id: folderDialog

                objectName: "folderDialog"
                title: internal.title
                fileMode: FileDialog.FileMode.OpenFolder
                kind: "link"
                startFolder: root.model.link
                onFileAccepted: fileUrl => openFolderRoot.path = fileUrl.toString()
            }
        }
    }

    Component {
        id: openBrowserComponent

        CustomTextInput {
            id: openBrowserInput

            objectName: "openBrowserInput"
            text: root.model.link
            placeholderText: qsTr("Enter URL")
            font: Fonts.body2
            color: Palettes.neutral300
            validator: addressValidator
            unacceptableInputHint: addressValidator.unacceptableInputHint
            // Losing focus submits any text: only an acceptable address is
            // stored. A refused one stays in the field with its mark, for the
            // user to correct; Escape or another key brings the stored link.
            onInputSubmitted: (text) => {
                if (openBrowserInput.acceptableInput)
                    root.model.link = text
            }
            onInputDiscarded: () => openBrowserInput.text = root.model.link

            CompositeValidator {
                id: addressValidator

                items: [
                    CompositeValidatorItem {
                        validator: Utf8StringValidator {
                            sizeInBytes: 255
                        }
                        hint: qsTr("The path is too long. Please reduce its length and try again.")
                    },
                    CompositeValidatorItem {
                        validator: RegularExpressionValidator {
                            regularExpression: /^https?:\/\/.+/
                        }
                        hint: qsTr("The link format is invalid. Please enter a valid URL and try again.")
                    }
                ]
            }
        }
    }

    component OpenPathBaseComponent: Item {
        id: pathBase

        property string path: root.model.link
        property string placeholderText
        readonly property string text: PathUtils.fileName(pathBase.path)

        signal clicked()

        // Reached by Tab; Space and Enter open the dialog as a click does.
        activeFocusOnTab: true
        Keys.onSpacePressed: () => pathBase.clicked()
        Keys.onReturnPressed: () => pathBase.clicked()
        Keys.onEnterPressed: () => pathBase.clicked()

        ValidationHandler {
            id: pathValidator

            input: pathBase.path
            validator: Utf8StringValidator {
                sizeInBytes: 255
            }
            onInputChanged: () => {
                if (pathValidator.acceptableInput)
                    root.model.link = pathValidator.input
            }
        }

        Connections {
            target: root.model

            function onLinkChanged() {
                pathBase.path = root.model.link
            }
        }

        MouseArea {
            anchors.fill: parent
            onClicked: () => pathBase.clicked()
        }

        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.width: 1
            border.color: Palettes.accent500
            visible: pathBase.activeFocus
        }

        Text {
            objectName: "name"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 8
            anchors.rightMargin: errorIcon.visible ? errorIcon.width + 16 : 8
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            textFormat: Text.PlainText
            font: Fonts.body2
            color: Palettes.neutral300
            text: pathBase.text.length > 0 ? pathBase.text : pathBase.placeholderText
        }

        InfoIcon {
            id: errorIcon

            objectName: "errorIcon"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            sourceSize: Qt.size(16, 16)
            iconType: InfoIcon.IconType.Error
            tooltipText: qsTr("The path is too long. Please reduce its length and try again.")
            visible: !pathValidator.acceptableInput
        }
    }
    // qmllint enable unqualified
}
