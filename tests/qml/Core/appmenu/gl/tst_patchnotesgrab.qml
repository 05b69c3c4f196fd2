import QtQuick
import QtTest
import Nv.Core 1.0

// The patch-notes popup as the window shows it, with a pending update's
// buttons; the grab is saved for looking at.
TestCase {
    id: testCase

    name: "PatchNotesGrab"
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

    function initTestCase() {
        if (Qt.platform.pluginName === "offscreen")
            skip("runs on the GL bench (tst_core_appmenu_gl)")
    }

    function cleanup() {
        bench.reset()
    }

    function test_popupShown() {
        const popup = createTemporaryObject(popupComponent, testCase)
        const id = bench.plug("Kestrel", "Keyboard")
        bench.setDeviceNotes(id, "1.13.0", ["Quicker wake from sleep", "Lighting keeps its speed after a restart"])
        PopupOpener.openPatchNotesForDevice(id, true)
        tryCompare(popup, "opened", true)
        // Drawn: inside the popup is not the window's own background.
        const inside = popup.contentItem.mapToItem(testCase, popup.contentItem.width / 2, 4)
        const colours = bench.grabber.colorsAtSaved(testCase, [inside, Qt.point(2, 2)],
                                                    bench.grabsDir + "/patch-notes-popup.png")
        verify(!Qt.colorEqual(colours[0], colours[1]), "the popup is drawn")
    }
}
