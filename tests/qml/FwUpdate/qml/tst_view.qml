import QtQuick
import QtTest
import Nv.FwUpdate 1.0
import Nv.Style 1.0

// The firmware version view over the bench's model: the button per state
// (text, held look, enabled, what a click does), its tool tip, the dialog
// only in ReadyToInstallNewVersion, and the single and multi-module layouts
// with their texts and colours.
FwUpdateCase {
    id: testCase

    name: "FwVersionView"

    Component {
        id: viewComponent

        FwVersionView {
            x: 16
            y: 16
            width: 348
            // qmllint disable unqualified
            fwUpdateModel: bench.model
            // qmllint enable unqualified
        }
    }

    function makeView() {
        const view = createTemporaryObject(viewComponent, testCase)
        verify(view)
        return view
    }

    function button(view) {
        return findNamed(view, "fwUpdateButton")
    }

    function test_button_data() {
        return [
            { tag: "ReadyToCheck", state: FwUpdateModel.ReadyToCheck, text: "Check for Updates", down: false,
              enabled: true, click: "check" },
            { tag: "Checking", state: FwUpdateModel.Checking, text: "Checking...", down: true, enabled: true,
              click: "nothing" },
            { tag: "ReadyToInstallNewVersion", state: FwUpdateModel.ReadyToInstallNewVersion, text: "Update",
              down: false, enabled: true, click: "dialog" },
            { tag: "ReadyToStartMandatoryFwUpdate", state: FwUpdateModel.ReadyToStartMandatoryFwUpdate,
              text: "Update", down: false, enabled: true, click: "start" },
            { tag: "RequiredUsbConnection", state: FwUpdateModel.RequiredUsbConnection, text: "Update", down: false,
              enabled: false, click: "nothing" },
            { tag: "Updating", state: FwUpdateModel.Updating, text: "Updating...", down: true, enabled: true,
              click: "nothing" },
            // Behind a failure's popup: what the versions offer, which a
            // click turns to.
            { tag: "UpdateFailed", state: FwUpdateModel.UpdateFailed, text: "Check for Updates", down: false,
              enabled: true, click: "check" },
            { tag: "UpdateFailed, newer offered", state: FwUpdateModel.UpdateFailed,
              offer: FwUpdateModel.ReadyToInstallNewVersion, text: "Update", down: false, enabled: true,
              click: "dialog" },
            { tag: "UpdateFailed, reinstall offered", state: FwUpdateModel.UpdateFailed,
              offer: FwUpdateModel.ReadyToStartMandatoryFwUpdate, text: "Update", down: false, enabled: true,
              click: "start" },
            { tag: "UpdateFailed, cable needed", state: FwUpdateModel.UpdateFailed,
              offer: FwUpdateModel.RequiredUsbConnection, text: "Update", down: false, enabled: false,
              click: "nothing" },
        ]
    }

    function test_button(data) {
        bench.setOfferedState(data.offer === undefined ? FwUpdateModel.ReadyToCheck : data.offer)
        bench.setState(data.state)
        const usbNeeded = (data.offer === undefined ? data.state : data.offer) === FwUpdateModel.RequiredUsbConnection
        const view = makeView()
        const updateButton = button(view)
        compare(updateButton.text, data.text)
        compare(updateButton.down, data.down)
        compare(updateButton.enabled, data.enabled)
        verify(updateButton.highlighted)
        const toolTip = findNamed(view, "usbToolTip")
        compare(toolTip.text, usbNeeded
                ? "To continue, turn on your device, connect it via USB cable" : "")
        mouseMove(updateButton)
        tryCompare(updateButton, "hovered", true)
        if (!data.enabled)
            tryCompare(toolTip, "visible", true)
        else
            verify(!toolTip.visible)

        const dialog = findNamed(view, "fwVersionViewConfirmation")
        mouseClick(updateButton)
        const popup = bench.model.popupModel
        switch (data.click) {
        case "check":
            // Without a device the check ends at once with its toast.
            compare(bench.toastsCount(), 1)
            compare(bench.model.state, FwUpdateModel.ReadyToCheck)
            verify(!dialog.visible)
            break
        case "dialog":
            tryCompare(dialog, "opened", true)
            compare(bench.model.state, FwUpdateModel.ReadyToInstallNewVersion)
            compare(popup.state, FwUpdatePopupModel.WaitForUpdate)
            keyClick(Qt.Key_Return)
            tryCompare(dialog, "visible", false)
            // Started (and, without a device, failed at once).
            compare(popup.state, FwUpdatePopupModel.InstallationFailed)
            compare(bench.model.state, FwUpdateModel.UpdateFailed)
            break
        case "start":
            compare(popup.state, FwUpdatePopupModel.InstallationFailed)
            compare(bench.model.state, FwUpdateModel.UpdateFailed)
            verify(!dialog.visible)
            break
        default:
            compare(bench.model.state, data.state)
            compare(bench.toastsCount(), 0)
            compare(popup.state, FwUpdatePopupModel.WaitForUpdate)
            verify(!dialog.visible)
            break
        }
        park()
    }

    // The dialog's Cancel starts nothing.
    function test_dialogCancelStartsNothing() {
        bench.setState(FwUpdateModel.ReadyToInstallNewVersion)
        const view = makeView()
        const dialog = findNamed(view, "fwVersionViewConfirmation")
        mouseClick(button(view))
        tryCompare(dialog, "opened", true)
        keyClick(Qt.Key_Escape)
        tryCompare(dialog, "visible", false)
        compare(bench.model.state, FwUpdateModel.ReadyToInstallNewVersion)
        compare(bench.model.popupModel.state, FwUpdatePopupModel.WaitForUpdate)
    }

    function test_noRows() {
        const view = makeView()
        compare(findNamed(view, "titleText").text, "Firmware Version")
        verify(findNamed(view, "singleMcuView"))
        compare(findAllNamed(view, "currentVersionText").length, 0)
        verify(button(view).visible)
    }

    function test_oneMcu() {
        bench.setVersions([{ mcu: "Main", current: "1.2.0", available: "1.3.0" }])
        bench.setState(FwUpdateModel.ReadyToInstallNewVersion)
        const view = makeView()
        verify(findNamed(view, "singleMcuView"))
        const current = findNamed(view, "currentVersionText")
        const newer = findNamed(view, "newVersionText")
        compare(current.text, "v 1.2.0")
        compare(newer.text, "New v 1.3.0")
        verify(newer.visible)
        compare(button(view).text, "Update")
        // One line: the texts and the button side by side.
        const currentAt = current.mapToItem(view, 0, 0)
        const buttonAt = button(view).mapToItem(view, 0, 0)
        verify(Math.abs(currentAt.y + current.height / 2 - (buttonAt.y + button(view).height / 2)) <= 1)
        tryVerify(() => shows(current, Palettes.neutral300), 5000, "current version colour")
        tryVerify(() => shows(newer, Palettes.info), 5000, "new version colour")
    }

    function test_invalidVersion() {
        bench.setVersions([{ mcu: "Main", current: "100.0.0", available: "100.1.0" }])
        const view = makeView()
        const current = findNamed(view, "currentVersionText")
        compare(current.text, "Error")
        tryVerify(() => shows(current, Palettes.error), 5000, "error colour")
        compare(findNamed(view, "newVersionText").text, "New v 100.1.0")
        verify(findNamed(view, "newVersionText").visible)
    }

    function test_severalMcus() {
        bench.setVersions([{ mcu: "Main", current: "1.12.0", available: "1.13.0" },
                           { mcu: "NumpadModule", current: "1.4.0" },
                           { mcu: "MediaModule", current: "1.3.0" }])
        const view = makeView()
        verify(findNamed(view, "multiMcusView"))
        compare(findAllNamed(view, "mcuNameText").map(text => text.text), ["Keyboard", "Numpad", "Media Dock"])
        compare(findAllNamed(view, "currentVersionText").map(text => text.text), ["v 1.12.0", "v 1.4.0", "v 1.3.0"])
        compare(findAllNamed(view, "newVersionText").filter(text => text.visible).length, 1)
        compare(button(view).width, 124)
        const names = findAllNamed(view, "mcuNameText")
        const first = names[0].mapToItem(view, 0, 0)
        const second = names[1].mapToItem(view, 0, 0)
        verify(second.y - first.y >= 16 + 24)
        // Back to one row: the single layout again.
        bench.setVersions([{ mcu: "Main", current: "1.12.0" }])
        tryVerify(() => findNamed(view, "singleMcuView") !== null)
    }
}
