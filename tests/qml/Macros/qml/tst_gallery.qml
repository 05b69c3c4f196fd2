import QtQuick
import QtTest
import Nv.Macros 1.0
import "Lookup.js" as Lookup

// Renders the macros tab and settings in their telling states, one PNG each
// beside macros-gallery.png; any QML warning fails.
MacrosCase {
    id: testCase

    name: "Gallery"
    macrosAtStart: 0

    function shoot(state) {
        // Rows just added slide in first.
        tryVerify(() => macroRows().every(row => row.x === 0 && row.opacity === 1))
        waitForRendering(screen)
        verify(bench.grabber.save(screen, bench.galleryPath.replace(".png", "-" + state + ".png")))
    }

    function test_render() {
        mouseMove(screen, screen.width - 1, screen.height - 1)
        shoot("empty")
        bench.listModel.createMacro()
        bench.listModel.createMacro()
        bench.listModel.createMacro()
        bench.listModel.selectedMacroId = bench.macroId(0)
        tryVerify(() => named("macroSettings").visible)
        shoot("new-macro")
        // An assigned macro without events is alerted; the second is bound.
        verify(bench.bindKey("Key_F1", 1))
        verify(bench.setEvents(["+Key_LeftShift:12", "+Key_A:85", "-Key_A:40", "-Key_LeftShift:0",
                                "+Key_MouseLeftButton:120", "-Key_MouseLeftButton:0", "-Key_B:0"]))
        verify(bench.bindKey("Key_F2", 0))
        tryVerify(() => bench.recordingModel.macroAssignmentKeys.length === 1)
        shoot("events")
        bench.recordingModel.delayMode = DelayMode.Custom
        bench.recordingModel.recordingDevice = MacrosDevices.All
        bench.recordingModel.playbackMode = PlaybackMode.Repeat
        bench.recordingModel.startRecording()
        bench.tap("Key_C")
        tryVerify(() => named("recordingBorder").opacity === 1)
        shoot("recording")
        bench.recordingModel.stopRecording()
        bench.recordingModel.toggleShowPressMacroEventsOnly()
        tryVerify(() => named("recordingBorder").opacity === 0)
        shoot("presses-only")
        verify(bench.grabber.save(screen, bench.galleryPath))
    }
}
