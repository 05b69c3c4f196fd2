import QtQuick
import QtQuick.Controls
import QtTest
import Nv.ProductSettings 1.0

// The mouse view over a fake mouse that holds each write until the test
// echoes it: the power-saving warning, sliders that submit at release only,
// read-only number boxes, rates that power saving disables.
SettingsCase {
    id: testCase

    name: "MouseProductSettings"

    Component {
        id: viewComponent

        MouseProductSettings {
            width: 380
            // qmllint disable unqualified
            model: bench.controller.settingsModel
            // qmllint enable unqualified
        }
    }

    function switchIn(view, row) {
        return findByName(findByName(view, row), "switch")
    }

    function test_powerSavingWarning_data() {
        return [
            { tag: "2000 Hz confirm", rate: 2000, dialog: true, way: "confirm", written: true },
            { tag: "2000 Hz cancel", rate: 2000, dialog: true, way: "cancel", written: false },
            { tag: "2000 Hz Escape", rate: 2000, dialog: true, way: "escape", written: false },
            { tag: "2000 Hz outside", rate: 2000, dialog: true, way: "outside", written: false },
            { tag: "1000 Hz", rate: 1000, dialog: false, written: true },
        ]
    }

    function test_powerSavingWarning(data) {
        bench.setDevice("mouse", data.rate)
        const view = createTemporaryObject(viewComponent, testCase)
        const powerSwitch = switchIn(view, "powerSavingModeSwitch")
        const dialog = findByName(view, "powerSavingModeDialog")
        mouseClick(powerSwitch)
        // The switch shows the model, not the flip.
        compare(powerSwitch.checked, false)
        if (data.dialog) {
            tryCompare(dialog, "opened", true)
            compare(bench.mouseWrites(), 0)
            switch (data.way) {
            case "confirm":
                mouseClick(findByName(dialog.contentItem, "confirmButton"))
                break
            case "cancel":
                mouseClick(findByName(dialog.contentItem, "rejectButton"))
                break
            case "escape":
                keyClick(Qt.Key_Escape)
                break
            case "outside":
                mouseClick(testCase, 2, testCase.height - 2)
                break
            }
            tryCompare(dialog, "opened", false)
        } else {
            compare(dialog.opened, false)
        }
        compare(bench.mouseWrites(), data.written ? 1 : 0)
        compare(powerSwitch.checked, false)
        if (data.written) {
            compare(bench.lastMouseOptions(), 8)
            bench.echoMouse()
            tryCompare(powerSwitch, "checked", true)
        }
    }

    function test_sliderSubmitsAtReleaseOnly() {
        bench.setDevice("mouse")
        const view = createTemporaryObject(viewComponent, testCase)
        const row = findByName(view, "sensitivityRow")
        const slider = findByName(row, "slider")
        const input = findByName(row, "numberInput")
        compare(input.readOnly, true)
        compare(view.model.sensitivity, 10)
        waitForItemPolished(slider)
        mousePress(slider, slider.width / 2, slider.height / 2)
        mouseMove(slider, slider.width * 0.9, slider.height / 2)
        mouseMove(slider, slider.width - 2, slider.height / 2)
        compare(bench.pointerSpeed(), 10)
        mouseRelease(slider, slider.width - 2, slider.height / 2)
        // Shown once the mouse holds it; the desktop's pointer speed follows.
        compare(bench.mouseWrites(), 1)
        compare(view.model.sensitivity, 10)
        bench.echoMouse()
        tryVerify(() => view.model.sensitivity > 10)
        const sent = view.model.sensitivity
        compare(bench.pointerSpeed(), sent)
        compare(input.value, sent)
    }

    function test_numberBoxesAreReadOnly() {
        bench.setDevice("mouse")
        const view = createTemporaryObject(viewComponent, testCase)
        for (const name of ["sensitivityRow", "clickSpeedRow", "responseTimeRow"]) {
            const input = findByName(findByName(view, name), "numberInput")
            compare(input.readOnly, true, name)
        }
        const response = findByName(findByName(view, "responseTimeRow"), "slider")
        compare(response.stepSize, 2)
    }

    function test_disabledRateStaysCurrent() {
        bench.setDevice("mouse", 4000, true)
        const view = createTemporaryObject(viewComponent, testCase)
        const box = findByName(findByName(view, "pollingRateSettingsView"), "pollingRateComboBox")
        compare(box.currentText, "4000 Hz")
        box.popup.open()
        tryCompare(box.popup, "opened", true)
        const list = box.popup.contentItem
        tryVerify(() => list.itemAtIndex(3) !== null)
        const entry = list.itemAtIndex(3)
        compare(entry.enabled, false)
        mouseClick(entry)
        compare(bench.rateWrites(), 0)
        compare(box.currentText, "4000 Hz")
        box.popup.open()
        tryVerify(() => box.popup.opened && list.itemAtIndex(1) !== null)
        const open = list.itemAtIndex(1)
        compare(open.enabled, true)
        mouseClick(open)
        tryCompare(box, "currentText", "500 Hz")
        compare(bench.rateWrites(), 1)
    }

    function test_sleepEntries() {
        bench.setDevice("mouse")
        const view = createTemporaryObject(viewComponent, testCase)
        const soft = findByName(findByName(view, "softSleepRow"), "comboBox")
        const deep = findByName(findByName(view, "deepSleepRow"), "comboBox")
        compare(soft.currentText, "5 min")
        compare(deep.currentText, "15 min")
        deep.currentIndex = 0
        deep.activated(0)
        compare(bench.mouseWrites(), 1)
        bench.echoMouse()
        tryCompare(soft, "currentText", "1 min")
        tryCompare(deep, "currentText", "5 min")
    }

    function test_tabReachesEveryControl() {
        bench.setDevice("mouse")
        const view = createTemporaryObject(viewComponent, testCase)
        const controls = [findByName(findByName(view, "pollingRateSettingsView"), "pollingRateComboBox"),
                          switchIn(view, "powerSavingModeSwitch"),
                          findByName(findByName(view, "sensitivityRow"), "slider"),
                          findByName(findByName(view, "liftOffDistanceRow"), "comboBox"),
                          switchIn(view, "angleSnappingSwitch"), switchIn(view, "rippleControlSwitch"),
                          switchIn(view, "motionSyncSwitch"),
                          findByName(findByName(view, "clickSpeedRow"), "slider"),
                          findByName(findByName(view, "responseTimeRow"), "slider"),
                          findByName(findByName(view, "softSleepRow"), "comboBox"),
                          findByName(findByName(view, "deepSleepRow"), "comboBox")]
        for (let c = 0; c < controls.length; ++c)
            verify(controls[c], "control " + c)
        const reached = new Set()
        controls[0].forceActiveFocus()
        for (let i = 0; i < 30; ++i) {
            for (let c = 0; c < controls.length; ++c) {
                if (controls[c].activeFocus || findChild(controls[c], child => child.activeFocus))
                    reached.add(c)
            }
            keyClick(Qt.Key_Tab)
        }
        compare(reached.size, controls.length)
    }
}
