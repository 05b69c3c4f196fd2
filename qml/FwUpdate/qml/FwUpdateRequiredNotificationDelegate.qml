import QtQuick
import Nv.Notifications 1.0

// A firmware update the device needs before anything else: no link, the
// device's settings say how.
BasicNotificationDelegate {
    id: root
}
