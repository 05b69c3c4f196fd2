import QtQuick
import Nv.Core 1.0
import Nv.Notifications 1.0
import Nv.QmlEnums 1.0

// A newer firmware for a device: its product settings, or the notes of the
// update with the offer to install it.
BasicNotificationDelegate {
    id: root

    hasGoToSettingsButton: true
    hasViewPatchNotesButton: true

    // The model's members are its own class's, unknown to the linter.
    // qmllint disable type
    onGoToSettingsClicked: root.model.openProductSettings()
    onViewPatchNotesClicked: PopupOpener.openPatchNotesForDevice(root.model.deviceId, true)
    // qmllint enable type
}
