import Nv.Components 1.0

// The question before an optional firmware update; its user starts the
// update on confirmed.
ConfirmationDialog {
    title: qsTr("Firmware Updates Available")
    explanationText: qsTr("A new firmware version is available. "
                          + "Updating the firmware is important to ensure optimal performance, "
                          + "improved features, and compatibility with the latest updates. "
                          + "It can take up to 2 minutes. Would you like to update it now?")
    confirmButtonText: qsTr("Update")
    defaultButton: ConfirmationDialog.DefaultButton.Confirm
}
