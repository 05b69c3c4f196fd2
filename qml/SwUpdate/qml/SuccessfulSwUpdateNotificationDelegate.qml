import QtQuick
import Nv.Notifications 1.0
import Nv.Core 1.0

// The running version was installed by the last update: its patch notes alone.
BasicNotificationDelegate {
    hasViewPatchNotesButton: true
    onViewPatchNotesClicked: PopupOpener.openPatchNotesForApplication(false)
}
