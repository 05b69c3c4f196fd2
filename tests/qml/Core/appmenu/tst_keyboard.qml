import QtQuick
import QtTest
import Nv.QmlEnums 1.0
import "Lookup.js" as Lookup

// Tab over the side bar, whose round the title bar's buttons beside it are
// no part of; Space at each stop does what a click does.
TestCase {
    id: testCase

    name: "Keyboard"
    width: 600
    height: 600
    visible: true
    when: windowShown

    Component {
        id: fixtureComponent

        MenuFixture {}
    }

    SignalSpy { id: screenSpy; signalName: "screenSelected" }
    SignalSpy { id: overlaySpy; signalName: "screenOverlaySelected" }
    SignalSpy { id: minimizeSpy; signalName: "minimizeRequested" }
    SignalSpy { id: maximizeSpy; signalName: "maximizeToggled" }
    SignalSpy { id: closeSpy; signalName: "closeRequested" }

    function cleanup() {
        bench.reset()
    }

    function focusName() {
        const item = testCase.Window.activeFocusItem
        if (!item)
            return "none"
        if (item.objectName === "deviceTypeButton")
            return "type" + item.parent.deviceType
        return item.objectName
    }

    function test_tabChain() {
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
        bench.plug("Kbd1", "Keyboard")
        bench.plug("Mouse1", "Mouse")
        const fixture = createTemporaryObject(fixtureComponent, testCase)
        tryVerify(() => Lookup.typeRows(fixture.menu).length === 2)
        screenSpy.target = fixture.menu
        overlaySpy.target = fixture.menu
        for (const spy of [minimizeSpy, maximizeSpy, closeSpy])
            spy.target = fixture.titleBar
        const devicesMenu = Lookup.byName(fixture.menu, "devicesMenu")

        Lookup.byName(fixture.menu, "homeButton").forceActiveFocus(Qt.TabFocusReason)
        const stops = []
        for (let i = 0; i < 4; ++i) {
            stops.push(focusName())
            switch (stops[i]) {
            case "homeButton":
                keyClick(Qt.Key_Space)
                compare(screenSpy.count, 1)
                break
            case "type1":
            case "type2": {
                // A focused type counts as hovered: it is chosen at once and
                // opens the devices menu after the same delay.
                compare(devicesMenu.selectedDeviceType, stops[i] === "type1" ? 1 : 2)
                keyClick(Qt.Key_Space)
                tryCompare(fixture.menu, "devicesMenuExpanded", true)
                break
            }
            case "settingsButton":
                keyClick(Qt.Key_Space)
                compare(overlaySpy.count, 1)
                compare(overlaySpy.signalArguments[0][0], AppScreenOverlay.AppSettings)
                // Focus has left the list: the devices menu closes.
                verify(!fixture.menu.devicesMenuExpanded)
                break
            }
            keyClick(Qt.Key_Tab)
        }
        compare(stops, ["homeButton", "type1", "type2", "settingsButton"])
        // Round again; Notifications, Profiles and the window's buttons
        // never take the focus.
        compare(focusName(), "homeButton")
        compare(screenSpy.count, 1)
        compare(overlaySpy.count, 1)
        for (const spy of [minimizeSpy, maximizeSpy, closeSpy])
            compare(spy.count, 0)
    }
}
