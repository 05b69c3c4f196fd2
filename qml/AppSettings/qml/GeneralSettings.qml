import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Style 1.0

// The "General" section: language, start with the desktop session, the
// reset of the connection popup's remembered answer. Knows no model type;
// reports the user's actions through its signals.
Item {
    id: root

    required property QtObject languagesModel
    required property bool autoStartEnabled

    signal autoStartToggled()
    signal resetProfileConflictPopupClicked()

    implicitWidth: contentLayout.implicitWidth
    implicitHeight: contentLayout.implicitHeight

    ColumnLayout {
        id: contentLayout

        anchors.fill: parent
        spacing: 16

        Text {
            Layout.preferredHeight: 28
            verticalAlignment: Text.AlignVCenter
            color: Palettes.neutral100
            font: Fonts.subtitle3
            text: qsTr("General")
        }

        RowLayout {
            Layout.fillWidth: true

            Text {
                Layout.fillWidth: true
                Layout.fillHeight: true
                verticalAlignment: Text.AlignVCenter
                color: Palettes.neutral300
                font: Fonts.body2
                text: qsTr("Language")
            }

            ComboBox {
                id: languageBox

                objectName: "languageBox"
                Layout.preferredWidth: 200
                model: root.languagesModel
                textRole: "nameRole"
                // The list model is seen as a plain object here.
                // qmllint disable type
                onActivated: (index) => root.languagesModel.currentIndex = languageBox.currentIndex

                // Holds after every pick: the list follows the model.
                Binding on currentIndex {
                    value: root.languagesModel.currentIndex
                }
                // qmllint enable type
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 24

            Text {
                Layout.fillWidth: true
                Layout.fillHeight: true
                verticalAlignment: Text.AlignVCenter
                color: Palettes.neutral300
                font: Fonts.body2
                text: qsTr("Automatically start Tavrin on system start up")
            }

            Switch {
                id: autoStartSwitch

                objectName: "autoStartSwitch"
                checked: root.autoStartEnabled
                onToggled: root.autoStartToggled()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 24

            Text {
                Layout.fillHeight: true
                verticalAlignment: Text.AlignVCenter
                color: Palettes.neutral300
                font: Fonts.body2
                text: qsTr("Reset Connection Popup")
            }

            InfoIcon {
                tooltipText: qsTr("Reset Popup to choose action when connecting a new device")
                tooltipWidth: 212
            }

            Item {
                Layout.fillWidth: true
            }

            Button {
                objectName: "resetButton"
                text: qsTr("Reset")
                onClicked: root.resetProfileConflictPopupClicked()
            }
        }
    }
}
