import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Nv.Components 1.0
import Nv.QmlUtils 1.0
import Nv.Style 1.0

// The file dialog of every open and save: a folder's list, shown as it
// opens, and a path field that takes a name, a path below the shown folder,
// an absolute one or one below "~". It opens in the folder its kind of file
// was last taken from in this run, else in the home folder. Opening, it
// offers its button only for a path that names something there; a path it
// cannot take is refused in the field, its reason said beside the buttons;
// an accepted one is reported once as a local file URL (fileAccepted).
// Cancel, Escape, the close button and a press outside report nothing.
// Once closed, the keys go back to what had them when it opened, without
// the Enter that closed it.
DialogBase {
    id: root

    enum FileMode {
        OpenFile,
        OpenFolder,
        SaveFile
    }

    property int fileMode: FileDialog.FileMode.OpenFile
    // Captions with their patterns, e.g. "Images (*.png *.jpg)"; the list
    // shows the files of the chosen one.
    property var nameFilters: []
    property int selectedNameFilter: 0
    // Saving: added, after a dot, to a name that does not end with it.
    property string defaultSuffix: ""
    property string acceptText: internal.defaultAcceptText
    // The kind of file ("picture", "profile", "logs", "link",
    // "application"): dialogs of one kind share the last folder.
    property string kind: ""
    // Where to open when it names a folder, before the kind's last folder.
    property url startFolder
    // Takes the keys back on closing, instead of what had them on opening.
    property Item returnFocusItem: null
    readonly property url currentFolder: folderModel.folder
    property url selectedFile

    signal fileAccepted(url fileUrl)

    implicitWidth: 600
    modal: true
    focus: true
    contentComponent: dialogContent
    onCloseRequested: root.close()
    onAboutToShow: internal.prepare()
    onOpened: internal.focusField()
    onClosed: internal.giveFocusBack()

    FolderModel {
        id: folderModel

        showFiles: root.fileMode !== FileDialog.FileMode.OpenFolder
        nameFilters: internal.patterns
        onFolderChanged: internal.folderShown()
    }

    // The linter of Qt 6.4 takes a Component for a scope of its own and misses
    // the document's ids, which Qt Quick resolves here.
    // qmllint disable unqualified
    Component {
        id: dialogContent

        ColumnLayout {
            spacing: 8

            Component.onCompleted: {
                internal.field = pathField
                internal.list = folderList
            }

            // Enter accepts from wherever the keys are that do not take it.
            Keys.onReturnPressed: (event) => internal.byKey(event, internal.acceptTyped)
            Keys.onEnterPressed: (event) => internal.byKey(event, internal.acceptTyped)
            // Every item passes the release on to here.
            Keys.onReleased: (event) => internal.keyReleased(event)

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                IconButton {
                    objectName: "upButton"
                    icon.source: Assets.icon("arrows", "up.svg")
                    enabled: String(folderModel.parentFolder).length > 0
                    onClicked: internal.show(folderModel.parentFolder)
                }

                IconButton {
                    objectName: "homeButton"
                    icon.source: Assets.icon("other", "home.svg")
                    onClicked: internal.show(folderModel.homeFolder)
                }

                Text {
                    objectName: "folderLabel"
                    Layout.fillWidth: true
                    elide: Text.ElideMiddle
                    textFormat: Text.PlainText
                    font: Fonts.body2
                    color: Palettes.neutral200
                    text: folderModel.folderPath
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 288
                color: Palettes.neutral600

                ListView {
                    id: folderList

                    objectName: "folderList"
                    anchors.fill: parent
                    clip: true
                    model: folderModel
                    currentIndex: -1
                    activeFocusOnTab: true
                    keyNavigationWraps: false
                    highlightMoveDuration: 0
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {
                        policy: folderList.contentHeight > folderList.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                    }

                    Keys.onReturnPressed: (event) => internal.byKey(event, () => internal.activate(folderList.currentIndex))
                    Keys.onEnterPressed: (event) => internal.byKey(event, () => internal.activate(folderList.currentIndex))
                    Keys.onPressed: (event) => {
                        if (event.key === Qt.Key_Backspace) {
                            event.accepted = true
                            internal.show(folderModel.parentFolder)
                        }
                    }
                    onCurrentIndexChanged: {
                        if (folderList.activeFocus)
                            internal.choose(folderList.currentIndex)
                    }

                    delegate: T.ItemDelegate {
                        id: row

                        required property int index
                        required property string fileName
                        required property url fileUrl
                        required property bool isFolder

                        readonly property bool current: ListView.isCurrentItem
                        readonly property color textColor: {
                            if (row.current)
                                return Palettes.accent500
                            if (row.hovered)
                                return Palettes.neutral100
                            return Palettes.neutral300
                        }

                        objectName: "row_" + row.fileName
                        width: ListView.view.width
                        implicitHeight: 32
                        leftPadding: 8
                        rightPadding: 8
                        focusPolicy: Qt.NoFocus

                        background: Rectangle {
                            color: row.hovered || (row.current && folderList.activeFocus) ? Palettes.neutral500
                                                                                           : Palettes.neutral600
                        }

                        contentItem: RowLayout {
                            spacing: 8

                            SvgIconImage {
                                Layout.alignment: Qt.AlignVCenter
                                source: Assets.icon("other", row.isFolder ? "folder.svg" : "file.svg")
                                sourceSize: Qt.size(20, 20)
                                color: row.textColor
                            }

                            Text {
                                Layout.fillWidth: true
                                Layout.alignment: Qt.AlignVCenter
                                elide: Text.ElideMiddle
                                textFormat: Text.PlainText
                                font: Fonts.body2
                                color: row.textColor
                                text: row.fileName
                            }
                        }

                        onClicked: {
                            folderList.forceActiveFocus()
                            folderList.currentIndex = row.index
                            internal.choose(row.index)
                        }
                        onDoubleClicked: internal.activate(row.index)
                    }
                }

                Text {
                    objectName: "emptyLabel"
                    anchors.centerIn: parent
                    visible: folderModel.count === 0 && !folderModel.listing
                    font: Fonts.body2
                    color: Palettes.neutral300
                    text: folderModel.readable ? qsTr("Nothing to show in this folder") : qsTr("This folder cannot be read")
                }
            }

            Text {
                objectName: "filterLabel"
                Layout.fillWidth: true
                visible: root.nameFilters.length === 1
                elide: Text.ElideRight
                font: Fonts.body2
                color: Palettes.neutral300
                text: root.nameFilters.length === 1 ? root.nameFilters[0] : ""
            }

            ComboBox {
                objectName: "filterBox"
                Layout.fillWidth: true
                visible: root.nameFilters.length > 1
                model: root.nameFilters
                currentIndex: root.selectedNameFilter
                onActivated: (index) => root.selectedNameFilter = index
            }

            CustomTextInput {
                id: pathField

                objectName: "pathField"
                Layout.fillWidth: true
                placeholderText: root.fileMode === FileDialog.FileMode.OpenFolder ? qsTr("Folder name or path")
                                                                                   : qsTr("File name or path")
                borderColor: internal.refusal.length > 0 ? Palettes.error
                                                         : (pathField.hovered ? Palettes.neutral500 : Palettes.neutral600)
                rightPadding: refusalIcon.visible ? refusalIcon.width + 16 : 8
                // Before the field's own Enter, which only ends the editing.
                Keys.onReturnPressed: (event) => internal.byKey(event, internal.acceptTyped)
                Keys.onEnterPressed: (event) => internal.byKey(event, internal.acceptTyped)
                // Before the field's own Escape, which keeps it from the popup.
                Keys.onEscapePressed: (event) => {
                    event.accepted = true
                    root.close()
                }
                onTextEdited: internal.refusal = ""

                InfoIcon {
                    id: refusalIcon

                    objectName: "refusalIcon"
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    sourceSize: Qt.size(16, 16)
                    iconType: InfoIcon.IconType.Error
                    tooltipText: internal.refusal
                    // A click on the mark is one into the field.
                    passesClicks: true
                    visible: internal.refusal.length > 0
                }
            }

            RowLayout {
                Layout.topMargin: 8
                Layout.fillWidth: true
                spacing: 8

                // The reason in words, not only in the mark's tip, beside
                // the buttons, so that nothing moves when it shows; a long
                // path gives up its middle.
                Text {
                    objectName: "refusalText"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    elide: Text.ElideMiddle
                    textFormat: Text.PlainText
                    font: Fonts.body2
                    color: Palettes.error
                    text: internal.refusal
                }

                Button {
                    objectName: "cancelButton"
                    Layout.preferredWidth: 124
                    text: qsTr("Cancel")
                    Keys.onReturnPressed: (event) => internal.byKey(event, internal.cancel)
                    Keys.onEnterPressed: (event) => internal.byKey(event, internal.cancel)
                    onClicked: root.close()
                }

                Button {
                    objectName: "acceptButton"
                    Layout.preferredWidth: 124
                    highlighted: true
                    enabled: internal.canAccept(pathField.text)
                    text: root.acceptText
                    onClicked: internal.acceptTyped()
                }
            }
        }
    }
    // qmllint enable unqualified

    QtObject {
        id: internal

        property string refusal
        property Item focusOnClose: null
        // An Enter that closes the dialog closes it on its release, which
        // the dialog takes: the release would reach what gets the keys back,
        // and a combo box there opens its list on it. The key being handled,
        // and the one whose release closes.
        property int keyDown: 0
        property int closingKey: 0
        property var closing: null
        // The content's path field and list, which it hands over when made.
        property CustomTextInput field: null
        property ListView list: null

        readonly property string defaultAcceptText: {
            switch (root.fileMode) {
            case FileDialog.FileMode.OpenFolder:
                return qsTr("Select")
            case FileDialog.FileMode.SaveFile:
                return qsTr("Save")
            }
            return qsTr("Open")
        }
        readonly property var patterns: {
            const filters = root.nameFilters
            if (filters.length === 0)
                return []
            const chosen = root.selectedNameFilter >= 0 && root.selectedNameFilter < filters.length
                    ? root.selectedNameFilter : 0
            return folderModel.patternsOf([filters[chosen]])
        }

        // Saving takes any name; opening one that names nothing there
        // would only be refused.
        function canAccept(typed: string): bool {
            if (root.fileMode === FileDialog.FileMode.SaveFile)
                return typed.length > 0
            if (typed.length === 0)
                return root.fileMode === FileDialog.FileMode.OpenFolder
            const kind = folderModel.kindOf(folderModel.resolve(typed))
            return kind === FolderModel.File || kind === FolderModel.Folder
        }

        function startingFolder(): url {
            for (const candidate of [root.startFolder, folderModel.lastFolder(root.kind)]) {
                if (String(candidate).length > 0 && folderModel.kindOf(candidate) === FolderModel.Folder)
                    return candidate
            }
            return folderModel.homeFolder
        }

        // Read afresh at every opening: the folder may have changed since.
        function prepare() {
            const window = root.parent ? root.parent.Window.window : null
            internal.focusOnClose = root.returnFocusItem ? root.returnFocusItem : (window ? window.activeFocusItem : null)
            internal.refusal = ""
            internal.field.text = ""
            internal.closing = null
            internal.closingKey = 0
            folderModel.refreshAt(internal.startingFolder())
            internal.folderShown()
        }

        function focusField() {
            internal.field.forceActiveFocus()
        }

        // Where the keys were, unless it has gone or is hidden meanwhile.
        function giveFocusBack() {
            const item = internal.focusOnClose
            internal.focusOnClose = null
            if (item && item.visible && item.enabled)
                item.forceActiveFocus()
        }

        function folderShown() {
            if (internal.list) {
                internal.list.currentIndex = -1
                internal.list.positionViewAtBeginning()
            }
        }

        function show(folder: url) {
            if (String(folder).length === 0)
                return
            folderModel.folder = folder
            internal.refusal = ""
            // A name to save under stays for the folder gone to.
            if (root.fileMode !== FileDialog.FileMode.SaveFile)
                internal.field.text = ""
        }

        // A row picked by a click or the keys lends its name to the field:
        // a file's to open or save, a folder's where a folder is asked for.
        function choose(index: int) {
            if (index < 0 || index >= folderModel.count
                    || folderModel.isFolderAt(index) !== (root.fileMode === FileDialog.FileMode.OpenFolder))
                return
            internal.field.text = folderModel.fileNameAt(index)
            internal.refusal = ""
        }

        // A folder is entered, a file taken.
        function activate(index: int) {
            if (index < 0 || index >= folderModel.count)
                return
            if (folderModel.isFolderAt(index)) {
                internal.show(folderModel.fileUrlAt(index))
                return
            }
            internal.field.text = folderModel.fileNameAt(index)
            internal.acceptTyped()
        }

        function refuse(text: string) {
            internal.refusal = text
            internal.focusField()
        }

        function withSuffix(text: string): string {
            const suffix = root.defaultSuffix
            if (suffix.length === 0 || text.toLowerCase().endsWith("." + suffix.toLowerCase()))
                return text
            return text + "." + suffix
        }

        function folderOf(file: url): url {
            const text = String(file)
            const cut = text.lastIndexOf("/")
            return cut <= "file://".length ? "file:///" : text.substring(0, cut)
        }

        // The text is taken as it stands: blanks at either end belong to
        // the name.
        function acceptTyped() {
            const typed = internal.field.text
            const folderMode = root.fileMode === FileDialog.FileMode.OpenFolder
            if (typed.length === 0) {
                if (folderMode)
                    internal.finish(folderModel.folder, folderModel.folder)
                return
            }
            const target = folderModel.resolve(typed)
            const path = PathUtils.fromUrl(target)
            const kind = folderModel.kindOf(target)
            if (kind === FolderModel.Folder && !folderMode) {
                // Typed to go there: the path is done with.
                internal.show(target)
                internal.field.text = ""
                return
            }
            if (kind === FolderModel.NoFolder || (typed.endsWith("/") && kind !== FolderModel.Folder)) {
                const missing = kind === FolderModel.NoFolder ? PathUtils.fromUrl(internal.folderOf(target)) : path
                internal.refuse(qsTr("The folder \"%1\" does not exist.").arg(missing))
                return
            }
            if (folderMode) {
                if (kind === FolderModel.Folder)
                    internal.finish(target, target)
                else if (kind === FolderModel.File)
                    internal.refuse(qsTr("\"%1\" is a file. Please choose a folder.").arg(path))
                else
                    internal.refuse(qsTr("The folder \"%1\" does not exist.").arg(path))
                return
            }
            if (root.fileMode === FileDialog.FileMode.OpenFile) {
                if (kind === FolderModel.File)
                    internal.finish(target, internal.folderOf(target))
                else
                    internal.refuse(qsTr("The file \"%1\" does not exist.").arg(path))
                return
            }
            // Saved under the suffix, so that the file opens again as what
            // it is; never over a file of another kind.
            const named = folderModel.resolve(internal.withSuffix(typed))
            if (folderModel.kindOf(named) === FolderModel.Folder) {
                internal.refuse(qsTr("\"%1\" is a folder. Please enter a file name.").arg(PathUtils.fromUrl(named)))
                return
            }
            // What it would replace there cannot be seen.
            const folder = internal.folderOf(named)
            if (!folderModel.canRead(folder)) {
                internal.refuse(qsTr("The folder \"%1\" cannot be read.").arg(PathUtils.fromUrl(folder)))
                return
            }
            internal.finish(named, folder)
        }

        function finish(file: url, folder: url) {
            internal.closeWhenLetGo(() => {
                folderModel.rememberFolder(root.kind, folder)
                root.selectedFile = file
                root.close()
                root.fileAccepted(file)
            })
        }

        function cancel() {
            internal.closeWhenLetGo(root.close)
        }

        function byKey(event, action) {
            event.accepted = true
            if (event.isAutoRepeat)
                return
            // A release missed, as the window lost the keys meanwhile.
            internal.closeHeld()
            internal.keyDown = event.key
            action()
            internal.keyDown = 0
        }

        function closeWhenLetGo(close) {
            if (internal.keyDown === 0) {
                close()
                return
            }
            internal.closingKey = internal.keyDown
            internal.closing = close
        }

        function keyReleased(event) {
            if (event.key !== internal.closingKey || event.isAutoRepeat)
                return
            event.accepted = true
            internal.closeHeld()
        }

        function closeHeld() {
            const close = internal.closing
            internal.closing = null
            internal.closingKey = 0
            if (close)
                close()
        }
    }
}
