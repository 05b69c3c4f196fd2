import QtQuick
import QtQuick.Controls
import Nv.Components 1.0
import Nv.Profiles 1.0
import Nv.Style 1.0

// The profiles in their order, one row each; every wish of a row becomes a
// call of the model, removals after a confirmation, exports after a file.
Item {
    id: root

    // The components and delegates below reach this file's ids.
    // qmllint disable unqualified

    property var model: null

    implicitWidth: 348
    implicitHeight: profilesListView.implicitHeight

    Rectangle {
        anchors.fill: parent
        color: Palettes.neutral600
    }

    ScrollView {
        anchors.fill: parent
        anchors.margins: 4
        clip: true

        DroppableListView {
            id: profilesListView

            objectName: "profilesListView"
            width: parent.width
            spacing: 0
            model: root.model
            delegate: ProfileDelegate {
                id: row

                width: profilesListView.width
                isActive: root.model.activeProfileId === row.profileId
                isDefault: root.model.defaultProfileId === row.profileId
                maxProfileNameLength: root.model.maxProfileNameLength
                dragParent: root
                onClicked: root.model.activateProfile(row.profileId)
                onDuplicateRequested: root.model.duplicateProfile(row.profileId)
                onMakeDefaultRequested: root.model.makeProfileDefault(row.profileId)
                onRemoveRequested: internal.askRemoveProfile(row.profileId, row.profileName)
                onRenameRequested: name => root.model.renameProfile(row.profileId, name)
                onExportRequested: internal.openExportDialog(row.profileId)
                onDropped: (from, to) => root.model.moveProfile(from, to)
            }
        }
    }

    Loader {
        id: removeConfirmationDialogLoader

        objectName: "removeConfirmationDialogLoader"
        active: false
        sourceComponent: ConfirmationDialog {
            objectName: "removeConfirmationDialog"
            // Made on demand, shown at once.
            Component.onCompleted: open()
            height: 135
            // The name may come from a stranger's file: escaped, it shows as typed.
            title: "<html>" + qsTr("Remove profile \"%1\"?").arg(internal.escaped(internal.removingProfileName))
            explanationText: "<html>" + qsTr("Are you sure you want to remove \"%1\"? This action cannot be undone.")
                             .arg(internal.escaped(internal.removingProfileName))
            confirmButtonText: qsTr("Remove")
            onConfirmed: internal.removePendingProfile()
            onClosed: removeConfirmationDialogLoader.active = false
        }
    }

    FileDialog {
        id: exportDialog

        objectName: "exportDialog"
        title: qsTr("Export Profile")
        nameFilters: root.model ? root.model.exportNameFilters : []
        fileMode: FileDialog.FileMode.SaveFile
        kind: "profile"
        // A name typed without the extension gets it, so the file imports again.
        defaultSuffix: "tvprofile"
        onFileAccepted: fileUrl => internal.exportProfile(fileUrl)
    }

    QtObject {
        id: internal

        objectName: "internal"
        property string removingProfileName
        property var removingProfileId
        property var exportingProfileId

        function escaped(text: string): string {
            return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;")
        }

        function askRemoveProfile(id, name: string) {
            internal.removingProfileId = id
            internal.removingProfileName = name
            removeConfirmationDialogLoader.active = true
        }

        function removePendingProfile() {
            root.model.removeProfile(internal.removingProfileId)
            internal.removingProfileId = undefined
        }

        function openExportDialog(id) {
            internal.exportingProfileId = id
            exportDialog.open()
        }

        function exportProfile(path: url) {
            root.model.exportProfile(internal.exportingProfileId, path)
            internal.exportingProfileId = undefined
        }
    }
}
