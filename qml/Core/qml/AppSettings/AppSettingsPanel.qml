import QtQuick
import QtQuick.Controls
import Nv.Components 1.0
import Nv.Style 1.0
import Nv.AppSettings 1.0

// The settings page with a close button over its top-right corner; takes
// the keyboard focus at once so that Escape closes it.
Pane {
    id: root

    required property var settingsModel
    required property var swUpdateModel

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
        implicitWidth: page.implicitWidth
        implicitHeight: page.implicitHeight

        AppSettings {
            id: page

            objectName: "settingsPage"
            anchors.fill: parent
            settingsModel: root.settingsModel
            swUpdateModel: root.swUpdateModel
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
