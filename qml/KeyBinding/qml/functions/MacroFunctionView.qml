import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Nv.Components 1.0
import Nv.KeyBinding 1.0
import Nv.Style 1.0

// One macro of the active profile, with the list's alerts.
Item {
    id: root

    property MacroFunctionModel model

    implicitWidth: contentLayout.implicitWidth
    implicitHeight: contentLayout.implicitHeight

    // The lists are list models of C++, reached by name.
    // qmllint disable type
    ColumnLayout {
        id: contentLayout

        anchors.fill: parent
        spacing: 4

        Text {
            Layout.alignment: Qt.AlignLeft
            text: qsTr("Select Macro")
            font: Fonts.body2
            color: Palettes.neutral300
        }

        CustomComboBox {
            id: macroBox

            objectName: "macroBox"
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            enabled: macroBox.count > 0
            model: root.model.macroListModel
            valueRole: "macroId"
            textRole: "macroName"
            isAlertedRole: "isAlerted"
            alertMessageRole: "alertMessage"
            onActivated: () => root.model.macroId = macroBox.currentValue

            Binding {
                macroBox.currentIndex: root.model.macroIndex
            }
        }
    }
    // qmllint enable type
}
