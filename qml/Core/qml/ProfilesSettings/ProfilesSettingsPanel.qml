import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Style 1.0
import Nv.Profiles 1.0

// The profile list beside the active profile's settings. It takes the focus
// when made, so Escape closes it without a click first.
Pane {
    id: root

    property var profilesModel: null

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

            // Made once the list model is there.
            Loader {
                objectName: "profilesListPanel"
                Layout.preferredWidth: 380
                // Narrower in a small window, its rows' names still read.
                Layout.minimumWidth: 280
                Layout.preferredHeight: 840
                Layout.fillHeight: true
                active: root.profilesModel !== null
                // qmllint disable unqualified
                sourceComponent: ProfilesListPanel {
                    model: root.profilesModel
                }
                // qmllint enable unqualified
            }

            Loader {
                objectName: "activeProfilePanel"
                Layout.preferredWidth: 548
                Layout.preferredHeight: 840
                Layout.fillWidth: true
                Layout.fillHeight: true
                active: root.profilesModel !== null
                // qmllint disable unqualified
                sourceComponent: ActiveProfilePanel {
                    model: root.profilesModel.activeProfileModel
                }
                // qmllint enable unqualified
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
