import QtQuick
import Nv.Style 1.0

// Underlined accent text that opens `link` with the system's handler on a
// left click anywhere in the item.
Item {
    id: root

    required property string text
    required property url link

    implicitWidth: text.implicitWidth
    implicitHeight: text.implicitHeight

    Text {
        id: text

        anchors.fill: parent
        color: Palettes.accent500
        text: root.text
        font: Fonts.hyperlink

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: Qt.openUrlExternally(root.link)
        }
    }
}
