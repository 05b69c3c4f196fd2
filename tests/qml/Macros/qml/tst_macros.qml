import QtQuick
import QtTest
import Nv.Macros 1.0
import "Lookup.js" as Lookup

// The module's types, the tab bars against their enumerations, and the
// record button's start on release and stop on press.
MacrosCase {
    id: testCase

    name: "Macros"

    function test_module() {
        compare(bench.moduleTypes().sort(), ["MacroDelegate", "MacroEventDelegate", "MacroEventsListPanel",
                                             "MacroRecordingPanel", "MacroSettings", "MacrosList", "MacrosTab",
                                             "RecordButton"])
        compare(MacrosDevices.All, 0)
        compare(MacrosDevices.Keyboard, 1)
        compare(MacrosDevices.Mouse, 2)
        compare(PlaybackMode.Repeat, 2)
        compare(DelayMode.None, 0)
        compare(DelayMode.Custom, 1)
        compare(DelayMode.Record, 2)
        for (const type of ["MacroListModel", "MacroEventsListModel", "MacroRecordingModel"]) {
            let refused = false
            try {
                Qt.createQmlObject("import Nv.Macros 1.0\n" + type + " {}", testCase, "made")
            } catch (error) {
                refused = true
            }
            verify(refused, type + " made by QML")
        }
        // Without a version the import names the same types.
        const holder = Qt.createQmlObject("import QtQml\nimport Nv.Macros\nQtObject { property MacroListModel list: null;"
                                          + " property MacroRecordingModel recording: null }", testCase, "holder")
        holder.list = bench.listModel
        holder.recording = bench.recordingModel
        verify(holder.list === bench.listModel)
        verify(holder.recording === bench.recordingModel)
        holder.destroy()
    }

    // Tab order and enumeration order differ on purpose.
    function test_tabs_data() {
        return [
            { tag: "device keyboard", bar: "deviceTabBar", property: "recordingDevice", value: MacrosDevices.Keyboard,
              tab: 0 },
            { tag: "device mouse", bar: "deviceTabBar", property: "recordingDevice", value: MacrosDevices.Mouse, tab: 1 },
            { tag: "device all", bar: "deviceTabBar", property: "recordingDevice", value: MacrosDevices.All, tab: 2 },
            { tag: "delay record", bar: "delayTabBar", property: "delayMode", value: DelayMode.Record, tab: 0 },
            { tag: "delay none", bar: "delayTabBar", property: "delayMode", value: DelayMode.None, tab: 1 },
            { tag: "delay custom", bar: "delayTabBar", property: "delayMode", value: DelayMode.Custom, tab: 2 },
            { tag: "playback once", bar: "playbackTabBar", property: "playbackMode", value: PlaybackMode.Once, tab: 0 },
            { tag: "playback hold", bar: "playbackTabBar", property: "playbackMode", value: PlaybackMode.Hold, tab: 1 },
            { tag: "playback repeat", bar: "playbackTabBar", property: "playbackMode", value: PlaybackMode.Repeat,
              tab: 2 },
        ]
    }

    function test_tabs(data) {
        const model = bench.recordingModel
        const bar = laidOut(data.bar)
        const other = (data.tab + 1) % 3
        // A click writes the tab's value, not its index.
        mouseClick(bar.itemAt(other))
        verify(model[data.property] !== data.value)
        mouseClick(bar.itemAt(data.tab))
        compare(model[data.property], data.value)
        compare(bar.currentIndex, data.tab)
        // A value from elsewhere (another macro) moves the selection.
        mouseClick(bar.itemAt(other))
        compare(bar.currentIndex, other)
        bench.listModel.createMacro()
        bench.listModel.selectedMacroId = bench.macroId(1)
        if (data.property === "delayMode")
            model.delayMode = data.value
        else
            bench.setStored(1, data.property, data.value)
        compare(model[data.property], data.value)
        compare(bar.currentIndex, data.tab)
    }

    function test_customDelayRow() {
        const model = bench.recordingModel
        model.delayMode = DelayMode.Record
        const row = named("customDelayRow")
        verify(!row.visible)
        mouseClick(laidOut("delayTabBar").itemAt(2))
        compare(model.delayMode, DelayMode.Custom)
        tryVerify(() => row.visible && row.height === 36)
        model.customDelay = 250
        const input = Lookup.byName(row, "control")
        compare(input.text, "250")
        mouseClick(input)
        input.selectAll()
        keyClick(Qt.Key_1)
        keyClick(Qt.Key_0)
        keyClick(Qt.Key_0)
        keyClick(Qt.Key_0)
        keyClick(Qt.Key_Return)
        tryCompare(model, "customDelay", 1000)
        // Kept, and shown, as the device holds it.
        mouseClick(input)
        input.selectAll()
        for (const key of [Qt.Key_7, Qt.Key_0, Qt.Key_0, Qt.Key_0, Qt.Key_1])
            keyClick(key)
        keyClick(Qt.Key_Return)
        tryCompare(model, "customDelay", 70000)
        tryCompare(input, "text", "70000")
        mouseClick(laidOut("delayTabBar").itemAt(1))
        compare(model.delayMode, DelayMode.None)
        tryVerify(() => !row.visible)
    }

    // A double click on the add button is one macro, two clicks are two.
    function test_doubleClickAddsOne() {
        const add = laidOut("addButton")
        mouseDoubleClickSequence(add)
        tryCompare(bench.listModel, "macrosCount", macrosAtStart + 1)
        mouseClick(add)
        tryCompare(bench.listModel, "macrosCount", macrosAtStart + 2)
    }

    function recordText() {
        return named("recordText").text
    }

    function test_recordButton() {
        const model = bench.recordingModel
        const button = laidOut("startStopRecording")
        compare(recordText(), "Start Recording")
        // Idle: the press does nothing, the release starts.
        mousePress(button)
        verify(!model.recordingActive)
        mouseRelease(button)
        verify(model.recordingActive)
        compare(recordText(), "Stop Recording")
        model.onKeyboardKeyPressed(bench.key("Key_A"), Qt.NoModifier)
        model.onKeyboardKeyReleased(bench.key("Key_A"), Qt.NoModifier)
        // Recording: the press stops, its release starts nothing.
        mousePress(button)
        verify(!model.recordingActive)
        compare(recordText(), "Continue Recording")
        mouseRelease(button)
        verify(!model.recordingActive)
        compare(bench.eventTexts(), ["+Key_A:0", "-Key_A:0"])
        // The next click starts again.
        mouseClick(button)
        verify(model.recordingActive)
        // A stopping press whose release never came (the press is cancelled):
        // the next click's release only clears the guard, the one after
        // starts.
        mousePress(button)
        verify(!model.recordingActive)
        button.enabled = false
        button.enabled = true
        mouseClick(button)
        verify(!model.recordingActive)
        mouseClick(button)
        verify(model.recordingActive)
        model.stopActiveRecording()
        compare(recordText(), "Continue Recording")
    }

    // Where the session hands no program another's input, the options say
    // so beside the record button, and only there.
    function test_otherProgramsNotice() {
        const panel = laidOut("recordingPanel")
        const notice = named("otherProgramsNotice")
        verify(!notice.visible)
        panel.seesOtherPrograms = false
        // Laid out within the options' column, wrapped.
        tryVerify(() => notice.visible && notice.width > 0 && notice.width <= panel.width && notice.lineCount > 1,
                  5000, notice.width + " " + notice.lineCount)
        verify(notice.contentWidth <= notice.width, notice.contentWidth + " " + notice.width)
        compare(notice.text, "This desktop session lets no program see another's keys and clicks: only what you type and click in this window is recorded.")
    }

    function test_recordButtonAtTheLimit() {
        const model = bench.recordingModel
        const button = laidOut("startStopRecording")
        verify(bench.fillEvents())
        tryVerify(() => model.macroEventsModel.maxEventsCountReached)
        verify(!button.enabled)
        tryCompare(button, "opacity", 0.5)
        mouseClick(button)
        verify(!model.recordingActive)
        const tip = Lookup.byName(button, "limitToolTip")
        verify(!tip.visible)
        mouseMove(button)
        tryVerify(() => tip.visible)
        compare(tip.text, "You reach the limit. Maximum events recorded.")
        bench.setEvents([])
        tryVerify(() => button.enabled)
        verify(!tip.visible)
    }

    // The options take no input while a recording runs; the button still
    // stops it.
    function test_optionsWhileRecording() {
        const model = bench.recordingModel
        model.startRecording()
        for (const name of ["deviceBlock", "delayBlock", "playbackBlock", "assignmentBlock", "showReleaseSwitch"])
            verify(!named(name).enabled, name)
        verify(!named("eventsListPanel").enabled)
        verify(named("eventsListPanel").recordingActive)
        const button = named("startStopRecording")
        verify(button.enabled)
        mouseClick(button)
        verify(!model.recordingActive)
        for (const name of ["deviceBlock", "delayBlock", "playbackBlock", "assignmentBlock", "eventsListPanel"])
            verify(named(name).enabled, name)
    }
}
