import QtQuick
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Style 1.0

// The closed custom combo box's current entry: an optional icon, the text
// and, while the entry is alerted, an error mark right after the text.
Item {
    id: root

    property alias text: contentText.text
    property alias font: contentText.font
    property alias color: contentText.color
    readonly property alias truncated: contentText.truncated
    property string iconSource: ""
    property string alertMessage: ""
    property bool isAlerted: false
    property real rightPadding: 0

    implicitWidth: contentLayout.implicitWidth + rightPadding
    implicitHeight: contentLayout.implicitHeight

    RowLayout {
        id: contentLayout

        anchors.fill: parent
        anchors.rightMargin: root.rightPadding
        spacing: 8

        SvgIconImage {
            Layout.alignment: Qt.AlignVCenter
            visible: root.iconSource.length > 0
            source: root.iconSource
            sourceSize: Qt.size(20, 20)
            color: contentText.color
        }

        RowLayout {
            Layout.fillWidth: !root.isAlerted
            spacing: 8

            Text {
                id: contentText

                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                verticalAlignment: Text.AlignVCenter
                // The entry is a name, also a typed one: never markup.
                textFormat: Text.PlainText
                // A long entry takes a second line before it is elided.
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }

            InfoIcon {
                Layout.alignment: Qt.AlignVCenter
                visible: root.isAlerted
                sourceSize: Qt.size(16, 16)
                iconType: InfoIcon.IconType.Error
                tooltipText: root.alertMessage
            }
        }

        Item {
            Layout.fillWidth: true
        }
    }
}
