import QtQuick
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.KeyBinding 1.0
import Nv.QmlUtils 1.0
import Nv.Style 1.0

// Another key and, once one is chosen, the modifiers held with it.
Item {
    id: root

    required property QtObject keysModel
    required property QtObject modifiersModel
    required property bool modifiersVisible

    implicitWidth: 348
    implicitHeight: layout.implicitHeight

    // The lists are reached by name.
    // qmllint disable type
    ColumnLayout {
        id: layout

        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillHeight: false
            Layout.bottomMargin: 16
            Layout.alignment: Qt.AlignTop

            Text {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                text: qsTr("Remap to")
                font: Fonts.subtitle3
                color: Palettes.neutral00
            }

            KeysComboBox {
                id: keysBox

                objectName: "keysBox"
                Layout.preferredWidth: 232
                Layout.preferredHeight: 36
                Layout.alignment: Qt.AlignVCenter
                model: root.keysModel
                textRole: "nameRole"
                valueRole: "valueRole"
                descriptionRole: "descriptionRole"
                filterRoleNames: ["nameRole", "descriptionRole"]
                matchPolicy: SearchProxyModel.Contains
                onActivated: (index) => root.keysModel.currentIndex = index

                Binding {
                    keysBox.currentIndex: root.keysModel.currentIndex
                }
            }
        }

        RowLayout {
            objectName: "modifiersHeading"
            Layout.fillHeight: false
            Layout.bottomMargin: 8
            spacing: 8
            visible: root.modifiersVisible

            Text {
                Layout.preferredHeight: 28
                verticalAlignment: Text.AlignVCenter
                text: qsTr("Modifiers")
                font: Fonts.subtitle3
                color: Palettes.neutral00
            }

            InfoIcon {
                Layout.alignment: Qt.AlignVCenter
                tooltipText: qsTr("You can select a modifier(s) to create a new binding")
            }
        }

        StandardKeysModifiersView {
            id: modifiers

            objectName: "modifiers"
            Layout.fillWidth: true
            Layout.preferredHeight: 128
            visible: root.modifiersVisible
            model: root.modifiersModel
        }
    }
    // qmllint enable type
}
