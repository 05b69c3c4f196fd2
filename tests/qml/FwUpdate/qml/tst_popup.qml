import QtQuick
import QtQuick.Controls
import QtTest
import Nv.FwUpdate 1.0
import Nv.Style 1.0

// The firmware update popup over the model's popup model: per state its
// explanation, icon, status colour, bar colour, buttons and whether anything
// closes it; the bar's span 0 to 1; the confirmation dialog starts nothing
// unasked.
FwUpdateCase {
    id: testCase

    name: "FwUpdatePopup"

    Component {
        id: popupComponent

        FwUpdatePopup {
            // qmllint disable unqualified
            model: bench.model.popupModel
            // qmllint enable unqualified
        }
    }

    function makeOpenPopup() {
        const popup = createTemporaryObject(popupComponent, testCase)
        verify(popup)
        popup.open()
        tryCompare(popup, "opened", true)
        return popup
    }

    function closeButton(popup) {
        return objectsBelow(popup).find(object => object.icon !== undefined
                                        && String(object.icon.source).endsWith("other/close.svg"))
    }

    function test_states_data() {
        const installing = "A crucial firmware update is currently being installed on your device. It can take up to"
                         + " 2 minutes. Please do not close the application or disconnect the device until the update"
                         + " is fully complete."
        const complete = "The firmware update is complete. Your device is ready to use."
        const notCompleted = "The firmware update was not completed."
        return [
            { tag: "WaitForUpdate", state: FwUpdatePopupModel.WaitForUpdate, icon: "update.svg",
              status: Palettes.error, bar: Palettes.neutral400, cancel: false, finish: false, closable: false,
              explanation: installing },
            { tag: "Installation", state: FwUpdatePopupModel.Installation, icon: "update.svg",
              status: Palettes.info, bar: Palettes.neutral400, cancel: false, finish: false, closable: false,
              explanation: installing },
            { tag: "SuccessfulCompletion", state: FwUpdatePopupModel.SuccessfulCompletion, icon: "success.svg",
              status: Palettes.success, bar: Palettes.neutral400, cancel: false, finish: true, closable: true,
              explanation: complete },
            { tag: "DownloadFailed", state: FwUpdatePopupModel.DownloadFailed, icon: "no_internet.svg",
              status: Palettes.error, bar: Palettes.error, cancel: true, finish: false, closable: true,
              explanation: notCompleted },
            { tag: "InstallationFailed", state: FwUpdatePopupModel.InstallationFailed, icon: "error.svg",
              status: Palettes.error, bar: Palettes.error, cancel: true, finish: false, closable: true,
              explanation: notCompleted },
        ]
    }

    function test_states(data) {
        bench.setPopup(data.state, "Firmware Installation", 0.5)
        const popup = makeOpenPopup()
        compare([popup.width, popup.height], [480, 213])
        compare(popup.title, "Firmware Update")
        const icon = findNamed(popup, "statusIcon")
        verify(String(icon.source).endsWith("fw_update/" + data.icon), String(icon.source))
        const status = findNamed(popup, "statusText")
        compare(status.text, "Firmware Installation")
        compare(findNamed(popup, "explanationText").text, data.explanation)
        const bar = findNamed(popup, "progressBar")
        compare([bar.from, bar.to, bar.value], [0, 1, 0.5])
        compare(findNamed(popup, "rejectButton").visible, data.cancel)
        compare(findNamed(popup, "finishedButton").visible, data.finish)
        if (data.finish)
            verify(findNamed(popup, "finishedButton").highlighted)
        compare(closeButton(popup).visible, data.closable)
        compare(popup.closePolicy, data.closable ? (Popup.CloseOnPressOutside | Popup.CloseOnEscape)
                                                 : Popup.NoAutoClose)

        // Drawn: the icon and the text in the status colour, the bar's left
        // half in its colour and its right half the track's.
        waitForItemPolished(bar.parent)
        const barAt = bar.mapToItem(testCase, 0, 0)
        tryVerify(() => tinted(icon, data.status, Palettes.neutral800), 5000, "icon colour")
        tryVerify(() => shows(status, data.status), 5000, "status colour")
        comparePixels(testCase, "popup-" + data.tag, [
            { at: [barAt.x + bar.width * 0.25, barAt.y + bar.height / 2], color: data.bar, what: "bar" },
            { at: [barAt.x + bar.width * 0.75, barAt.y + bar.height / 2], color: Palettes.neutral600, what: "track" },
        ], 8)

        keyClick(Qt.Key_Escape)
        if (data.closable) {
            tryCompare(popup, "visible", false)
        } else {
            verify(popup.opened)
            mouseClick(testCase, 5, 5)
            verify(popup.opened)
        }
    }

    function test_buttonsAndCloseButtonClose_data() {
        return [
            { tag: "finish", state: FwUpdatePopupModel.SuccessfulCompletion, press: popup => mouseClick(findNamed(popup, "finishedButton")) },
            { tag: "cancel", state: FwUpdatePopupModel.InstallationFailed, press: popup => mouseClick(findNamed(popup, "rejectButton")) },
            { tag: "close button", state: FwUpdatePopupModel.DownloadFailed, press: popup => mouseClick(closeButton(popup)) },
            { tag: "outside", state: FwUpdatePopupModel.SuccessfulCompletion, press: popup => mouseClick(testCase, 5, 5) },
        ]
    }

    function test_buttonsAndCloseButtonClose(data) {
        bench.setPopup(data.state, "Done", 1)
        const popup = makeOpenPopup()
        data.press(popup)
        tryCompare(popup, "visible", false)
        // Closing changes nothing in the model.
        compare(bench.model.popupModel.state, data.state)
    }

    // The state turns while the popup is open; a full bar.
    function test_followsTheModel() {
        bench.setPopup(FwUpdatePopupModel.Installation, "Firmware Installation", 0.25)
        const popup = makeOpenPopup()
        keyClick(Qt.Key_Escape)
        verify(popup.opened)
        bench.setPopup(FwUpdatePopupModel.SuccessfulCompletion, "Complete successfully", 1)
        compare(findNamed(popup, "statusText").text, "Complete successfully")
        // Once done it no longer says that the update is being installed.
        compare(findNamed(popup, "explanationText").text,
                "The firmware update is complete. Your device is ready to use.")
        verify(findNamed(popup, "finishedButton").visible)
        const bar = findNamed(popup, "progressBar")
        // The buttons' row has come: the bar has moved.
        waitForItemPolished(bar.parent)
        const barAt = bar.mapToItem(testCase, 0, 0)
        comparePixels(testCase, "popup-full", [
            { at: [barAt.x + bar.width - 4, barAt.y + bar.height / 2], color: Palettes.neutral400, what: "full bar" },
        ], 8)
        keyClick(Qt.Key_Escape)
        tryCompare(popup, "visible", false)
    }

    // What waits for the installation's end, said at the buttons' place in
    // each language: the whole of it shown within the popup, which grows
    // for it, the explanation above whole too; gone once the update ends.
    function test_sessionWaits_data() {
        const said = {
            en: { quit: "Tavrin ends once the installation has ended.",
                  logout: "The logout was put off until the installation has ended. Log out again then." },
            de: { quit: "Tavrin wird nach Abschluss der Installation beendet.",
                  logout: "Die Abmeldung wurde bis zum Ende der Installation aufgeschoben. Melden Sie sich danach erneut ab." },
            fr: { quit: "Tavrin se fermera une fois l’installation terminée.",
                  logout: "La déconnexion a été reportée jusqu’à la fin de l’installation. Déconnectez-vous ensuite de nouveau." },
        }
        const rows = []
        for (const language of ["en", "de", "fr"]) {
            const words = said[language]
            rows.push({ tag: language + ", nothing waits", language: language, quit: false, logout: false, text: "" })
            rows.push({ tag: language + ", the quit", language: language, quit: true, logout: false, text: words.quit })
            rows.push({ tag: language + ", the logout", language: language, quit: false, logout: true,
                        text: words.logout })
            rows.push({ tag: language + ", both", language: language, quit: true, logout: true,
                        text: words.quit + " " + words.logout })
        }
        return rows
    }

    function test_sessionWaits(data) {
        verify(bench.useLanguage(data.language === "en" ? "" : data.language))
        try {
            bench.setPopup(FwUpdatePopupModel.Installation, "Firmware Installation", 0.5)
            bench.setWaits(data.quit, data.logout)
            const popup = makeOpenPopup()
            const line = findNamed(popup, "waitsText")
            const explanation = findNamed(popup, "explanationText")
            compare(line.visible, data.text !== "")
            if (data.text === "") {
                compare(popup.height, 213)
                return
            }
            compare(line.text, data.text)
            // The row, then the column around it, laid out again.
            waitForItemPolished(line.parent)
            waitForItemPolished(line.parent.parent)
            waitForItemPolished(popup.contentItem)
            const box = line.mapToItem(popup.contentItem, 0, 0)
            verify(line.height >= line.contentHeight - 0.5, `the line's ${line.contentHeight} in ${line.height}`)
            verify(box.y + line.height <= popup.contentItem.height + 0.5,
                   `the line ends at ${box.y + line.height} of ${popup.contentItem.height}`)
            verify(explanation.height >= explanation.contentHeight - 0.5,
                   `the explanation's ${explanation.contentHeight} in ${explanation.height}`)
            verify(popup.height >= 213 && popup.height <= testCase.height, `${popup.height}`)
            verify(bench.grabber.save(testCase, grabName("popup-waits-" + data.tag)))

            bench.setPopup(FwUpdatePopupModel.SuccessfulCompletion, "Complete successfully", 1)
            verify(!line.visible)
        } finally {
            bench.useLanguage("")
        }
    }

    Component {
        id: confirmationComponent

        FwUpdateConfirmationDialog {}
    }

    function test_confirmation() {
        const dialog = createTemporaryObject(confirmationComponent, testCase)
        const confirmed = createTemporaryObject(signalSpyComponent, testCase, { target: dialog, signalName: "confirmed" })
        dialog.open()
        tryCompare(dialog, "opened", true)
        compare(dialog.title, "Firmware Updates Available")
        compare(dialog.confirmButtonText, "Update")
        verify(dialog.explanationText.startsWith("A new firmware version is available. Updating the firmware"))
        verify(dialog.explanationText.endsWith("It can take up to 2 minutes. Would you like to update it now?"))
        keyClick(Qt.Key_Escape)
        tryCompare(dialog, "visible", false)
        compare(confirmed.count, 0)
        dialog.open()
        tryCompare(dialog, "opened", true)
        keyClick(Qt.Key_Return)
        tryCompare(dialog, "visible", false)
        compare(confirmed.count, 1)
    }

    Component {
        id: signalSpyComponent

        SignalSpy {}
    }
}
