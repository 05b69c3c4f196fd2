import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Style 1.0

// A wrapping label with a switch at its right. The row only passes the flip
// on; its user decides what the switch shows.
Item {
    id: root

    property alias text: settingText.text
    property alias checked: settingSwitch.checked

    signal toggled()

    implicitWidth: contentLayout.implicitWidth
    implicitHeight: contentLayout.implicitHeight

    RowLayout {
        id: contentLayout

        anchors.fill: parent

        Text {
            id: settingText

            Layout.fillWidth: true
            font: Fonts.body2
            color: Palettes.neutral300
            wrapMode: Text.WordWrap
        }

        Switch {
            id: settingSwitch

            objectName: "settingSwitch"
            Layout.alignment: Qt.AlignVCenter
            onToggled: root.toggled()
        }
    }
}
