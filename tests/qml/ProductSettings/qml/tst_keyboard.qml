import QtQuick
import QtQuick.Controls
import QtTest
import Nv.ProductSettings 1.0

// The keyboard view over a fake keyboard: switches that show only what the
// keyboard took, the polling rate, the layout behind its confirmation.
SettingsCase {
    id: testCase

    name: "KeyboardProductSettings"

    Component {
        id: viewComponent

        KeyboardProductSettings {
            width: 380
            // qmllint disable unqualified
            model: bench.keyboardModel()
            // qmllint enable unqualified
        }
    }

    function init() {
        bench.clearMessages()
    }

    function switchOf(view, row) {
        return findByName(findByName(view, row), "settingSwitch")
    }

    function test_switchesFollowTheKeyboard() {
        const view = createTemporaryObject(viewComponent, testCase)
        const altF4 = switchOf(view, "altF4Switch")
        compare(altF4.checked, false)
        mouseClick(altF4)
        tryCompare(altF4, "checked", true)
        compare(view.model.disableAltF4Mode, true)
        compare(bench.keyboardWrites(), 1)

        // A refused change snaps back.
        bench.setRefusing(true)
        const windows = switchOf(view, "windowsSwitch")
        mouseClick(windows)
        compare(bench.keyboardWrites(), 2)
        compare(windows.checked, false)
        mouseClick(altF4)
        compare(altF4.checked, true)
        expectNoWarnings("switches")
    }

    function test_pollingRate() {
        const view = createTemporaryObject(viewComponent, testCase)
        const selector = findByName(view, "pollingRateSettingsView")
        verify(selector.visible)
        const box = findByName(selector, "pollingRateComboBox")
        compare(box.currentText, "1000 Hz")
        compare(box.width, 124)
        box.activated(2)
        tryCompare(box, "currentText", "500 Hz")
        compare(bench.rateWrites(), 1)
        // Refused: the rate comes back and the box with it.
        bench.setRefusing(true)
        view.model.pollingRatesModel.currentIndex = 0
        tryCompare(box, "currentText", "500 Hz")
    }

    function test_layoutChanges() {
        const view = createTemporaryObject(viewComponent, testCase)
        const loader = findByName(view, "layoutSelectorLoader")
        verify(loader.item)
        const row = loader.item
        const selector = findByName(row, "layoutSelector")
        const dialog = findByName(row, "layoutDialog")
        compare(selector.currentText, "ANSI US")

        // The current entry again asks nothing.
        selector.currentIndex = 0
        selector.activated(0)
        compare(dialog.opened, false)

        // US → UK, confirmed.
        selector.currentIndex = 2
        selector.activated(2)
        tryCompare(dialog, "opened", true)
        verify(dialog.explanationText.indexOf("ISO UK") >= 0)
        mouseClick(findByName(dialog.contentItem, "confirmButton"))
        tryCompare(dialog, "opened", false)
        compare(bench.layoutRequests(), ["UK"])

        // UK → US, confirmed: a second write.
        selector.currentIndex = 0
        selector.activated(0)
        tryCompare(dialog, "opened", true)
        mouseClick(findByName(dialog.contentItem, "confirmButton"))
        tryCompare(dialog, "opened", false)
        compare(bench.layoutRequests(), ["UK", "US"])

        // US → FR, cancelled: back on US, nothing written.
        selector.currentIndex = 3
        selector.activated(3)
        tryCompare(dialog, "opened", true)
        keyClick(Qt.Key_Escape)
        tryCompare(dialog, "opened", false)
        compare(selector.currentText, "ANSI US")
        compare(bench.layoutRequests(), ["UK", "US"])
    }

    // The state stands beside the heading, clear of the switches' column,
    // where it would read as a lock's state.
    function test_gameModeState() {
        const view = createTemporaryObject(viewComponent, testCase)
        const state = findByName(view, "gameModeStateText")
        compare(state.text, "OFF")
        verify(findByName(view, "gameModeLayout").visible)
        waitForItemPolished(view)
        const toggle = switchOf(view, "shiftTabSwitch")
        verify(state.mapToItem(view, state.width, 0).x < toggle.mapToItem(view, 0, 0).x - 100)
    }

    function test_tabReachesEveryControl() {
        const view = createTemporaryObject(viewComponent, testCase)
        const controls = [findByName(findByName(view, "pollingRateSettingsView"), "pollingRateComboBox"),
                          switchOf(view, "shiftTabSwitch"), switchOf(view, "altF4Switch"),
                          switchOf(view, "windowsSwitch"), switchOf(view, "altTabSwitch"),
                          findByName(findByName(view, "layoutSelectorLoader").item, "layoutSelector")]
        const reached = new Set()
        controls[0].forceActiveFocus()
        for (let i = 0; i < 12; ++i) {
            for (let c = 0; c < controls.length; ++c) {
                if (controls[c].activeFocus)
                    reached.add(c)
            }
            keyClick(Qt.Key_Tab)
        }
        compare(reached.size, controls.length)
    }
}
