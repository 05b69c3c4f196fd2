import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Style 1.0

// The "USB Polling rate" row: a label and the rates of the settings model's
// list. A pick writes the list's index; rates the model disables cannot be
// picked, though the current one may be disabled.
Item {
    id: root

    property alias model: pollingRateComboBox.model
    // What the explanation keeps within (the panel).
    property alias tooltipBounds: rateLabel.tooltipBounds

    implicitWidth: contentsLayout.implicitWidth
    implicitHeight: contentsLayout.implicitHeight

    RowLayout {
        id: contentsLayout

        anchors.fill: parent

        TextWithInfo {
            id: rateLabel

            Layout.alignment: Qt.AlignVCenter
            font: Fonts.subtitle3
            color: Palettes.neutral100
            text: qsTr("USB Polling rate")
            tooltipText: qsTr("A higher polling rate increases the precision of your mouse's tracking. "
                              + "With power saving mode active, higher polling rates are disabled to increase battery life.")
        }

        Item {
            Layout.fillWidth: true
        }

        CustomComboBox {
            id: pollingRateComboBox

            objectName: "pollingRateComboBox"
            Layout.preferredWidth: 124
            Layout.preferredHeight: 36
            Layout.alignment: Qt.AlignVCenter
            textRole: "nameRole"
            enabledRole: "enabledRole"
            onActivated: index => root.model.currentIndex = index

            Binding on currentIndex {
                value: root.model ? root.model.currentIndex : -1
            }
        }
    }
}
