import QtQuick
import QtTest
import Nv.Core 1.0

// The main window: its stored geometry, the close refused during a macro
// recording, and its content held only while it is visible.
CoreCase {
    id: testCase

    name: "MainWindow"

    Component {
        id: windowComponent

        MainWindow {
            contentComponent: Item {
                objectName: "content"
            }
        }
    }

    Component {
        id: fullWindowComponent

        MainWindow {
            contentComponent: MainWindowContent {}
        }
    }

    function makeWindow(component) {
        const window = createTemporaryObject(component || windowComponent, null)
        verify(window)
        tryCompare(window, "visibility", Window.Windowed)
        return window
    }

    function stored(window, key) {
        return Number(findNamed(window, "windowSettings").value(key, -1))
    }

    function test_firstStartTakesTheDefaults() {
        const window = makeWindow()
        compare([window.x, window.y, window.width, window.height], [200, 200, 1360, 864])
        compare(window.title, "Tavrin")
        compare(window.titleBarHeight, 24)
        // Only the bar's buttons are no caption.
        const buttons = ["minimizeButton", "maximizeButton", "closeButton"].map(name => findNamed(window, name))
        compare(window.titleBarItems.length, 3)
        for (let i = 0; i < 3; ++i)
            verify(window.titleBarItems[i] === buttons[i])
        verify(!findNamed(window, "titleBar").isMaximized)
        // The dialogs blur the area below the caption.
        verify(window.contentItem === findNamed(window, "contentArea"))
        compare(window.contentItem.y, 24)
    }

    function test_storedGeometryComesBack() {
        let window = makeWindow()
        // The window system reports the new geometry later.
        window.x = 240
        window.width = 1500
        tryVerify(() => stored(window, "x") === 240 && stored(window, "width") === 1500)
        window.destroy()
        tryVerify(() => isGone(window))
        window = makeWindow()
        compare([window.x, window.y, window.width, window.height], [240, 200, 1500, 864])
    }

    // The bench's screens: 1920 x 1080 at 0 (the primary one), 1600 x 1000
    // at 1920, 1280 x 720 at 3520.
    function test_storedGeometryBroughtOntoAScreen_data() {
        const least = [1360, 864]
        return [
            { tag: "fits", stored: [300, 150, 1400, 900], placed: [300, 150, 1400, 900], least: least },
            { tag: "off to the right", stored: [1000, 100, 1360, 864], placed: [560, 100, 1360, 864], least: least },
            { tag: "off the bottom", stored: [200, 600, 1360, 864], placed: [200, 216, 1360, 864], least: least },
            { tag: "off to the left", stored: [-300, 100, 1360, 864], placed: [0, 100, 1360, 864], least: least },
            { tag: "off the top", stored: [200, -50, 1360, 864], placed: [200, 0, 1360, 864], least: least },
            { tag: "larger than the screen", stored: [100, 100, 2500, 1500], placed: [0, 0, 1920, 1080], least: least },
            { tag: "on a screen that is gone", stored: [9000, 3000, 1400, 900], placed: [520, 180, 1400, 900],
              least: least },
            { tag: "the first start's place on a 1000 high screen", stored: [2120, 200, 1360, 864],
              placed: [2120, 136, 1360, 864], least: least },
            { tag: "on a screen below the least size", stored: [3600, 100, 1360, 864], placed: [3520, 0, 1280, 720],
              least: [1280, 720] },
            { tag: "below the least size", stored: [300, 300, 800, 600], placed: [300, 216, 1360, 864], least: least },
        ]
    }

    function test_storedGeometryBroughtOntoAScreen(data) {
        const window = makeWindow()
        const settings = findNamed(window, "windowSettings")
        const keys = ["x", "y", "width", "height"]
        for (let i = 0; i < 4; ++i)
            settings.setValue(keys[i], data.stored[i])
        window.loadSettings()
        tryVerify(() => [window.x, window.y, window.width, window.height].join() === data.placed.join())
        compare([window.x, window.y, window.width, window.height], data.placed)
        compare([window.minimumWidth, window.minimumHeight], data.least)
        // What is stored then is the place it was given.
        tryVerify(() => keys.map(key => stored(window, key)).join() === data.placed.join())
    }

    function test_noWriteOutsideTheWindowedState_data() {
        return [
            { tag: "maximised", show: window => window.showMaximized(), visibility: Window.Maximized },
            { tag: "minimised", show: window => window.showMinimized(), visibility: Window.Minimized },
        ]
    }

    function test_noWriteOutsideTheWindowedState(data) {
        const window = makeWindow()
        window.saveSettings()
        data.show(window)
        tryCompare(window, "visibility", data.visibility)
        // The offscreen platform keeps such a window where it is; the
        // window's own change handlers and its final save stand in for a move.
        window.saveValue("x", 333)
        window.saveValue("width", 1400)
        window.saveSettings()
        compare([stored(window, "x"), stored(window, "y"), stored(window, "width"), stored(window, "height")],
                [200, 200, 1360, 864])

        // Back in the windowed state the stored geometry returns, and
        // changes are written again.
        window.showNormal()
        tryCompare(window, "visibility", Window.Windowed)
        tryVerify(() => window.x === 200 && window.y === 200 && window.width === 1360 && window.height === 864)
        window.x = 250
        tryVerify(() => stored(window, "x") === 250)
    }

    function test_closeRefusedWhileRecording() {
        const window = makeWindow()
        core().macroRecordingModel.recordingActive = true
        window.close()
        verify(window.visible)
        core().macroRecordingModel.recordingActive = false
        window.close()
        verify(!window.visible)
    }

    function test_hiddenWindowHoldsNoContent() {
        core().inactiveDeviceSessionModel.popupVisible = true
        const window = makeWindow(fullWindowComponent)
        const loader = findNamed(window, "contentLoader")
        const first = loader.item
        verify(first)
        let popup = findNamed(first, "inactiveSessionPopup")
        tryCompare(popup, "opened", true)

        window.hide()
        compare(loader.item, null)
        tryVerify(() => isGone(first))
        tryVerify(() => isGone(popup))

        window.show()
        verify(loader.item)
        popup = findNamed(loader.item, "inactiveSessionPopup")
        tryCompare(popup, "opened", true)
    }
}
