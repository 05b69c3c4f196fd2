import QtQuick
import Nv.Core 1.0
import Nv.Notifications 1.0

// An installed firmware: the notes of what it brought.
BasicNotificationDelegate {
    id: root

    hasViewPatchNotesButton: true

    // The model's members are its own class's, unknown to the linter.
    // qmllint disable type
    onViewPatchNotesClicked: PopupOpener.openPatchNotesForDevice(root.model.deviceId, false)
    // qmllint enable type
}
