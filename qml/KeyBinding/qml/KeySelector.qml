import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.KeyUtils 1.0
import Nv.Style 1.0

// The key picked for binding, with a cross that asks to clear its binding.
// It writes nothing itself: what it shows follows its two inputs.
Item {
    id: root

    property string labelText
    property bool showToolTip: true
    property string toolTipText: qsTr("You can select a key to create a new binding")
    property var selectedKey
    property string selectedKeyName

    signal clearBindingRequested()

    implicitWidth: outerLayout.implicitWidth
    implicitHeight: outerLayout.implicitHeight

    QtObject {
        id: internal

        readonly property int selectorWidth: 232
        readonly property int selectorHeight: 36
        readonly property int layoutSpacing: 8
        readonly property bool editMode: KeyUtils.isValidKey(root.selectedKey)
    }

    RowLayout {
        id: outerLayout

        anchors.fill: parent
        spacing: 0

        RowLayout {
            id: infoLabelLayout

            Layout.fillWidth: true
            Layout.preferredHeight: internal.selectorHeight
            Layout.alignment: Qt.AlignVCenter
            spacing: internal.layoutSpacing

            Label {
                id: infoLabel

                objectName: "infoLabel"
                Layout.alignment: Qt.AlignVCenter
                text: root.labelText
                font: Fonts.subtitle3
                color: Palettes.neutral00
            }

            InfoIcon {
                id: info

                objectName: "info"
                Layout.alignment: Qt.AlignVCenter
                tooltipText: root.toolTipText
                visible: root.showToolTip
            }

            Item {
                Layout.fillWidth: true
            }
        }

        Item {
            id: keySelector

            objectName: "keySelector"
            Layout.preferredWidth: internal.selectorWidth
            Layout.preferredHeight: internal.selectorHeight

            Rectangle {
                objectName: "keySelectorBackground"
                anchors.fill: parent
                color: internal.editMode ? Palettes.neutral800 : Palettes.neutral600

                Label {
                    id: selectKeyLabel

                    objectName: "selectKeyLabel"
                    anchors.centerIn: parent
                    visible: !internal.editMode
                    text: qsTr("Select a key")
                    font: Fonts.body3
                    color: Palettes.neutral300
                }
            }

            Item {
                id: keyNameZone

                objectName: "keyNameZone"
                anchors.fill: parent
                visible: internal.editMode

                Label {
                    id: keyName

                    objectName: "keyName"
                    anchors.centerIn: parent
                    text: root.selectedKeyName
                    textFormat: Text.PlainText
                    font: Fonts.h5
                    color: Palettes.accent500
                    elide: Text.ElideNone
                }

                IconButton {
                    id: resetButton

                    objectName: "resetButton"
                    anchors.right: parent.right
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    visible: keyName.text.length > 0
                    icon.source: Assets.icon("other", "close.svg")
                    icon.width: 20
                    icon.height: 20
                    onClicked: root.clearBindingRequested()
                }
            }
        }
    }
}
