import QtQuick
import QtTest
import Nv.Core
import Nv.QmlEnums

// The test case of the devices menu: a menu at the left of a window over the
// bench's devices list, split by the real categorizer as the side bar does,
// with the active device of the bench, what the menu reported, and a probe
// that looks at the menu once a given time has passed.
TestCase {
    id: menuCase

    width: 640
    height: 480
    visible: true
    when: windowShown

    property int shownType: DeviceType.Keyboard
    property int activeSubscreen: DeviceSubscreen.Illumination
    property var selections: []
    readonly property alias outsideItem: outside
    property int removals: 0

    DevicesCategorizer {
        id: categorizer

        model: bench.devices
        typeRoleName: "deviceType"
        deviceType: menuCase.shownType
    }

    Component {
        id: menuComponent

        DevicesMenu {
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            devicesModel: categorizer.categorizedModel
            activeDeviceModel: bench.activeDevice
            activeSubscreen: menuCase.activeSubscreen
            selectedDeviceType: menuCase.shownType
            onDeviceSubscreenSelected: (devId, subscreen) => {
                menuCase.selections = menuCase.selections.concat([{ devId: String(devId), subscreen: subscreen }])
            }
            onActiveSubscreenRemoved: ++menuCase.removals
        }
    }

    // Somewhere to put the focus outside the menu.
    Item {
        id: outside

        objectName: "outside"
        x: 600
        width: 40
        height: 40
        activeFocusOnTab: true
    }

    Timer {
        id: probeTimer

        property var probe

        onTriggered: probe()
    }

    function init() {
        bench.reset()
        shownType = DeviceType.Keyboard
        activeSubscreen = DeviceSubscreen.Illumination
        selections = []
        removals = 0
        park()
        bench.clearMessages()
    }

    function cleanup() {
        bench.reset()
    }

    function park() {
        mouseMove(menuCase, menuCase.width - 1, menuCase.height - 1)
    }

    function createMenu(properties) {
        const menu = createTemporaryObject(menuComponent, menuCase, properties || {})
        verify(menu, "menu created")
        return menu
    }

    // Runs `probe` from a timer after `ms`, so that it sees the menu at that
    // moment even on a slow machine; waits until it has run.
    function probeAfter(ms, probe) {
        let done = false
        probeTimer.interval = ms
        probeTimer.probe = () => { probe(); done = true }
        probeTimer.restart()
        tryVerify(() => done, ms + 10000, "probe ran")
    }

    // A device of `type` with sub-screens (values of DeviceSubscreen, or
    // null for none yet); its id and its sub-screens model.
    function addDevice(name, type, subscreens, status) {
        const model = subscreens ? bench.makeSubscreens(subscreens) : null
        const id = bench.devices.add(name, type, status === undefined ? DeviceStatus.Ok : status, model)
        return { id: id, subscreens: model }
    }

    function expandExternally(menu) {
        menu.externallyExpanded = true
        tryCompare(menu, "expanded", true, 5000)
        tryCompare(menu, "collapsed", false, 5000)
        compare(menu.width, 288)
    }

    function findAll(item, predicate, found) {
        found = found || []
        const children = item ? (item.children || []) : []
        for (let i = 0; i < children.length; ++i) {
            if (predicate(children[i]))
                found.push(children[i])
            findAll(children[i], predicate, found)
        }
        return found
    }

    function findByName(item, name) {
        const found = findAll(item, child => child.objectName === name)
        return found.length > 0 ? found[0] : null
    }

    function strip(menu) {
        return findByName(menu, "deviceListView")
    }

    // The strip's tiles in model order, once the view has caught up with
    // its model.
    function tiles(menu) {
        const view = strip(menu)
        view.forceLayout()
        const found = []
        for (let i = 0; i < view.count; ++i)
            found.push(view.itemAtIndex(i))
        return found
    }

    // The sub-screen rows, hidden ones included, in model order.
    function rows(menu) {
        return findAll(menu, child => child.hasOwnProperty("isActive") && child.hasOwnProperty("subscreen"))
    }

    function shownRows(menu) {
        return rows(menu).filter(row => row.visible).map(row => row.subscreen)
    }

    function sameColor(actual, expected) {
        expected = Qt.tint(expected, "transparent")
        return Math.abs(actual.r - expected.r) < 1e-3 && Math.abs(actual.g - expected.g) < 1e-3
            && Math.abs(actual.b - expected.b) < 1e-3
    }

    function tryColor(item, property, expected, what) {
        tryVerify(() => sameColor(item[property], expected), 3000,
                  `${what}: ${item[property]}, expected ${expected}`)
    }

    function expectNoWarnings(what) {
        const warnings = bench.warnings()
        verify(warnings.length === 0, `${what}: ${warnings.join(" | ")}`)
    }
}
