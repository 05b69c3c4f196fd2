import QtQuick
import QtQuick.Layouts
import Nv.Style 1.0
import Nv.Components 1.0

// The keyboard's visual layout. A change resets the keyboard, so it is
// written only once the user confirms it.
// The list is handed over as a plain object.
// qmllint disable type
Item {
    id: root

    // The keyboard model's visualLayoutsModel.
    required property QtObject model
    // What the layout's help keeps within.
    property alias tooltipBounds: layoutLabel.tooltipBounds

    implicitWidth: contentsLayout.implicitWidth
    implicitHeight: contentsLayout.implicitHeight

    QtObject {
        id: internal

        // The list's index as last confirmed: a pick of it asks nothing.
        property int previousIndex: -1
        property int pendingIndex: -1

        function requestLayoutChange(index: int) {
            pendingIndex = index
            layoutDialog.open()
        }

        function submitLayoutChange() {
            root.model.currentIndex = pendingIndex
            previousIndex = root.model.currentIndex
        }

        function rejectLayoutChange() {
            pendingIndex = -1
            layoutSelector.currentIndex = root.model.currentIndex
        }
    }

    RowLayout {
        id: contentsLayout

        anchors.fill: parent
        spacing: 0

        TextWithInfo {
            id: layoutLabel

            Layout.alignment: Qt.AlignVCenter
            text: qsTr("Layout")
            tooltipText: qsTr("You can change the keyboard layout.")
            color: Palettes.neutral100
        }

        Item {
            Layout.fillWidth: true
        }

        ComboBox {
            id: layoutSelector

            objectName: "layoutSelector"
            Layout.preferredHeight: 36
            model: root.model
            textRole: "nameRole"
            valueRole: "valueRole"
            onActivated: {
                if (currentIndex !== internal.previousIndex)
                    internal.requestLayoutChange(currentIndex)
            }

            // A pick that is not confirmed is put back by hand; the binding
            // stays.
            Binding on currentIndex {
                    value: root.model.currentIndex
                }
        }
    }

    ConfirmationDialog {
        id: layoutDialog

        objectName: "layoutDialog"
        height: 150
        title: qsTr("Keyboard layout change")
        confirmButtonText: qsTr("Confirm")
        explanationText: qsTr("You are about to change the keyboard layout to %1. "
                              + "This will reset the device to factory settings.").arg(layoutSelector.currentText)
        onConfirmed: internal.submitLayoutChange()
        onRejected: internal.rejectLayoutChange()
        onDiscarded: internal.rejectLayoutChange()
    }

    Component.onCompleted: internal.previousIndex = root.model.currentIndex
}
