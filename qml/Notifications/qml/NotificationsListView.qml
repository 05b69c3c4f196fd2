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

            // The linter of Qt 6.4 takes the delegate for a scope of its own
            // and misses the document's ids, which Qt Quick resolves here.
            // qmllint disable unqualified
            delegate: NotificationDelegate {
                width: notificationsListView.width
            }
            // qmllint enable unqualified
        }
    }
}
