import QtQuick
import Nv.Components 1.0
import Nv.Core 1.0

// The patch notes of a device's firmware or of the application, opened
// through PopupOpener; it stays closed when there are no notes to show.
DialogBase {
    id: root

    property PatchNotesModel model: null
    property var currentDeviceId: undefined

    signal installClicked()

    implicitWidth: 448
    implicitHeight: 480
    modal: true
    // Escape reaches a popup that has the focus.
    focus: true
    title: !root.model ? ""
         : root.model.isDeviceNotes ? qsTr("Patch notes for %1 version %2").arg(root.model.deviceName).arg(root.model.version)
         : qsTr("Patch notes for version %1").arg(root.model.version)

    onCloseRequested: root.close()

    // The base's loader makes the content, so it cannot be a bound
    // component; it reads this file's ids all the same.
    // qmllint disable unqualified
    contentComponent: PatchNotesView {
        id: notesView

        model: root.model
        onRequestClose: root.close()
        onInstallClicked: root.installClicked()

        // The model now holds no notes (a device that has gone has none):
        // an open popup would show nothing and install for the last device,
        // so it closes; a closed one stays closed.
        function closeEmpty() {
            if (root.visible)
                root.close()
        }

        Connections {
            target: PopupOpener

            function onOpenPatchNotesForDevice(deviceId, isPendingUpdate) {
                root.model.requestUpdateNotesForDevice(deviceId)
                if (root.model.isEmpty) {
                    notesView.closeEmpty()
                    return
                }
                root.currentDeviceId = deviceId
                notesView.isPendingUpdate = isPendingUpdate
                root.open()
            }

            function onOpenPatchNotesForApplication(isPendingUpdate) {
                root.model.requestUpdateNotesForApplication()
                if (root.model.isEmpty) {
                    notesView.closeEmpty()
                    return
                }
                notesView.isPendingUpdate = isPendingUpdate
                root.open()
            }
        }
    }
    // qmllint enable unqualified
}
