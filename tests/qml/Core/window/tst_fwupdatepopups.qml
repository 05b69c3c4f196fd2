import QtQuick
import QtTest
import Nv.Core 1.0
import Nv.FwUpdate 1.0
import Nv.QmlEnums 1.0

// The content's firmware popups over the fake core model: the progress
// popup opens on Updating and UpdateFailed and never closes from here; the
// confirmation shows exactly on the product settings with a newer firmware
// and the progress popup shut; confirming closes it and starts the update.
CoreCase {
    id: testCase

    name: "FwUpdatePopups"

    Component {
        id: contentComponent

        MainWindowContent {
            anchors.fill: parent
        }
    }

    function makeContent() {
        const content = createTemporaryObject(contentComponent, testCase)
        verify(content)
        return content
    }

    function test_checkOverSubscreenAndState_data() {
        const rows = []
        const subscreens = [["none", DeviceSubscreen.None], ["illumination", DeviceSubscreen.Illumination],
                            ["product settings", DeviceSubscreen.ProductSettings]]
        const states = [["ReadyToCheck", FwUpdateModel.ReadyToCheck], ["Checking", FwUpdateModel.Checking],
                        ["ReadyToInstallNewVersion", FwUpdateModel.ReadyToInstallNewVersion],
                        ["ReadyToStartMandatoryFwUpdate", FwUpdateModel.ReadyToStartMandatoryFwUpdate],
                        ["RequiredUsbConnection", FwUpdateModel.RequiredUsbConnection],
                        ["Updating", FwUpdateModel.Updating], ["UpdateFailed", FwUpdateModel.UpdateFailed]]
        for (const [subscreenName, subscreen] of subscreens) {
            for (const [stateName, state] of states) {
                rows.push({ tag: subscreenName + ", " + stateName, subscreen: subscreen, state: state,
                            popup: state === FwUpdateModel.Updating || state === FwUpdateModel.UpdateFailed,
                            confirmation: subscreen === DeviceSubscreen.ProductSettings
                                          && state === FwUpdateModel.ReadyToInstallNewVersion })
            }
        }
        return rows
    }

    function test_checkOverSubscreenAndState(data) {
        const content = makeContent()
        const popup = findNamed(content, "fwUpdatePopup")
        const confirmation = findNamed(content, "fwUpdateConfirmation")
        // The state first, then the subscreen: both changes check.
        core().fwUpdateModel.state = data.state
        if (data.subscreen !== DeviceSubscreen.None)
            core().appStateModel.openDeviceSubscreen("dev-1", data.subscreen)
        compare(popup.visible, data.popup)
        compare(confirmation.visible, data.confirmation)
        // The subscreen first, then the state.
        core().fwUpdateModel.state = FwUpdateModel.ReadyToCheck
        if (!data.popup)
            compare(confirmation.visible, false)
        core().fwUpdateModel.state = data.state
        compare(confirmation.visible, data.confirmation)
        compare(core().calls.filter(call => call.startsWith("startFwUpdate")), [])
    }

    function test_confirmationClosesWhenNoLongerWanted() {
        const content = makeContent()
        const confirmation = findNamed(content, "fwUpdateConfirmation")
        core().appStateModel.openDeviceSubscreen("dev-1", DeviceSubscreen.ProductSettings)
        core().fwUpdateModel.state = FwUpdateModel.ReadyToInstallNewVersion
        tryCompare(confirmation, "opened", true)
        core().appStateModel.openDeviceSubscreen("dev-1", DeviceSubscreen.Illumination)
        tryCompare(confirmation, "visible", false)
        compare(core().calls, ["openDeviceSubscreen(dev-1,5)", "openDeviceSubscreen(dev-1,1)"])
    }

    function test_confirmingStartsTheUpdate() {
        const content = makeContent()
        const confirmation = findNamed(content, "fwUpdateConfirmation")
        core().appStateModel.openDeviceSubscreen("dev-1", DeviceSubscreen.ProductSettings)
        core().fwUpdateModel.state = FwUpdateModel.ReadyToInstallNewVersion
        tryCompare(confirmation, "opened", true)
        core().calls = []
        keyClick(Qt.Key_Return)
        tryCompare(confirmation, "visible", false)
        compare(core().calls, ["startFwUpdate()"])
    }

    // The progress popup follows its model and stays when the state moves on.
    function test_progressPopupStays() {
        const content = makeContent()
        const popup = findNamed(content, "fwUpdatePopup")
        bench.setFwPopup(FwUpdatePopupModel.Installation, "Firmware Installation", 0.5)
        core().fwUpdateModel.state = FwUpdateModel.Updating
        tryCompare(popup, "opened", true)
        compare(findNamed(popup, "statusText").text, "Firmware Installation")
        core().fwUpdateModel.state = FwUpdateModel.ReadyToInstallNewVersion
        core().appStateModel.openDeviceSubscreen("dev-1", DeviceSubscreen.ProductSettings)
        verify(popup.visible)
        verify(!findNamed(content, "fwUpdateConfirmation").visible)
    }
}
