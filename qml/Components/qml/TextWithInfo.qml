import QtQuick
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Style 1.0

// A setting's label: one line of text and an information mark whose tool tip
// explains the setting.
Item {
    id: root

    property alias text: infoText.text
    property alias font: infoText.font
    property alias color: infoText.color
    property alias tooltipText: infoIcon.tooltipText
    property alias tooltipBounds: infoIcon.tooltipBounds

    implicitWidth: infoLabelLayout.implicitWidth
    implicitHeight: infoLabelLayout.implicitHeight

    RowLayout {
        id: infoLabelLayout

        anchors.fill: parent
        spacing: 8

        Text {
            id: infoText

            Layout.alignment: Qt.AlignVCenter
            font: Fonts.subtitle3
            color: Palettes.neutral00
        }

        InfoIcon {
            id: infoIcon

            objectName: "infoIcon"
            Layout.alignment: Qt.AlignVCenter
        }
    }
}
