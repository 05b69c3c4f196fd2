import QtQuick
import QtTest
import Nv.Core 1.0

// The two side-panel overlays on the screen overlay: the panel's width and
// height, the three ways to ask for closing and the clicks that do not, and
// the notifications list over the real manager.
CoreCase {
    id: testCase

    name: "Overlays"

    Component {
        id: notificationsComponent

        NotificationsOverlay {
            width: 900
            height: 700
            model: bench.coreModel.notificationsModel
        }
    }

    Component {
        id: appSettingsComponent

        AppSettingsOverlay {
            width: 900
            height: 700
            settingsModel: bench.coreModel.appSettingsModel
            swUpdateModel: bench.coreModel.swUpdateModel
        }
    }

    Component {
        id: emptyComponent

        ScreenOverlay {
            width: 900
            height: 700
        }
    }

    SignalSpy {
        id: closeSpy

        signalName: "closeRequested"
    }

    function makeOverlay(component) {
        const overlay = createTemporaryObject(component, testCase)
        verify(overlay)
        closeSpy.clear()
        closeSpy.target = overlay
        return overlay
    }

    function panel(overlay) {
        return findNamed(overlay, "panelLoader").item
    }

    function test_overlays_data() {
        return [
            { tag: "notifications", component: notificationsComponent },
            { tag: "application settings", component: appSettingsComponent },
        ]
    }

    function test_overlays(data) {
        const overlay = makeOverlay(data.component)
        const shown = panel(overlay)
        compare([shown.x, shown.y, shown.width, shown.height], [0, 0, 504, 700])
        const close = findNamed(shown, "closeButton")
        compare(close.mapToItem(shown, close.width, 0), Qt.point(504 - 14, 14))

        // Escape at once, without a click into the panel.
        verify(shown.activeFocus)
        keyClick(Qt.Key_Escape)
        compare(closeSpy.count, 1)

        // Inside the panel nothing; on the shadow and further right, the
        // left button only.
        mouseClick(overlay, 250, 400)
        mouseClick(overlay, 500, 20)
        compare(closeSpy.count, 1)
        mouseClick(overlay, 510, 300)
        compare(closeSpy.count, 2)
        mouseClick(overlay, 880, 650)
        compare(closeSpy.count, 3)
        mouseClick(overlay, 700, 300, Qt.RightButton)
        compare(closeSpy.count, 3)

        mouseClick(close)
        compare(closeSpy.count, 4)
        // The overlay only asks.
        verify(overlay.visible && panel(overlay) === shown)
    }

    // A dialog of the settings page closed by Escape gives the keys back:
    // the next Escape closes the panel.
    function test_escapeAfterADialog_data() {
        return [
            { tag: "export question", dialog: "exportLogsConfirmation" },
            { tag: "save dialog", dialog: "exportLogsDialog" },
        ]
    }

    function test_escapeAfterADialog(data) {
        const overlay = makeOverlay(appSettingsComponent)
        const dialog = findNamed(panel(overlay), data.dialog)
        dialog.open()
        tryCompare(dialog, "opened", true)
        keyClick(Qt.Key_Escape)
        tryCompare(dialog, "visible", false)
        compare(closeSpy.count, 0)
        keyClick(Qt.Key_Escape)
        compare(closeSpy.count, 1)
    }

    function test_withoutPanelTheClickAreaIsEverything() {
        const overlay = makeOverlay(emptyComponent)
        compare(findNamed(overlay, "closeHandler").x, 0)
        compare(findNamed(overlay, "shadow").width, 20)
        mouseClick(overlay, 5, 5)
        compare(closeSpy.count, 1)
    }

    function test_notificationsFollowTheManager() {
        let overlay = makeOverlay(notificationsComponent)
        const shownList = findNamed(overlay, "notificationsList")
        const list = findNamed(overlay, "notificationsListView")
        const empty = findNamed(overlay, "emptyPlaceholder")
        verify(!shownList.visible && empty.visible)

        const first = bench.addNotification("First", "one")
        tryVerify(() => shownList.visible && !empty.visible)
        compare(list.count, 1)
        const second = bench.addNotification("Second", "two")
        tryCompare(list, "count", 2)
        bench.removeNotification(first)
        tryCompare(list, "count", 1)
        verify(overlay.visible)

        // Closing keeps them all: the next opening shows the same rows.
        overlay.destroy()
        tryVerify(() => isGone(overlay))
        compare(bench.notificationsCount(), 1)
        overlay = makeOverlay(notificationsComponent)
        tryCompare(findNamed(overlay, "notificationsListView"), "count", 1)
        bench.removeNotification(second)
        tryVerify(() => findNamed(overlay, "emptyPlaceholder").visible)
    }
}
