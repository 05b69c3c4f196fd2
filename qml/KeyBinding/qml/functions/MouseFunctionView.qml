pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.KeyBinding 1.0
import Nv.Style 1.0

// A mouse button or scroll direction and, for a button, how it clicks.
Item {
    id: root

    property MouseFunctionModel model

    implicitWidth: contentLayout.implicitWidth
    implicitHeight: contentLayout.implicitHeight

    QtObject {
        id: internal

        readonly property int mouseButtonOptionsVPadding: 4
        readonly property int mouseButtonOptionsHPadding: 8
        readonly property MouseButtonParamsListModel buttonParamsModel: root.model.buttonParamsModel
    }

    ColumnLayout {
        id: contentLayout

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

        // qmllint disable type
        ActionsGridView {
            objectName: "actions"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            Layout.bottomMargin: 16
            model: root.model.actionsModel
            currentIndex: root.model.actionsModel.currentIndex
            onItemSelected: (index) => root.model.actionsModel.currentIndex = index
        }
        // qmllint enable type

        Text {
            Layout.alignment: Qt.AlignLeft
            Layout.preferredHeight: 28
            Layout.bottomMargin: 8
            verticalAlignment: Text.AlignVCenter
            visible: root.model.buttonParamsVisible
            text: qsTr("Settings")
            font: Fonts.subtitle3
            color: Palettes.neutral00
        }

        Rectangle {
            objectName: "buttonOptions"
            Layout.fillWidth: true
            Layout.bottomMargin: 8
            Layout.preferredHeight: mouseButtonOptionsView.contentHeight + 2 * internal.mouseButtonOptionsVPadding
            visible: root.model.buttonParamsVisible
            color: Palettes.neutral600

            ListView {
                id: mouseButtonOptionsView

                objectName: "mouseButtonOptionsView"
                anchors.fill: parent
                anchors.topMargin: internal.mouseButtonOptionsVPadding
                anchors.bottomMargin: internal.mouseButtonOptionsVPadding
                anchors.leftMargin: internal.mouseButtonOptionsHPadding
                anchors.rightMargin: internal.mouseButtonOptionsHPadding
                spacing: 0
                interactive: false
                model: internal.buttonParamsModel

                delegate: MouseButtonOptionDelegate {
                    width: mouseButtonOptionsView.width
                }
            }
        }

        RowLayout {
            objectName: "autoFireRow"
            Layout.fillWidth: true
            visible: root.model.buttonParamsVisible && internal.buttonParamsModel.isAutoFire

            Text {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                text: qsTr("Clicks per second")
                font: Fonts.subtitle3
                color: Palettes.neutral100
            }

            IntNumberInput {
                id: autoFireRateInput

                objectName: "autoFireRateInput"
                Layout.preferredWidth: 56
                Layout.preferredHeight: 36
                value: internal.buttonParamsModel.autoFireRate
                minValue: internal.buttonParamsModel.minAutoFireRate
                maxValue: internal.buttonParamsModel.maxAutoFireRate
                onValueSubmitted: (editedValue) => internal.buttonParamsModel.autoFireRate = editedValue
            }
        }
    }

    component MouseButtonOptionDelegate: Item {
        id: mouseButtonOption

        required property int index
        required property string optionName
        required property string optionHint

        implicitHeight: optionLayout.implicitHeight

        RowLayout {
            id: optionLayout

            anchors.fill: parent
            spacing: 8

            RadioDelegate {
                id: optionRadio

                objectName: "option" + mouseButtonOption.index
                // Reached by Tab, as every control of the panel.
                focusPolicy: Qt.StrongFocus
                Layout.fillWidth: true
                text: mouseButtonOption.optionName
                onClicked: () => internal.buttonParamsModel.currentIndex = mouseButtonOption.index

                Binding {
                    optionRadio.checked: mouseButtonOption.index === internal.buttonParamsModel.currentIndex
                }
            }

            InfoIcon {
                Layout.alignment: Qt.AlignVCenter
                tooltipText: mouseButtonOption.optionHint
            }
        }
    }
}
