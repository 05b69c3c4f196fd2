import QtQuick
import QtQuick.Controls
import Nv.Components 1.0
import Nv.Notifications 1.0
import Nv.Style 1.0

// The notifications list with a close button over its top-right corner;
// takes the keyboard focus at once so that Escape closes it. The rows are
// the model's alone: opening or closing changes none of them.
Pane {
    id: root

    required property NotificationsListModel model

    signal closeRequested()

    padding: 0
    implicitWidth: implicitContentWidth
    implicitHeight: implicitContentHeight
    focus: true
    focusPolicy: Qt.StrongFocus

    Keys.onEscapePressed: (event) => {
        event.accepted = true
        root.closeRequested()
    }

    Component.onCompleted: root.forceActiveFocus()

    // qmllint disable deferred-property-id
    contentItem: Item {
        implicitWidth: listPanel.implicitWidth
        implicitHeight: listPanel.implicitHeight

        NotificationsListPanel {
            id: listPanel

            objectName: "listPanel"
            anchors.fill: parent
            model: root.model
        }

        IconButton {
            objectName: "closeButton"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.topMargin: 14
            anchors.rightMargin: 14
            icon.source: Assets.icon("other", "close.svg")
            onClicked: root.closeRequested()
        }
    }
    // qmllint enable deferred-property-id
}
