import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.KeyBinding 1.0
import Nv.QmlUtils 1.0
import Nv.Style 1.0

// A media action and, for Select Audio Output Device, the output.
Item {
    id: root

    property MediaFunctionModel model

    implicitWidth: mediaLayout.implicitWidth
    implicitHeight: mediaLayout.implicitHeight

    // The lists are list models of C++, reached by name.
    // qmllint disable type
    ColumnLayout {
        id: mediaLayout

        anchors.fill: parent
        spacing: 0

        Text {
            id: actionLabel

            Layout.alignment: Qt.AlignLeft
            Layout.preferredHeight: 28
            verticalAlignment: Text.AlignVCenter
            text: qsTr("Action")
            font: Fonts.subtitle3
            color: Palettes.neutral00
        }

        ActionsGridView {
            objectName: "actions"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            Layout.bottomMargin: 16
            model: root.model.actionsModel
            currentIndex: root.model.actionsModel.currentIndex
            onItemSelected: (index) => root.model.actionsModel.currentIndex = index
        }

        Text {
            id: soundOutputLabel

            Layout.alignment: Qt.AlignLeft
            Layout.bottomMargin: 4
            visible: root.model.audioOutputVisible
            text: qsTr("Audio output device")
            font: Fonts.body2
            color: Palettes.neutral300
        }

        ComboBox {
            id: audioOutputBox

            objectName: "audioOutputBox"
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            visible: root.model.audioOutputVisible
            model: root.model.audioOutputsModel
            textRole: "nameRole"
            valueRole: "idRole"
            onActivated: () => root.model.audioOutput = audioOutputBox.currentValue

            Binding {
                audioOutputBox.currentIndex: ModelUtils.getIndexByValue(root.model.audioOutputsModel, "idRole",
                                                                        root.model.audioOutput)
            }
        }
    }
    // qmllint enable type
}
