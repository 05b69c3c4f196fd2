import QtQuick
import QtTest
import Nv.Core 1.0
import Nv.QmlEnums 1.0
import "../Lookup.js" as Lookup

// The application menu on the real devices list over emulated shipped
// devices, plugged and unplugged one enumerator each; a grab per step.
TestCase {
    id: testCase

    name: "EmulatedApplicationMenu"
    width: 400
    height: 500
    visible: true
    when: windowShown

    Component {
        id: menuComponent

        ApplicationMenu {
            width: 400
            height: 500
            devicesModel: bench.devicesModel
            activeDeviceModel: bench.activeDeviceModel
            activeScreen: AppScreen.Home
            activeScreenOverlay: AppScreenOverlay.None
            activeDeviceSubscreen: DeviceSubscreen.None
            hasNotifications: false
        }
    }

    function initTestCase() {
        // The badge is drawn through a shader, which only the GL bench shows.
        if (Qt.platform.pluginName === "offscreen")
            skip("runs on the GL bench (tst_core_appmenu_gl)")
        bench.useEmulated()
    }

    function cleanupTestCase() {
        bench.useScripted()
    }

    // The rows shown as "type:badge", once they read `expected`, and the
    // step's grab: the badge's pixels are the column's colour without it.
    function settle(menu, expected, step) {
        tryVerify(() => rowsText(menu) === expected, 15000, "rows " + rowsText(menu))
        const rows = Lookup.typeRows(menu)
        const points = rows.map(r => r.item.mapToItem(menu, 62, 28))
        const colours = bench.grabber.colorsOnceMatching(menu, points,
            rows.map(r => r.badge ? Qt.color("#929395") : Qt.color("#000000")), 60,
            bench.grabsDir + "/emulated-" + step + ".png")
        for (let i = 0; i < rows.length; ++i) {
            const lit = colours[i].r > 0.2
            compare(lit, rows[i].badge, step + " row " + i)
        }
    }

    function rowsText(menu) {
        return Lookup.typeRows(menu).map(r => r.type + ":" + (r.badge ? "more" : "one")).join(" ")
    }

    function test_plugAndUnplug() {
        const menu = createTemporaryObject(menuComponent, testCase)
        settle(menu, "", "0-none")
        verify(bench.plugEmulated("kestrel", "Kestrel"))
        verify(bench.plugEmulated("falcon-arc", "Falcon Arc"))
        settle(menu, DeviceType.Keyboard + ":one " + DeviceType.Mouse + ":one", "1-kestrel-falcon-arc")
        verify(bench.plugEmulated("merlin", "Merlin"))
        settle(menu, DeviceType.Keyboard + ":more " + DeviceType.Mouse + ":one", "2-merlin")
        bench.unplugEmulated("merlin")
        settle(menu, DeviceType.Keyboard + ":one " + DeviceType.Mouse + ":one", "3-merlin-unplugged")
        bench.unplugEmulated("falcon-arc")
        settle(menu, DeviceType.Keyboard + ":one", "4-falcon-arc-unplugged")
        bench.unplugEmulated("kestrel")
        settle(menu, "", "5-kestrel-unplugged")
    }
}
