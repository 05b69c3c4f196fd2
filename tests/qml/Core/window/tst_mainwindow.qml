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
