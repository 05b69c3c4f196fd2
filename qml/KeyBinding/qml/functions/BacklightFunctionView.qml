import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.KeyBinding 1.0
import Nv.Style 1.0

// A backlight action and, for Select Effect, the effect.
Item {
    id: root

    property BacklightFunctionModel model

    implicitWidth: contentLayout.implicitWidth
    implicitHeight: contentLayout.implicitHeight

    // The action lists are combo box models, reached by name.
    // qmllint disable type
    ColumnLayout {
        id: contentLayout

        anchors.fill: parent
        spacing: 0

        Text {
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
            Layout.alignment: Qt.AlignLeft
            Layout.preferredHeight: 28
            verticalAlignment: Text.AlignVCenter
            visible: root.model.effectsVisible
            text: qsTr("Effects")
            font: Fonts.subtitle3
            color: Palettes.neutral00
        }

        ActionsGridView {
            objectName: "effects"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            visible: root.model.effectsVisible
            model: root.model.effectsModel
            currentIndex: root.model.effectsModel.currentIndex
            onItemSelected: (index) => root.model.effectsModel.currentIndex = index
        }
    }
    // qmllint enable type
}
