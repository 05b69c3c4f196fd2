import QtQuick
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Style 1.0

// The "Social" section: the maker's pages on seven services, each opened in
// the desktop's browser. The addresses are fixed here, https only.
Item {
    id: root

    implicitWidth: contentLayout.implicitWidth
    implicitHeight: contentLayout.implicitHeight

    ListModel {
        id: socialLinks

        ListElement { iconRole: "fb.svg"; linkRole: "https://www.facebook.com/norvane" }
        ListElement { iconRole: "ig.svg"; linkRole: "https://www.instagram.com/norvane" }
        ListElement { iconRole: "youtube.svg"; linkRole: "https://www.youtube.com/@norvane" }
        ListElement { iconRole: "discord.svg"; linkRole: "https://discord.gg/norvane" }
        ListElement { iconRole: "reddit.svg"; linkRole: "https://www.reddit.com/r/norvane" }
        ListElement { iconRole: "tiktok.svg"; linkRole: "https://www.tiktok.com/@norvane" }
        ListElement { iconRole: "x.svg"; linkRole: "https://x.com/norvane" }
    }

    ColumnLayout {
        id: contentLayout

        anchors.fill: parent
        spacing: 0

        Text {
            Layout.preferredHeight: 28
            verticalAlignment: Text.AlignVCenter
            color: Palettes.neutral100
            font: Fonts.subtitle3
            text: qsTr("Social")
        }

        Text {
            Layout.fillWidth: true
            Layout.preferredHeight: 24
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            color: Palettes.neutral300
            font: Fonts.body2
            text: qsTr("Check our Social Media for more information and join our communities")
        }

        RowLayout {
            Layout.topMargin: 24
            spacing: 20

            Repeater {
                model: socialLinks

                delegate: IconButton {
                    id: socialButton

                    required property string iconRole
                    required property string linkRole

                    objectName: "social_" + iconRole
                    icon.width: 20
                    icon.height: 20
                    icon.source: Assets.icon("social", iconRole)
                    onClicked: Qt.openUrlExternally(socialButton.linkRole)

                    MouseArea {
                        anchors.fill: parent
                        enabled: false
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                    }
                }
            }
        }
    }
}
