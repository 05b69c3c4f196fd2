import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Nv.Components 1.0
import Nv.KeyBinding 1.0
import Nv.Style 1.0

// A profile switch and, for Select Profile, the profile.
Item {
    id: root

    property ProfileFunctionModel model

    implicitWidth: contentLayout.implicitWidth
    implicitHeight: contentLayout.implicitHeight

    // The lists are list models of C++, reached by name.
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
            id: actions

            objectName: "actions"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            Layout.bottomMargin: 16
            model: root.model.actionsModel
            currentIndex: root.model.actionsModel.currentIndex
            onItemSelected: (index) => root.model.actionsModel.currentIndex = index
        }

        Label {
            Layout.fillWidth: true
            Layout.bottomMargin: 4
            horizontalAlignment: Text.AlignLeft
            visible: root.model.profilesVisible
            text: qsTr("Select Profile")
            font: Fonts.body2
            color: Palettes.neutral300
        }

        ComboBox {
            id: profileBox

            objectName: "profileBox"
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            visible: root.model.profilesVisible
            model: root.model.profilesModel
            textRole: "profileName"
            valueRole: "profileId"
            onActivated: () => root.model.profileId = profileBox.currentValue

            Binding {
                profileBox.currentIndex: root.model.profileIndex
            }
        }
    }
    // qmllint enable type
}
