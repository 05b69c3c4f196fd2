import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.KeyBinding 1.0
import Nv.Style 1.0

// An operating-system command, picked from a grid of fixed height.
Item {
    id: root

    property OsCommandFunctionModel model

    implicitWidth: contentLayout.implicitWidth
    implicitHeight: contentLayout.implicitHeight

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

        // qmllint disable type
        ActionsGridView {
            objectName: "actions"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            model: root.model.actionsModel
            currentIndex: root.model.actionsModel.currentIndex
            onItemSelected: (index) => root.model.actionsModel.currentIndex = index
        }
        // qmllint enable type
    }
}
