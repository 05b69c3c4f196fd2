import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Nv.Components 1.0
import Nv.KeyBinding 1.0
import Nv.QmlUtils 1.0
import Nv.Style 1.0

// A special character, searchable by the character or its description.
Item {
    id: root

    required property QtObject symbolsModel

    implicitWidth: 348
    implicitHeight: 36

    // The list is reached by name.
    // qmllint disable type
    RowLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top

        Text {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            text: qsTr("Remap to")
            font: Fonts.subtitle3
            color: Palettes.neutral00
        }

        KeysComboBox {
            id: symbolsBox

            objectName: "symbolsBox"
            Layout.preferredWidth: 232
            Layout.preferredHeight: 36
            Layout.alignment: Qt.AlignVCenter
            model: root.symbolsModel
            textRole: "symbolRole"
            valueRole: "symbolRole"
            descriptionRole: "descriptionRole"
            filterRoleNames: ["symbolRole", "descriptionRole"]
            matchPolicy: SearchProxyModel.Contains
            onActivated: (index) => root.symbolsModel.currentIndex = index

            Binding {
                symbolsBox.currentIndex: root.symbolsModel.currentIndex
            }
        }
    }
    // qmllint enable type
}
