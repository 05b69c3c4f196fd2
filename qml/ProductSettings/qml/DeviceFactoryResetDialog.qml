import QtQuick
import Nv.Components 1.0

// Asks before a device goes back to its factory settings. The dialog exists
// only while it is open: each open() builds a fresh one, any close drops it.
Item {
    id: root

    required property string deviceName

    signal confirmed()

    function open() {
        dialogLoader.active = true
    }

    function close() {
        dialogLoader.active = false
    }

    QtObject {
        id: internal

        // The dialog's labels take their texts as rich text: the name, which
        // comes from the device, is put in escaped so that it shows as typed.
        readonly property string escapedName: root.deviceName.replace(/&/g, "&amp;").replace(/</g, "&lt;")
                                                             .replace(/>/g, "&gt;").replace(/"/g, "&quot;")
                                                             .replace(/'/g, "&#39;")
    }

    Loader {
        id: dialogLoader

        objectName: "dialogLoader"
        active: false
        // The linter of Qt 6.4 misses the document's ids inside a component.
        // qmllint disable unqualified
        sourceComponent: ConfirmationDialog {
            objectName: "factoryResetConfirmationDialog"
            height: 165
            // The title label tells rich text from plain by itself; marked
            // rich, the escaped name shows as typed there as well.
            title: "<html>" + qsTr("Reset device \"%1\" to factory settings?").arg(internal.escapedName)
            explanationText: qsTr("You are about to reset \"%1\" device to factory settings.<br/>"
                                  + "Device will reconnect after reset operation.").arg(internal.escapedName)
            confirmButtonText: qsTr("Reset")
            onConfirmed: root.confirmed()
            onClosed: dialogLoader.active = false
            Component.onCompleted: open()
        }
        // qmllint enable unqualified
    }
}
