import QtQuick
import Nv.Style 1.0
import Nv.Notifications 1.0
import Nv.ToastNotifications 1.0

// Every toast type beside a notifications list, over the bench's managers:
// what the tests post is what it shows.
Rectangle {
    id: root

    required property ToastNotificationsListModel toastsModel
    required property NotificationsListModel notificationsModel

    width: 1000
    height: 640
    color: Palettes.neutral800

    NotificationsListPanel {
        x: 16
        y: 16
        height: root.height - 32
        model: root.notificationsModel
    }

    ToastNotificationsListView {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        model: root.toastsModel
    }
}
