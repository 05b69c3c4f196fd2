import QtQuick
import QtTest
import Nv.Core 1.0
import Nv.QmlEnums 1.0

// Tab over the assembled window: the side bar's stops in one round, which
// the title bar's buttons are no part of; Space at each stop does what a
// click does and leaves the window as it is.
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

        // A fresh window's first stop.
        keyClick(Qt.Key_Tab)
        compare(focusName(), "homeButton")
        const stops = []
        for (let i = 0; i < 3; ++i) {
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
            }
            compare(window.visibility, Window.Windowed)
            verify(window.visible)
            keyClick(Qt.Key_Tab)
        }
        compare(stops, ["homeButton", "settingsButton", "homeButton"])
    }
}
