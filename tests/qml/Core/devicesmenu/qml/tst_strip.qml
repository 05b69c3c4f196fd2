import QtQuick
import QtTest
import Nv.QmlEnums

// The open menu's device strip and sub-screen list: the arrows, the selected
// device and its sub-screens, tile clicks and the active sub-screen going.
DevicesMenuCase {
    id: testCase

    name: "DevicesMenuStrip"

    function addKeyboards(count) {
        const added = []
        for (let i = 0; i < count; ++i)
            added.push(addDevice("Kestrel " + (i + 1), DeviceType.Keyboard, [DeviceSubscreen.Illumination]))
        return added
    }

    function arrows(menu) {
        return { left: findByName(menu, "leftArrow"), right: findByName(menu, "rightArrow") }
    }

    function test_arrows_data() {
        // `steps`: the arrow clicked, then where the strip ends and which
        // arrows show there.
        return [
            { tag: "3 devices", count: 3, start: "", steps: [] },
            { tag: "4 devices", count: 4, start: "right",
              steps: [["right", 96, "left"], ["left", 0, "right"]] },
            { tag: "5 devices", count: 5, start: "right",
              steps: [["right", 96, "left right"], ["right", 192, "left"], ["left", 96, "left right"],
                      ["left", 0, "right"]] },
        ]
    }

    function test_arrows(data) {
        addKeyboards(data.count)
        const menu = createMenu()
        expandExternally(menu)
        const view = strip(menu)
        const buttons = arrows(menu)
        const shown = () => ["left", "right"].filter(side => buttons[side].visible).join(" ")
        compare(view.count, data.count)
        compare(shown(), data.start, "at the start")
        for (const [side, contentX, visible] of data.steps) {
            mouseClick(buttons[side])
            tryCompare(view, "contentX", contentX, 3000, `${side} to ${contentX}`)
            compare(shown(), visible, `arrows at ${contentX}`)
        }
    }

    function test_quickDoubleClickOnTheRightArrow_data() {
        return [
            { tag: "4 devices: no step past the last tile", count: 4, end: 96 },
            { tag: "5 devices: two whole steps", count: 5, end: 192 },
        ]
    }

    // The second click lands during the first one's slide.
    function test_quickDoubleClickOnTheRightArrow(data) {
        addKeyboards(data.count)
        const menu = createMenu()
        expandExternally(menu)
        const view = strip(menu)
        const right = arrows(menu).right
        mouseClick(right)
        verify(view.contentX < 96, "the first slide still runs")
        mouseClick(right)
        tryCompare(view, "contentX", data.end, 3000)
        probeAfter(200, () => compare(view.contentX, data.end, "and stays there"))
    }

    // Away from the menu the selection follows the active device or the
    // first device of the shown type; over it, it holds still.
    function test_selectionFrozenWhileHovered() {
        const [first, second] = addKeyboards(2)
        const mouse = addDevice("Falcon Arc", DeviceType.Mouse, [DeviceSubscreen.Dpi, DeviceSubscreen.ProductSettings])
        bench.activate(second.id, DeviceType.Keyboard)
        const menu = createMenu()
        expandExternally(menu)
        const selected = () => tiles(menu).filter(tile => tile.isSelected).map(tile => tile.deviceName).join()
        compare(selected(), "Kestrel 2", "the active device")
        compare(shownRows(menu), [DeviceSubscreen.Illumination])
        compare(rows(menu)[0].isActive, true, "its active sub-screen")

        mouseMove(menu, 150, 300)
        menu.externallyExpanded = false
        mouseClick(tiles(menu)[0])
        compare(selected(), "Kestrel 1", "clicked")
        compare(selections, [{ devId: String(first.id), subscreen: DeviceSubscreen.Illumination }])
        bench.activate(mouse.id, DeviceType.Mouse)
        shownType = DeviceType.Mouse
        compare(menu.expanded, true)
        compare(shownRows(menu), [DeviceSubscreen.Illumination], "held while hovered")

        park()
        compare(menu.expanded, false)
        compare(selected(), "Falcon Arc", "back to the rule once the pointer leaves")
        compare(shownRows(menu), [DeviceSubscreen.Dpi, DeviceSubscreen.ProductSettings])
    }

    // Another type shown: its first device in the model's order, whatever
    // its state, and no row is active.
    function test_otherTypeShowsItsFirstDevice() {
        const keyboard = addDevice("Kestrel", DeviceType.Keyboard, [DeviceSubscreen.Illumination])
        addDevice("Falcon Even", DeviceType.Mouse, null, DeviceStatus.FwVersionTooOld)
        addDevice("Falcon Arc", DeviceType.Mouse, [DeviceSubscreen.Dpi])
        bench.activate(keyboard.id, DeviceType.Keyboard)
        shownType = DeviceType.Mouse
        const menu = createMenu()
        expandExternally(menu)
        compare(tiles(menu).filter(tile => tile.isSelected).map(tile => tile.deviceName), ["Falcon Even"])
        compare(rows(menu).length, 0, "a device never ready lists nothing")
        shownType = DeviceType.Dongle
        compare(tiles(menu).length, 0)
        compare(rows(menu).length, 0, "no devices of the type")
        expectNoWarnings("empty type")
    }

    function test_tileClick_data() {
        const dock = DeviceSubscreen.MediaDock
        const ok = DeviceStatus.Ok
        return [
            { tag: "same type, has the active sub-screen: asks for it", type: DeviceType.Keyboard,
              subscreens: [dock], status: ok, selects: true, asks: true },
            { tag: "same type, the row is hidden: asks all the same", type: DeviceType.Keyboard,
              subscreens: [DeviceSubscreen.Illumination, dock], hideDock: true, status: ok, selects: true, asks: true },
            { tag: "same type, no such sub-screen: selects only", type: DeviceType.Keyboard,
              subscreens: [DeviceSubscreen.Illumination], status: ok, selects: true, asks: false },
            { tag: "same type, no sub-screens yet: selects only", type: DeviceType.Keyboard,
              subscreens: null, status: ok, selects: true, asks: false },
            { tag: "alerted: nothing", type: DeviceType.Keyboard, subscreens: [dock], status: DeviceStatus.Busy,
              selects: false, asks: false },
            { tag: "another type: selects only", type: DeviceType.Mouse, subscreens: [dock], status: ok,
              selects: true, asks: false },
        ]
    }

    function test_tileClick(data) {
        activeSubscreen = DeviceSubscreen.MediaDock
        const active = addDevice("Active", DeviceType.Keyboard, [DeviceSubscreen.Illumination, DeviceSubscreen.MediaDock])
        if (data.type !== DeviceType.Keyboard)
            addDevice("First of its type", data.type, [DeviceSubscreen.Dpi])
        const target = addDevice("Target", data.type, data.subscreens, data.status)
        if (data.hideDock)
            target.subscreens.setVisible(DeviceSubscreen.MediaDock, false)
        bench.activate(active.id, DeviceType.Keyboard)
        shownType = data.type
        const menu = createMenu()
        expandExternally(menu)
        mouseMove(menu, 150, 300)
        const tile = tiles(menu).find(t => t.deviceName === "Target")
        const selectedBefore = tiles(menu).find(t => t.isSelected)
        verify(selectedBefore !== tile, "another device selected first")
        compare(tile.isAlerted, data.status !== DeviceStatus.Ok)
        bench.clearMessages()
        mouseClick(tile)
        compare(tile.isSelected, data.selects, "selected")
        if (!data.selects)
            verify(selectedBefore.isSelected, "the selection stays")
        compare(selections, data.asks ? [{ devId: String(target.id), subscreen: DeviceSubscreen.MediaDock }] : [])
        expectNoWarnings("click")
    }

    // Only the active device's sub-screen going away is reported, once;
    // the row goes and comes back in its place either way.
    function test_activeSubscreenRemoved() {
        activeSubscreen = DeviceSubscreen.MediaDock
        const all = [DeviceSubscreen.Illumination, DeviceSubscreen.KeyBindings, DeviceSubscreen.MediaDock]
        const active = addDevice("Kestrel", DeviceType.Keyboard, all)
        const other = addDevice("Merlin", DeviceType.Keyboard, all)
        bench.activate(active.id, DeviceType.Keyboard)
        const menu = createMenu({ deviceSettingsMode: true })

        active.subscreens.setVisible(DeviceSubscreen.KeyBindings, false)
        compare(removals, 0, "another sub-screen hidden")
        compare(shownRows(menu), [DeviceSubscreen.Illumination, DeviceSubscreen.MediaDock])
        active.subscreens.setVisible(DeviceSubscreen.MediaDock, false)
        compare(removals, 1, "the active one hidden")
        compare(shownRows(menu), [DeviceSubscreen.Illumination])
        active.subscreens.setVisible(DeviceSubscreen.MediaDock, true)
        active.subscreens.setVisible(DeviceSubscreen.KeyBindings, true)
        compare(removals, 1, "shown again")
        compare(shownRows(menu), all)

        // The other keyboard picked in the open menu loses its dock: the
        // active device's screen stays.
        expandExternally(menu)
        mouseMove(menu, 150, 300)
        menu.externallyExpanded = false
        mouseClick(tiles(menu)[1])
        compare(tiles(menu)[1].isSelected, true)
        other.subscreens.setVisible(DeviceSubscreen.MediaDock, false)
        compare(removals, 1, "another device's dock")
        compare(shownRows(menu), [DeviceSubscreen.Illumination, DeviceSubscreen.KeyBindings])
    }

    // A row click reports the selection as it stands, then lets the open
    // menu collapse; in the minimized menu it only reports.
    function test_rowClick() {
        const keyboard = addDevice("Kestrel", DeviceType.Keyboard,
                                   [DeviceSubscreen.Illumination, DeviceSubscreen.KeyBindings])
        bench.activate(keyboard.id, DeviceType.Keyboard)
        const menu = createMenu({ deviceSettingsMode: true })
        mouseClick(rows(menu)[1])
        compare(selections, [{ devId: String(keyboard.id), subscreen: DeviceSubscreen.KeyBindings }])
        compare(menu.width, 96)

        mouseMove(menu, 48, 40)
        tryCompare(menu, "collapsed", false, 5000)
        mouseClick(rows(menu)[0])
        compare(selections.length, 2)
        compare(selections[1].subscreen, DeviceSubscreen.Illumination)
        compare(menu.expanded, false, "collapses under the pointer")
        tryCompare(menu, "collapsed", true, 5000)
        compare(menu.width, 96)
        // Back on the top strip, hovering opens it again.
        mouseMove(menu, 40, 30)
        mouseMove(menu, 48, 40)
        tryCompare(menu, "expanded", true, 5000)
    }
}
