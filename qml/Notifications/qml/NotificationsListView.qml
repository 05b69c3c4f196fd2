import QtQuick
import QtQuick.Controls
import Nv.Style 1.0
import Nv.Notifications 1.0

// The notifications, oldest on top, one line between neighbouring rows.
Item {
    id: root

    required property NotificationsListModel model

    implicitWidth: 504

    ScrollView {
        id: scrollView

        anchors.fill: parent
        anchors.bottomMargin: 16
        clip: true

        ListView {
            id: notificationsListView

            objectName: "notificationsListView"
            width: scrollView.width
            spacing: 0
            boundsBehavior: Flickable.StopAtBounds
            model: root.model

            delegate: NotificationDelegate {
                width: notificationsListView.width
            }
        }
    }
}
