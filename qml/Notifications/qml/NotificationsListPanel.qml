import QtQuick
import QtQuick.Layouts
import Nv.Style 1.0
import Nv.Components 1.0
import Nv.Notifications 1.0

// The notifications panel: its header above the list, or above an
// illustration while there are none.
Item {
    id: root

    required property NotificationsListModel model

    implicitWidth: 504
    implicitHeight: 840

    Rectangle {
        id: background

        anchors.fill: parent
        color: Palettes.neutral700
    }

    ColumnLayout {
        id: panelContentsLayout

        anchors.fill: parent
        spacing: 0

        PanelHeader {
            objectName: "panelHeader"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            title: qsTr("Notifications")
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            NotificationsListView {
                objectName: "notificationsList"
                anchors.fill: parent
                model: root.model
                visible: root.model.notificationsCount > 0
            }

            EmptyPanelPlaceholder {
                objectName: "emptyPlaceholder"
                anchors.fill: parent
                visible: root.model.notificationsCount <= 0
                icon: "empty-notifications-list.svg"
                text: qsTr("You do not have<br/>any notifications")
            }
        }
    }
}
