import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Style 1.0

// The title strip of a settings panel, with an optional on/off switch that
// shows `toggleActive` and only reports the user's flips.
Item {
    id: root

    required property string title
    property bool toggleVisible: false
    property bool toggleActive: false
    property real leftPadding: 16
    property real rightPadding: 16

    signal toggled()

    implicitWidth: 380
    implicitHeight: 80

    Rectangle {
        anchors.fill: parent
        color: Palettes.neutral700
    }

    RowLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: root.leftPadding
        anchors.rightMargin: root.rightPadding
        anchors.bottomMargin: 20
        spacing: 8

        Text {
            objectName: "titleText"
            Layout.fillWidth: true
            text: root.title
            color: Palettes.neutral200
            font: Fonts.h3
            wrapMode: Text.WordWrap
        }

        Loader {
            id: switchLoader

            objectName: "switchLoader"
            Layout.alignment: Qt.AlignVCenter
            active: root.toggleVisible
            visible: active
            sourceComponent: switchComponent
        }
    }

    // qmllint disable unqualified
    Component {
        id: switchComponent

        Switch {
            id: toggle

            Binding {
                toggle.checked: root.toggleActive
            }

            onToggled: root.toggled()
        }
    }
    // qmllint enable unqualified
}
