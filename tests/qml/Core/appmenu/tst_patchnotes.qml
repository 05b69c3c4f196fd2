import QtQuick
import QtTest
import Nv.Core 1.0
import "Lookup.js" as Lookup

// The patch-notes popup over the real patch-notes model: opened through
// PopupOpener, only with notes to show.
TestCase {
    id: testCase

    name: "PatchNotesPopup"
    width: 800
    height: 700
    visible: true
    when: windowShown

    Component {
        id: popupComponent

        PatchNotesPopup {
            model: bench.patchNotesModel
        }
    }

    SignalSpy { id: installSpy; signalName: "installClicked" }

    property var popup: null
    // What the popup's state was at each install: open then, closed after.
    property var openAtInstall: []

    function init() {
        popup = createTemporaryObject(popupComponent, testCase)
        installSpy.target = popup
        installSpy.clear()
        openAtInstall = []
        popup.installClicked.connect(() => openAtInstall.push(popup.visible))
    }

    function cleanup() {
        bench.reset()
        bench.setApplicationNotes("", [])
    }

    function view() { return Lookup.byName(popup.contentItem, "buttonsRow").parent }
    function button(name) { return Lookup.byName(popup.contentItem, name) }

    function openDevice(name, version, pending) {
        const id = bench.plug(name, "Keyboard")
        bench.setDeviceNotes(id, version, ["Better " + name])
        PopupOpener.openPatchNotesForDevice(id, pending)
        tryCompare(popup, "opened", true)
        return id
    }

    function test_emptyStaysClosedAndKeepsState() {
        const first = openDevice("Kbd1", "1.2", false)
        compare(popup.title, "Patch notes for Kbd1 version 1.2")
        compare(popup.currentDeviceId, first)
        verify(!view().isPendingUpdate)
        popup.close()
        tryCompare(popup, "visible", false)

        const empty = bench.plug("Kbd2", "Keyboard")
        PopupOpener.openPatchNotesForDevice(empty, true)
        PopupOpener.openPatchNotesForApplication(true)
        verify(!popup.visible)
        compare(popup.currentDeviceId, first)
        verify(!view().isPendingUpdate)
    }

    function test_goneDeviceLeavesThePopupClosed() {
        const shown = openDevice("Kbd1", "1.2", true)
        const gone = bench.plug("Kbd2", "Keyboard")
        bench.setDeviceNotes(gone, "3.0", ["Gone soon"])
        bench.unplug(gone)
        // Asked while open: it closes rather than show nothing and install
        // for the last device.
        PopupOpener.openPatchNotesForDevice(gone, true)
        tryCompare(popup, "visible", false)
        compare(popup.currentDeviceId, shown)
        PopupOpener.openPatchNotesForDevice(gone, true)
        verify(!popup.visible)
    }

    function test_applicationAfterDevice() {
        const id = openDevice("Kbd1", "1.2", true)
        popup.close()
        bench.setApplicationNotes("2.0.1", ["Faster start"])
        PopupOpener.openPatchNotesForApplication(false)
        tryCompare(popup, "opened", true)
        compare(popup.title, "Patch notes for version 2.0.1")
        compare(popup.currentDeviceId, id)
        // No buttons: the notes take the row's room.
        verify(!button("buttonsRow").visible)
        const list = Lookup.byName(popup.contentItem, "notesList")
        compare(list.count, 1)
    }

    function test_closing_data() {
        return [
            { tag: "install now", act: () => mouseClick(button("installButton")), installs: 1 },
            { tag: "cancel", act: () => mouseClick(button("cancelButton")), installs: 0 },
            { tag: "escape", act: () => keyClick(Qt.Key_Escape), installs: 0 },
            { tag: "press outside", act: () => mouseClick(testCase, 5, 5), installs: 0 },
        ]
    }

    function test_closing(data) {
        openDevice("Kbd1", "1.2", true)
        verify(button("buttonsRow").visible)
        data.act()
        tryCompare(popup, "visible", false)
        compare(installSpy.count, data.installs)
        compare(openAtInstall, data.installs ? [true] : [])
    }

    // Notes are the update server's text: shown as it is, never as markup.
    function test_notesArePlainText() {
        const id = bench.plug("Kbd1", "Keyboard")
        bench.setDeviceNotes(id, "1.0", ["<b>bold</b> & <a href='x'>link</a>"])
        PopupOpener.openPatchNotesForDevice(id, true)
        tryCompare(popup, "opened", true)
        const line = Lookup.byName(popup.contentItem, "noteText")
        compare(line.textFormat, Text.PlainText)
        compare(line.text, "<b>bold</b> & <a href='x'>link</a>")
    }
}
