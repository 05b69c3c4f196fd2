import QtQuick
import Nv.Notifications 1.0

// A notification kind of another module: the basic look with both links.
BasicNotificationDelegate {
    hasViewPatchNotesButton: true
    hasGoToSettingsButton: true
}
