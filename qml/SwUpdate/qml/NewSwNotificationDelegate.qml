import QtQuick
import Nv.Notifications 1.0
import Nv.Core 1.0

// A newer version of the program: its patch notes with "Install now", or
// the application settings.
BasicNotificationDelegate {
    id: root

    hasGoToSettingsButton: true
    hasViewPatchNotesButton: true
    // The notification's own model, seen as a plain object.
    // qmllint disable type
    onGoToSettingsClicked: root.model.openAppSettings()
    // qmllint enable type
    onViewPatchNotesClicked: PopupOpener.openPatchNotesForApplication(true)
}
