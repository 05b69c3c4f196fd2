import QtQuick
import QtTest
import Nv.Style
import Nv.QmlEnums

// The tiles and rows: their colours, badge, tool tips and veil, and the
// keyboard over the shown menu.
DevicesMenuCase {
    id: testCase

    name: "DevicesMenuDelegates"

    function nameOf(tile) {
        return findByName(tile, "tileName")
    }

    function test_tileColours_data() {
        return [
            { tag: "one device: no hover colours", count: 1, hoveredBackground: Palettes.neutral800,
              hoveredName: Palettes.accent500 },
            { tag: "two devices: hover wins over selection", count: 2, hoveredBackground: Palettes.neutral600,
              hoveredName: Palettes.neutral100 },
        ]
    }

    function test_tileColours(data) {
        const first = addDevice("Kestrel", DeviceType.Keyboard, [DeviceSubscreen.Illumination])
        if (data.count > 1)
            addDevice("Merlin", DeviceType.Keyboard, [DeviceSubscreen.Illumination], DeviceStatus.ReplugRequired)
        bench.activate(first.id, DeviceType.Keyboard)
        const menu = createMenu()
        expandExternally(menu)
        const tile = tiles(menu)[0]
        tryColor(findByName(tile, "tileBackground"), "color", Palettes.neutral800, "resting background")
        tryColor(nameOf(tile), "color", Palettes.accent500, "selected name")
        verify(!findByName(tile, "tileAlertBadge").visible, "an Ok device has no badge")
        mouseMove(tile, 48, 40)
        tryColor(findByName(tile, "tileBackground"), "color", data.hoveredBackground, "hovered background")
        tryColor(nameOf(tile), "color", data.hoveredName, "hovered name")
        if (data.count > 1) {
            const alerted = tiles(menu)[1]
            verify(findByName(alerted, "tileAlertBadge").visible, "badge")
            compare([findByName(alerted, "tileAlertBadge").x, findByName(alerted, "tileAlertBadge").y], [96 - 8 - 16, 8])
            tryColor(nameOf(alerted), "color", Palettes.neutral300, "not selected")
        }
    }

    // The name's tool tip waits for a cut name; the row's only while the
    // menu shows icons alone.
    function test_toolTips() {
        const keyboard = addDevice("Kestrel with a name far too long for two lines of the tile",
                                   DeviceType.Keyboard, [DeviceSubscreen.KeyBindings])
        addDevice("Merlin", DeviceType.Keyboard, [DeviceSubscreen.Illumination])
        bench.activate(keyboard.id, DeviceType.Keyboard)
        const menu = createMenu({ deviceSettingsMode: true })
        const toolTipOf = item => {
            for (let i = 0; i < item.data.length; ++i) {
                if (item.data[i].objectName === "tileToolTip" || item.data[i].objectName === "subscreenToolTip")
                    return item.data[i]
            }
            return null
        }
        const row = rows(menu)[0]
        const rowTip = toolTipOf(row)
        mouseMove(row, 60, 28)
        tryCompare(rowTip, "opened", true, 3000)
        compare(rowTip.text, "Key binding")
        compare(rowTip.delay, 200)

        mouseMove(menu, 48, 40)
        tryCompare(menu, "expanded", true, 5000)
        mouseMove(row, 60, 28)
        compare(rowTip.visible, false, "no row tool tip in the open menu")
        const [longName, shortName] = tiles(menu)
        verify(nameOf(longName).truncated, "the long name is cut")
        mouseMove(longName, 48, 40)
        tryCompare(toolTipOf(longName), "opened", true, 3000)
        compare(toolTipOf(longName).text, "Kestrel with a name far too long for two lines of the tile")
        mouseMove(shortName, 48, 40)
        probeAfter(700, () => compare(toolTipOf(shortName).opened, false, "a name that fits"))
    }

    // Beside the menu, as the device screen lies there: its controls track
    // the pointer with hover handlers of their own.
    Component {
        id: screenBeside

        Item {
            x: 120
            width: 400
            height: 400

            HoverHandler {}
        }
    }

    // A row's band and tool tip go as the pointer leaves the row, onto the
    // next row or onto the screen beside the menu, and stay gone when the
    // menu comes back from being disabled (as after a macro recording).
    function test_rowHoverEndsWithThePointer() {
        const keyboard = addDevice("Kestrel", DeviceType.Keyboard,
                                   [DeviceSubscreen.Illumination, DeviceSubscreen.KeyBindings,
                                    DeviceSubscreen.MediaDock])
        bench.activate(keyboard.id, DeviceType.Keyboard)
        const menu = createMenu({ deviceSettingsMode: true })
        createTemporaryObject(screenBeside, testCase)
        const [illumination, keyBinding, mediaDock] = rows(menu)
        tryCompare(mediaDock, "y", 2 * 56, 3000, "rows laid out")
        const tipOf = row => {
            for (let i = 0; i < row.data.length; ++i) {
                if (row.data[i].objectName === "subscreenToolTip")
                    return row.data[i]
            }
            return null
        }
        const band = row => findByName(row, "subscreenBackground")
        const leftAlone = (row, what) => {
            verify(!tipOf(row).opened, `${what}: no tool tip`)
            tryColor(band(row), "color", Palettes.neutral800, `${what}: no band`)
        }

        for (const row of [keyBinding, mediaDock]) {
            mouseMove(row, 30, 20)
            mouseMove(row, 48, 28)
            tryCompare(tipOf(row), "opened", true, 3000)
            tryColor(band(row), "color", Palettes.neutral600, `${row.name}: hovered band`)
        }
        leftAlone(keyBinding, "left for the next row")

        // Across the rest of the menu's row onto the screen beside it.
        mouseMove(mediaDock, 90, 28)
        mouseMove(testCase, 200, mediaDock.mapToItem(testCase, 0, 28).y)
        mouseMove(testCase, 300, 200)
        tryCompare(tipOf(mediaDock), "opened", false, 3000)
        leftAlone(mediaDock, "left for the screen")
        leftAlone(keyBinding, "left long ago")

        // Disabled under the pointer (a recording starts from a click
        // there), the pointer leaves, the menu comes back.
        mouseMove(mediaDock, 48, 28)
        tryCompare(tipOf(mediaDock), "opened", true, 3000)
        menu.enabled = false
        tryCompare(tipOf(mediaDock), "opened", false, 3000)
        mouseMove(testCase, 300, 200)
        mouseMove(testCase, 320, 220)
        menu.enabled = true
        // The pointer's next row opens its tool tip: by then a stale one
        // would have opened too.
        mouseMove(illumination, 48, 28)
        tryCompare(tipOf(illumination), "opened", true, 3000)
        leftAlone(keyBinding, "after the menu was disabled")
        leftAlone(mediaDock, "after the menu was disabled")
    }

    function test_rowColours_data() {
        return [
            { tag: "inactive", active: false, rest: Palettes.neutral300, hover: Palettes.neutral100, press: Palettes.accent500 },
            { tag: "active", active: true, rest: Palettes.accent500, hover: Palettes.accent500, press: Palettes.accent500 },
        ]
    }

    function test_rowColours(data) {
        activeSubscreen = data.active ? DeviceSubscreen.Illumination : DeviceSubscreen.Dpi
        const keyboard = addDevice("Kestrel", DeviceType.Keyboard, [DeviceSubscreen.Illumination])
        bench.activate(keyboard.id, DeviceType.Keyboard)
        const menu = createMenu({ deviceSettingsMode: true })
        const row = rows(menu)[0]
        const icon = findByName(row, "subscreenIcon")
        const background = findByName(row, "subscreenBackground")
        tryColor(icon, "color", data.rest, "rest")
        mouseMove(row, 60, 100 - 80)
        tryColor(icon, "color", data.hover, "hover")
        tryColor(background, "color", Palettes.neutral600, "hovered background")
        mousePress(row, 60, 20)
        tryColor(icon, "color", data.press, "press")
        compare(findByName(row, "subscreenName").color, icon.color, "the name has the icon's colour")
        mouseMove(row, 60, 200)
        tryColor(icon, "color", data.rest, "pressed, pointer off the row")
        tryColor(background, "color", Palettes.neutral800, "background off the row")
        mouseRelease(row, 60, 200)
        mouseClick(row, 60, 20, Qt.RightButton)
        compare(selections, [], "no click from a release outside or the right button")

        menu.enabled = false
        tryColor(icon, "color", Palettes.neutral500, "disabled")
        mouseMove(row, 60, 20)
        tryColor(background, "color", Palettes.neutral800, "disabled under the pointer")
        tryCompare(findByName(menu, "minimizedDeviceIconVeil"), "opacity", 0.3, 3000)
        menu.enabled = true
        tryCompare(findByName(menu, "minimizedDeviceIconVeil"), "opacity", 0, 3000)
    }

    // Tiles and rows of the shown menu take the focus and click on Space and
    // Enter; the focus inside holds the open menu, leaving it closes it.
    function test_keyboard() {
        const first = addDevice("Kestrel", DeviceType.Keyboard, [DeviceSubscreen.Illumination, DeviceSubscreen.KeyBindings])
        const second = addDevice("Merlin", DeviceType.Keyboard, [DeviceSubscreen.Illumination])
        bench.activate(first.id, DeviceType.Keyboard)
        const menu = createMenu()
        compare(rows(menu)[0].visible, false, "the hidden menu takes no focus")

        expandExternally(menu)
        const [tileA, tileB] = tiles(menu)
        tileA.forceActiveFocus(Qt.TabFocusReason)
        menu.externallyExpanded = false
        compare(menu.expanded, true, "held by the focus")
        keyClick(Qt.Key_Tab)
        verify(tileB.activeFocus, "Tab to the next tile")
        keyClick(Qt.Key_Space)
        compare(tileB.isSelected, true, "Space selects")
        compare(selections, [{ devId: String(second.id), subscreen: DeviceSubscreen.Illumination }])
        keyClick(Qt.Key_Tab)
        verify(rows(menu)[0].activeFocus, "then the rows")
        keyClick(Qt.Key_Return)
        compare(selections.length, 2, "Enter clicks the row")
        compare(selections[1].devId, String(second.id), "for the selection as it stood")
        compare(menu.expanded, false, "a row choice closes the menu")
        tryCompare(menu, "collapsed", true, 5000)

        expandExternally(menu)
        rows(menu)[0].forceActiveFocus(Qt.TabFocusReason)
        menu.externallyExpanded = false
        compare(menu.expanded, true)
        outsideItem.forceActiveFocus(Qt.TabFocusReason)
        compare(menu.expanded, false, "focus leaving closes it")

        // Minimized: the rows take the focus without opening the menu.
        menu.deviceSettingsMode = true
        tryCompare(menu, "collapsed", true, 5000)
        const row = rows(menu)[1]
        row.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Enter)
        compare(selections[selections.length - 1].subscreen, DeviceSubscreen.KeyBindings)
        probeAfter(700, () => compare(menu.expanded, false, "focus on the minimized rows"))
    }
}
