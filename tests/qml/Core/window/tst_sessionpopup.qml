import QtQuick
import QtTest
import Nv.Core 1.0

// The inactive-session popup over the fake model: the model alone opens and
// closes it, Escape and outside presses do nothing, Continue only asks the
// model to check again, and the error line moves nothing.
CoreCase {
    id: testCase

    name: "InactiveDeviceSessionPopup"

    Component {
        id: popupComponent

        InactiveDeviceSessionPopup {
            model: bench.coreModel.inactiveDeviceSessionModel
        }
    }

    function makeShownPopup() {
        const session = core().inactiveDeviceSessionModel
        session.popupMessage = "The device is currently used by another application. Please close it to proceed."
        session.popupVisible = true
        const popup = createTemporaryObject(popupComponent, testCase)
        verify(popup)
        tryCompare(popup, "opened", true)
        return popup
    }

    function test_onlyTheModelClosesIt() {
        const popup = makeShownPopup()
        compare([popup.width, popup.height], [480, 167])
        compare(popup.title, "Active Session Warning")
        const titleRow = popup.contentItem.children[0]
        verify(titleRow.visible)
        const closeButtons = objectsBelow(popup).filter(object => object.icon !== undefined
                                                        && String(object.icon.source).endsWith("other/close.svg"))
        compare(closeButtons.length, 1)
        verify(!closeButtons[0].visible)

        keyClick(Qt.Key_Escape)
        mouseClick(testCase, 5, 5)
        mousePress(testCase, testCase.width - 5, testCase.height - 5)
        mouseRelease(testCase, testCase.width - 5, testCase.height - 5)
        verify(popup.opened)

        core().inactiveDeviceSessionModel.popupVisible = false
        tryCompare(popup, "visible", false)
        compare(core().calls, [])
    }

    function test_continueOnlyRechecks() {
        const popup = makeShownPopup()
        mouseClick(findNamed(popup, "continueButton"))
        compare(core().calls, ["recheck()"])
        verify(popup.opened)
        // The binding still holds: the model still decides.
        core().inactiveDeviceSessionModel.popupVisible = false
        tryCompare(popup, "visible", false)
    }

    function test_errorLineMovesNothing() {
        const popup = makeShownPopup()
        const button = findNamed(popup, "continueButton")
        const line = findNamed(popup, "errorLine")
        const message = findNamed(popup, "messageText")
        verify(!line.visible)
        const before = button.mapToItem(null, 0, 0)
        compare(findNamed(popup, "errorMessage").height, 16)

        core().inactiveDeviceSessionModel.errorMessageVisible = true
        verify(line.visible)
        compare(findNamed(popup, "errorText").text, "Active session detected. Please terminate it to proceed.")
        compare(button.mapToItem(null, 0, 0), before)
        compare(popup.height, 167)

        // The message follows the model live.
        core().inactiveDeviceSessionModel.popupMessage = "Another text"
        compare(message.text, "Another text")
    }
}
