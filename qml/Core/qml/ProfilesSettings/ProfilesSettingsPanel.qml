import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Style 1.0

// The profile list beside the active profile's settings. It takes the focus
// when made, so Escape closes it without a click first.
Pane {
    id: root

    property QtObject profilesModel: null

    signal closeRequested()

    implicitWidth: implicitContentWidth
    implicitHeight: implicitContentHeight
    padding: 0
    focus: true
    focusPolicy: Qt.StrongFocus

    Component.onCompleted: forceActiveFocus()

    Keys.onEscapePressed: event => {
        event.accepted = true
        root.closeRequested()
    }

    // qmllint disable deferred-property-id
    contentItem: Item {
        implicitWidth: contentLayout.implicitWidth
        implicitHeight: contentLayout.implicitHeight

        RowLayout {
            id: contentLayout

            anchors.fill: parent
            spacing: 0

            // The profile list and the active profile's panel stand here,
            // empty at their sizes, until the profiles screens exist.
            Rectangle {
                objectName: "profilesListPanel"
                implicitWidth: 380
                implicitHeight: 840
                Layout.preferredWidth: 380
                Layout.fillHeight: true
                color: Palettes.neutral700
            }

            Rectangle {
                objectName: "activeProfilePanel"
                implicitWidth: 548
                implicitHeight: 840
                Layout.fillWidth: true
                Layout.fillHeight: true
                color: Palettes.neutral700
            }
        }

        IconButton {
            id: closeButton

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
