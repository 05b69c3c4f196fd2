import QtQuick
import QtTest
import Nv.Macros 1.0
import Nv.Style 1.0
import "Lookup.js" as Lookup

// The macro list and the events list: the rows' colours on screen, edits
// through the filtered view, the scrolling of a recording, and the dialogs
// that act only when confirmed.
MacrosCase {
    id: testCase

    name: "Lists"
    macrosAtStart: 2

    function rowAt(rows, index) {
        let found = null
        tryVerify(() => (found = rows().find(row => row.index === index)) !== undefined && found.width > 0, 5000,
                  "row " + index)
        return found
    }

    // A point of the row's background, away from its texts and buttons.
    function backgroundPoint(row) {
        const point = row.mapToItem(screen, row.width / 2, 2)
        return [point.x, point.y]
    }

    function test_macroRowColours() {
        const selected = rowAt(macroRows, 0)
        const other = rowAt(macroRows, 1)
        mouseMove(screen, screen.width - 1, screen.height - 1)
        comparePixels(screen, "macro-rows", [
            { at: backgroundPoint(selected), color: Palettes.neutral800, what: "selected row" },
            { at: backgroundPoint(other), color: Palettes.neutral600, what: "other row" },
        ], 2)
        compare(Lookup.byName(selected, "nameLabel").color, Palettes.accent500)
        // Hover wins over the selection.
        mouseMove(selected, selected.width / 2, selected.height / 2)
        comparePixels(screen, "macro-row-hovered", [
            { at: backgroundPoint(selected), color: Palettes.neutral500, what: "hovered selected row" },
            { at: backgroundPoint(other), color: Palettes.neutral600, what: "other row" },
        ], 2)
        tryCompare(Lookup.byName(selected, "nameLabel"), "color", Palettes.neutral100)
        // A click selects: the highlight follows the model's selection.
        mouseClick(other, other.width / 4, other.height / 2)
        compare(bench.listModel.selectedMacroId, bench.macroId(1))
        mouseMove(screen, screen.width - 1, screen.height - 1)
        comparePixels(screen, "macro-row-selected", [
            { at: backgroundPoint(selected), color: Palettes.neutral600, what: "former selection" },
            { at: backgroundPoint(other), color: Palettes.neutral800, what: "new selection" },
        ], 2)
        bench.listModel.selectedMacroId = bench.nullId()
        comparePixels(screen, "macro-row-none", [
            { at: backgroundPoint(selected), color: Palettes.neutral600, what: "row 0" },
            { at: backgroundPoint(other), color: Palettes.neutral600, what: "row 1" },
        ], 2)
    }

    function test_eventRowColours() {
        verify(bench.setEvents(["+Key_A:100", "-Key_A:0", "-Key_B:0"]))
        const valid = rowAt(eventRows, 0)
        const invalid = rowAt(eventRows, 2)
        mouseMove(screen, screen.width - 1, screen.height - 1)
        comparePixels(screen, "event-rows", [
            { at: backgroundPoint(valid), color: Palettes.neutral700, what: "row" },
            { at: backgroundPoint(invalid), color: Palettes.neutral700, what: "invalid row" },
        ], 2)
        compare(Lookup.byName(valid, "rowNumber").text, "1")
        compare(Lookup.byName(invalid, "keyName").text, "B")
        verify(!Lookup.byName(valid, "errorMarker").visible)
        verify(Lookup.byName(invalid, "errorMarker").visible)
        compare(Lookup.byName(invalid, "errorMarker").tooltipText, "Press event is missing.")
        tryCompare(Lookup.byName(invalid, "leftColumn"), "opacity", 0.5)
        compare(Lookup.byName(valid, "leftColumn").opacity, 1)
        // Under the mouse the invalid row stays dimmed and shows its buttons.
        mouseMove(invalid, invalid.width / 2, invalid.height / 2)
        comparePixels(screen, "event-row-hovered", [
            { at: backgroundPoint(valid), color: Palettes.neutral700, what: "row" },
            { at: backgroundPoint(invalid), color: Palettes.neutral500, what: "hovered row" },
        ], 2)
        verify(Lookup.byName(invalid, "removeButton").visible)
        compare(Lookup.byName(invalid, "leftColumn").opacity, 0.5)
        // A recording frames the list in the error colour, strip included.
        bench.recordingModel.startRecording()
        const panel = named("eventsListPanel")
        const strip = panel.mapToItem(screen, 30, -8)
        const border = panel.mapToItem(screen, panel.width / 2, -1)
        comparePixels(screen, "event-recording", [
            { at: [strip.x, strip.y], color: Palettes.error, what: "recording strip" },
            { at: [border.x, border.y], color: Palettes.error, what: "recording border" },
            { at: backgroundPoint(invalid), color: Palettes.neutral700, what: "row while recording" },
        ], 2)
        bench.recordingModel.stopRecording()
        tryVerify(() => !named("recordingBorder").visible)
    }

    // The delegate shows the mouse for every device but the keyboard.
    function test_deviceIcons() {
        verify(bench.setEvents(["+Key_A:0", "+Key_MouseLeftButton:0", "-Key_MouseLeftButton:0", "-Key_A:0"]))
        const icons = [0, 1, 2, 3].map(i => String(Lookup.byName(rowAt(eventRows, i), "deviceIcon").source))
        verify(icons[0].endsWith("devices/keyboard.svg"), icons[0])
        verify(icons[1].endsWith("devices/mouse.svg"), icons[1])
        verify(icons[2].endsWith("devices/mouse.svg"), icons[2])
        verify(String(Lookup.byName(rowAt(eventRows, 0), "eventIcon").source).endsWith("macro/press.svg"))
        verify(String(Lookup.byName(rowAt(eventRows, 3), "eventIcon").source).endsWith("macro/release.svg"))
    }

    function typeDelay(row, digits) {
        const input = Lookup.byName(Lookup.byName(row, "delayBox"), "control")
        mouseClick(input)
        input.selectAll()
        for (const digit of digits)
            keyClick(Qt.Key_0 + Number(digit))
        keyClick(Qt.Key_Return)
    }

    // A delay the device holds as the nearest its form carries is kept and
    // shown so.
    function test_delayShownAsHeld() {
        verify(bench.setEvents(["+Key_A:10", "-Key_A:20"]))
        const row = rowAt(eventRows, 0)
        typeDelay(row, "65537")
        tryEvents(["+Key_A:65540", "-Key_A:20"])
        tryCompare(Lookup.byName(Lookup.byName(row, "delayBox"), "control"), "text", "65540")
    }

    // With presses only, row 1 is the full list's row 2.
    function test_filteredEdits() {
        verify(bench.setEvents(["+Key_A:10", "-Key_A:20", "+Key_B:30", "-Key_B:40"]))
        bench.recordingModel.toggleShowPressMacroEventsOnly()
        tryCompare(named("events"), "count", 2)
        let row = rowAt(eventRows, 1)
        compare(Lookup.byName(row, "keyName").text, "B")
        verify(!row.dragEnabled)
        typeDelay(row, "250")
        tryEvents(["+Key_A:10", "-Key_A:20", "+Key_B:250", "-Key_B:40"])
        row = rowAt(eventRows, 1)
        mouseMove(row, row.width / 2, row.height / 2)
        const remove = Lookup.byName(row, "removeButton")
        tryVerify(() => remove.visible)
        mouseClick(remove)
        tryEvents(["+Key_A:10", "-Key_A:20", "-Key_B:40"])
        // Nothing passes the filter but a release: the placeholder shows.
        bench.setEvents(["-Key_A:0"])
        tryCompare(named("events"), "count", 0)
        tryVerify(() => named("eventsPlaceholder").visible)
        bench.recordingModel.toggleShowPressMacroEventsOnly()
        tryCompare(named("events"), "count", 1)
        verify(rowAt(eventRows, 0).dragEnabled)
        tryVerify(() => !named("eventsPlaceholder").visible)
    }

    // A burst of events in one pass of the event loop scrolls once, to the end.
    function test_burstScrollsOnce() {
        const events = named("events")
        const bar = named("eventsScrollBar")
        const keys = "ABCDEFGHIJKLMNOPQRST"
        bench.recordingModel.startRecording()
        verify(events.atYBeginning)
        contentYSpy.target = events
        contentYSpy.clear()
        for (const letter of keys)
            bench.tap("Key_" + letter)
        compare(events.count, 2 * keys.length)
        tryVerify(() => events.contentHeight > events.height && events.atYEnd && contentYSpy.count > 0, 5000)
        waitForRendering(events)
        compare(contentYSpy.count, 1)
        verify(!bar.visible)
        // The top row whole below the strip, the newest whole at the foot.
        const top = events.itemAt(10, events.contentY + 1)
        const newest = events.itemAtIndex(events.count - 1)
        verify(top && newest)
        fuzzyCompare(top.y, events.contentY, 0.5, "the top row starts at the view's top")
        verify(newest.y + newest.height <= events.contentY + events.height + 0.5, "the newest row shows whole")
        bench.tap("Key_U")
        tryVerify(() => events.atYEnd && contentYSpy.count === 2, 5000)
        // Stopping leaves the view where it is and brings the bar back.
        bench.recordingModel.stopRecording()
        tryVerify(() => bar.visible)
        compare(contentYSpy.count, 2)
        compare(bench.eventTexts().length, 2 * keys.length + 2)
    }

    SignalSpy {
        id: contentYSpy

        signalName: "contentYChanged"
    }

    function tryEvents(expected) {
        tryVerify(() => JSON.stringify(bench.eventTexts()) === JSON.stringify(expected), 5000,
                  JSON.stringify(bench.eventTexts()))
    }

    function dialogButton(dialog, name) {
        let button = null
        tryVerify(() => (button = Lookup.byName(dialog.contentItem, name)) !== null && button.width > 0, 5000, name)
        return button
    }

    function closeButton(dialog) {
        let button = null
        tryVerify(() => (button = Lookup.items(dialog.contentItem,
                                               c => String(c.icon ? c.icon.source : "").endsWith("close.svg"))[0])
                  !== undefined && button.width > 0)
        return button
    }

    // Ways of leaving a dialog: only Confirm acts.
    function leave(dialog, how) {
        switch (how) {
        case "confirm":
            mouseClick(dialogButton(dialog, "confirmButton"))
            break
        case "reject":
            mouseClick(dialogButton(dialog, "rejectButton"))
            break
        case "close":
            mouseClick(closeButton(dialog))
            break
        case "escape":
            keyClick(Qt.Key_Escape)
            break
        case "enter":
            dialogButton(dialog, "rejectButton")
            keyClick(Qt.Key_Return)
            break
        case "outside":
            mouseClick(screen, 2, 2)
            break
        }
        tryCompare(dialog, "visible", false)
    }

    function test_dialogs_data() {
        return ["confirm", "reject", "close", "escape", "enter", "outside"].map(how => ({ tag: how, how: how }))
    }

    function test_dialogs(data) {
        const confirmed = data.how === "confirm"
        // Remove all.
        mouseClick(laidOut("removeAllButton"))
        const removeAll = named("removeAllPopup")
        tryCompare(removeAll, "opened", true)
        leave(removeAll, data.how)
        compare(bench.listModel.macrosCount, confirmed ? 0 : 2)
        compare(Lookup.byName(screen, "macrosPlaceholder").visible, confirmed)
        if (confirmed) {
            verify(!named("macroSettings").visible)
            verify(!named("removeAllButton").visible)
            bench.listModel.createMacro()
            bench.listModel.selectedMacroId = bench.macroId(0)
            tryVerify(() => named("macroSettings").visible)
        }
        // Resolve the incomplete events.
        verify(bench.setEvents(["+Key_A:0", "+Key_B:0", "-Key_B:0"]))
        mouseClick(laidOut("removeInvalidEvents"))
        const resolve = named("removeInvalidEventsConfirmation")
        tryCompare(resolve, "opened", true)
        leave(resolve, data.how)
        compare(bench.eventTexts(), confirmed ? ["+Key_B:0", "-Key_B:0"] : ["+Key_A:0", "+Key_B:0", "-Key_B:0"])
        compare(named("removeInvalidEvents").visible, !confirmed)
    }
}
