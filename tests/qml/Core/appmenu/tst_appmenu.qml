import QtQuick
import QtTest
import Nv.QmlEnums 1.0
import "Lookup.js" as Lookup

// The application menu over the real devices list and models, scripted
// devices plugged by the bench.
TestCase {
    id: testCase

    name: "ApplicationMenu"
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
    SignalSpy { id: subscreenSpy; signalName: "deviceSubscreenSelected" }

    function init() {
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
    }

    function cleanup() {
        bench.reset()
    }

    function make() {
        const fixture = createTemporaryObject(fixtureComponent, testCase)
        verify(fixture)
        screenSpy.target = fixture.menu
        overlaySpy.target = fixture.menu
        subscreenSpy.target = fixture.menu
        screenSpy.clear()
        overlaySpy.clear()
        subscreenSpy.clear()
        return fixture
    }

    function devicesMenu(fixture) { return Lookup.byName(fixture.menu, "devicesMenu") }
    function typesOf(fixture) { return Lookup.typeRows(fixture.menu).map(r => r.type) }
    function rowOf(fixture, type) { return Lookup.typeRows(fixture.menu).find(r => r.type === type) }

    function hover(fixture, type) {
        const row = rowOf(fixture, type)
        verify(row, "no row of type " + type)
        mouseMove(row.item, row.item.width / 2, row.item.height / 2)
        return row
    }

    // Away from the list and the devices menu, over the empty screen.
    function leave(fixture) {
        mouseMove(fixture, fixture.width - 1, fixture.height - 1)
    }

    function test_typeOrderAndBadge() {
        const fixture = make()
        compare(typesOf(fixture), [])
        compare(Lookup.byName(fixture.menu, "deviceTypesView").implicitHeight, 0)
        // Found case and pump first, then a keyboard, then two mice: the
        // list keeps its own order, not that of finding nor of the values.
        bench.plug("Case1", "Case")
        bench.plug("Pump1", "Pump")
        bench.plug("Kbd1", "Keyboard")
        const mouse1 = bench.plug("Mouse1", "Mouse")
        const mouse2 = bench.plug("Mouse2", "Mouse")
        tryRows(fixture, [DeviceType.Keyboard, DeviceType.Mouse, DeviceType.Pump, DeviceType.Case])
        compare(Lookup.typeRows(fixture.menu).map(r => r.badge), [false, true, false, false])
        bench.unplug(mouse1)
        tryVerify(() => !rowOf(fixture, DeviceType.Mouse).badge)
        bench.unplug(mouse2)
        tryRows(fixture, [DeviceType.Keyboard, DeviceType.Pump, DeviceType.Case])
    }

    function tryRows(fixture, expected) {
        tryVerify(() => typesOf(fixture).join() === expected.join(), 5000, "rows " + typesOf(fixture))
    }

    function test_deviceTypeRule_data() {
        return [
            { tag: "home: a hovered type applies at once", screen: AppScreen.Home, waitExpand: false },
            { tag: "device settings: only once expanded", screen: AppScreen.DeviceSettings, waitExpand: true },
        ]
    }

    function test_deviceTypeRule(data) {
        const fixture = make()
        const menu = devicesMenu(fixture)
        compare(menu.selectedDeviceType, DeviceType.None)
        compare(menu.devicesModel.rowCount(), 0)

        const keyboard = bench.plug("Kbd1", "Keyboard")
        bench.plug("Mouse1", "Mouse")
        bench.plug("Mouse2", "Mouse")
        tryRows(fixture, [1, 2])
        bench.activate(keyboard)
        fixture.activeScreen = data.screen
        compare(menu.selectedDeviceType, DeviceType.Keyboard)
        compare(menu.devicesModel.rowCount(), 1)

        hover(fixture, DeviceType.Mouse)
        verify(!fixture.menu.devicesMenuExpanded)
        if (data.waitExpand) {
            compare(menu.selectedDeviceType, DeviceType.Keyboard)
            tryCompare(fixture.menu, "devicesMenuExpanded", true)
        }
        compare(menu.selectedDeviceType, DeviceType.Mouse)
        compare(menu.devicesModel.rowCount(), 2)
        tryCompare(fixture.menu, "devicesMenuExpanded", true)

        leave(fixture)
        compare(fixture.menu.devicesMenuExpanded, false)
        if (data.waitExpand) {
            // On the settings screen the active type returns with the collapse.
            compare(menu.selectedDeviceType, DeviceType.Keyboard)
        } else {
            // Away from it, the hovered type stays until the menu has closed.
            compare(menu.selectedDeviceType, DeviceType.Mouse)
            tryCompare(menu, "collapsed", true)
            compare(menu.selectedDeviceType, DeviceType.Keyboard)
        }

        // Nothing active: back to none once closed.
        hover(fixture, DeviceType.Mouse)
        tryCompare(fixture.menu, "devicesMenuExpanded", true)
        bench.activate("")
        leave(fixture)
        tryCompare(menu, "collapsed", true)
        compare(menu.selectedDeviceType, DeviceType.None)
        compare(menu.devicesModel.rowCount(), 0)
    }

    function test_hoverWithinTheListKeepsTheLastType() {
        const fixture = make()
        bench.plug("Kbd1", "Keyboard")
        bench.plug("Mouse1", "Mouse")
        tryRows(fixture, [1, 2])
        const menu = devicesMenu(fixture)
        hover(fixture, DeviceType.Mouse)
        compare(menu.selectedDeviceType, DeviceType.Mouse)
        hover(fixture, DeviceType.Keyboard)
        compare(menu.selectedDeviceType, DeviceType.Keyboard)
        // Pressing a type's button asks for nothing.
        const row = rowOf(fixture, DeviceType.Keyboard)
        mouseClick(row.item)
        compare(screenSpy.count + overlaySpy.count + subscreenSpy.count, 0)
        // Below the last row the list is not hovered.
        const view = Lookup.byName(fixture.menu, "deviceTypesView")
        verify(view.hovered)
        mouseMove(view, 36, view.height - 2)
        verify(!view.hovered)
    }

    function test_downStates_data() {
        return [
            { tag: "no overlay", overlay: AppScreenOverlay.None, down: [false, false, false] },
            { tag: "profiles", overlay: AppScreenOverlay.Profiles, down: [false, true, false] },
            { tag: "notifications", overlay: AppScreenOverlay.Notifications, down: [true, false, false] },
            { tag: "settings", overlay: AppScreenOverlay.AppSettings, down: [false, false, true] },
        ]
    }

    function test_downStates(data) {
        const fixture = make()
        const mouse = bench.plug("Mouse1", "Mouse")
        bench.plug("Mouse2", "Mouse")
        tryRows(fixture, [2])
        bench.activate(mouse)
        fixture.activeScreen = AppScreen.DeviceSettings
        fixture.activeScreenOverlay = data.overlay
        const names = ["notificationsButton", "profilesButton", "settingsButton"]
        compare(names.map(n => Lookup.byName(fixture.menu, n).down), data.down)
        verify(!Lookup.byName(fixture.menu, "homeButton").down)

        // The active device's type is down: dark unless an overlay is open,
        // accent icon and badge either way.
        const row = rowOf(fixture, DeviceType.Mouse)
        const button = Lookup.byName(row.item, "deviceTypeButton")
        verify(button.down)
        const dark = data.overlay === AppScreenOverlay.None
        tryCompare(button.background, "color", dark ? Qt.color("#121212") : Qt.color("#000000"))
        tryCompare(Lookup.byName(row.item, "moreBadge"), "color", Qt.color("#EE7F00"))

        // Home: nothing down, whatever device is active.
        fixture.activeScreen = AppScreen.Home
        verify(!button.down)
    }

    function test_clicksAndSignals() {
        const fixture = make()
        mouseClick(Lookup.byName(fixture.menu, "homeButton"))
        compare(screenSpy.count, 1)
        compare(screenSpy.signalArguments[0][0], AppScreen.Home)
        fixture.activeScreenOverlay = AppScreenOverlay.Profiles
        const clicks = [["profilesButton", AppScreenOverlay.Profiles],
                        ["notificationsButton", AppScreenOverlay.Notifications],
                        ["settingsButton", AppScreenOverlay.AppSettings]]
        for (let i = 0; i < clicks.length; ++i)
            mouseClick(Lookup.byName(fixture.menu, clicks[i][0]))
        compare(overlaySpy.count, 3)
        // Profiles again while its overlay is open: asked again, not toggled.
        compare([0, 1, 2].map(i => overlaySpy.signalArguments[i][0]), clicks.map(c => c[1]))

        // The devices menu's signals pass on, one for one.
        const menu = devicesMenu(fixture)
        menu.activeSubscreenRemoved()
        compare(screenSpy.count, 2)
        compare(screenSpy.signalArguments[1][0], AppScreen.Home)
        menu.deviceSubscreenSelected("{00000000-0000-0000-0000-000000000001}", DeviceSubscreen.Dpi)
        compare(subscreenSpy.count, 1)
        compare(subscreenSpy.signalArguments[0][1], DeviceSubscreen.Dpi)
    }

    function test_notificationsDot() {
        const fixture = make()
        const dot = Lookup.items(fixture.menu, c => c.objectName === "notificationsDot")[0]
        verify(!dot.visible)
        fixture.hasNotifications = true
        tryCompare(dot, "visible", true)
        tryCompare(dot, "opacity", 1)
        fixture.hasNotifications = false
        verify(dot.visible)
        tryCompare(dot, "visible", false)
        compare(dot.opacity, 0)
    }

    function test_tooltips() {
        const fixture = make()
        bench.plug("Kbd1", "Keyboard")
        tryRows(fixture, [1])
        const row = hover(fixture, DeviceType.Keyboard)
        const tip = Lookup.byName(row.item, "deviceTypeToolTip")
        tryCompare(tip, "opened", true)
        compare(tip.text, "Keyboard")
        compare(tip.delay, 200)
        leave(fixture)
        tryCompare(tip, "opened", false)

        // Disabled (a macro being recorded): no tool tip and no hover.
        fixture.menu.enabled = false
        hover(fixture, DeviceType.Keyboard)
        const view = Lookup.byName(fixture.menu, "deviceTypesView")
        verify(!view.hovered)
        verify(!tip.visible)
        verify(!fixture.menu.devicesMenuExpanded)
    }
}
