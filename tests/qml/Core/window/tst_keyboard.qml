import QtQuick
import QtTest
import Nv.Core 1.0
import Nv.QmlEnums 1.0

// Tab over the assembled window: the side bar's stops and the title bar's
// buttons in one round; Space at each stop does what a click does.
CoreCase {
    id: testCase

    name: "WindowKeyboard"

    Component {
        id: windowComponent

        MainWindow {
            contentComponent: MainWindowContent {}
        }
    }

    function test_tabChainOverTheWindow() {
        const window = createTemporaryObject(windowComponent, null)
        verify(window)
        tryCompare(window, "visibility", Window.Windowed)
        window.requestActivate()
        tryVerify(() => window.active)
        const content = findNamed(window, "contentLoader").item
        const focusName = () => window.activeFocusItem ? window.activeFocusItem.objectName : "none"

        findNamed(content, "homeButton").forceActiveFocus(Qt.TabFocusReason)
        const stops = []
        for (let i = 0; i < 5; ++i) {
            const stop = focusName()
            stops.push(stop)
            core().calls = []
            switch (stop) {
            case "homeButton":
                keyClick(Qt.Key_Space)
                compare(core().calls, ["openScreen(0)"])
                break
            case "settingsButton":
                keyClick(Qt.Key_Space)
                compare(core().calls, ["openScreenOverlay(3)"])
                // Closed again the way a click beside its panel does, so the
                // round goes on from the side bar.
                core().appStateModel.resetScreenOverlay()
                findNamed(content, "settingsButton").forceActiveFocus(Qt.TabFocusReason)
                break
            case "minimizeButton":
                keyClick(Qt.Key_Space)
                tryCompare(window, "visibility", Window.Minimized)
                window.showNormal()
                tryCompare(window, "visibility", Window.Windowed)
                break
            case "maximizeButton":
                keyClick(Qt.Key_Space)
                tryCompare(window, "visibility", Window.Maximized)
                keyClick(Qt.Key_Space)
                tryCompare(window, "visibility", Window.Windowed)
                break
            case "closeButton":
                // Last: the window hides.
                keyClick(Qt.Key_Space)
                tryCompare(window, "visible", false)
                break
            }
            if (stop !== "closeButton")
                keyClick(Qt.Key_Tab)
        }
        compare(stops, ["homeButton", "settingsButton", "minimizeButton", "maximizeButton", "closeButton"])
    }
}
