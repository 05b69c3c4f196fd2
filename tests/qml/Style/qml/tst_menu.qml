import QtQuick
import QtQuick.Controls
import Nv.Style 1.0

// Menu and MenuItem: item colours by state, the width and height rules,
// openMenu() beside the row with the arrow at the row's middle.
StyleCase {
    id: testCase

    name: "Menu"

    Component {
        id: rowComponent

        Rectangle {
            property alias menu: menu

            x: 20
            y: 40
            width: 300
            height: 28
            color: Palettes.neutral700

            Menu {
                id: menu

                MenuItem { text: "Rename" }
                MenuItem { text: "Duplicate" }
                MenuItem { text: "Export"; enabled: false }
                MenuItem { text: "Remove" }
            }
        }
    }

    Component {
        id: bareMenu

        Menu {}
    }

    Component {
        id: itemComponent

        MenuItem {}
    }

    function init() {
        park()
    }

    function openRowMenu() {
        const row = createTemporaryObject(rowComponent, testCase)
        row.menu.openMenu()
        tryVerify(() => row.menu.opened)
        return row
    }

    // Rows of 27 under a top padding of 4; Export is disabled.
    function test_itemStates_data() {
        return [
            { tag: "normal", index: 0, bg: Palettes.neutral600, text: Palettes.neutral100 },
            { tag: "hovered", index: 1, hover: true, bg: Palettes.neutral500, text: Palettes.neutral00 },
            { tag: "disabled", index: 2, bg: Palettes.neutral600, text: Palettes.neutral500 },
            { tag: "disabled hovered", index: 2, hover: true, bg: Palettes.neutral600, text: Palettes.neutral500 },
        ]
    }

    function test_itemStates(data) {
        const row = openRowMenu()
        const item = row.menu.itemAt(data.index)
        if (data.hover)
            mouseMove(item, 50, 13)
        if (item.enabled)
            compare(item.hovered, data.hover === true)
        comparePixels(item, `menuitem-${data.tag}`, [{ at: [2, 2], color: data.bg, what: "background" }])
        settleColor(item.contentItem, "color", data.text, "text")
        if (!item.enabled)
            compare(item.background.color, Qt.rgba(0, 0, 0, 0))
    }

    // Hover switches the background at once and fades the text.
    function test_itemAnimation() {
        const row = openRowMenu()
        const item = row.menu.itemAt(0)
        mouseMove(item, 50, 13)
        verify(Qt.colorEqual(item.background.color, Palettes.neutral500))
        verify(!Qt.colorEqual(item.contentItem.color, Palettes.neutral00))
        settleColor(item.contentItem, "color", Palettes.neutral00, "text")
    }

    TextMetrics {
        id: metrics

        font: Fonts.body2
        text: "Duplicate"
    }

    function test_itemSize() {
        const item = createTemporaryObject(itemComponent, testCase, { text: "Duplicate" })
        compare(item.implicitWidth, 98)
        compare(item.implicitHeight, 27)
        item.text = "A menu entry much longer than the minimum"
        metrics.text = item.text
        fuzzyCompare(item.implicitWidth, metrics.advanceWidth + 16, 1)
    }

    function test_width_data() {
        return [
            { tag: "narrow items", widths: [76, 60, 98, 40], paddings: [0, 0, 0, 0], width: 98 },
            { tag: "a 200 text", widths: [216, 98], paddings: [0, 0], width: 216 },
            { tag: "too wide", widths: [400], paddings: [0], width: 360 },
            { tag: "padding counted twice", widths: [120, 100], paddings: [0, 10], width: 160 },
            { tag: "padding past the cap", widths: [345], paddings: [5], width: 360 },
            { tag: "empty", widths: [], paddings: [], width: 98 },
        ]
    }

    function test_width(data) {
        const menu = createTemporaryObject(bareMenu, testCase)
        for (let i = 0; i < data.widths.length; ++i) {
            menu.addItem(createTemporaryObject(itemComponent, testCase, {
                text: `Item ${i}`, implicitWidth: data.widths[i], padding: data.paddings[i] }))
        }
        compare(menu.implicitWidth, data.width)
    }

    function test_height_data() {
        return [
            { tag: "empty", count: 0, height: 20 },
            { tag: "four items", count: 4, height: 4 * 27 + 8 },
            { tag: "fifteen items", count: 15, height: 405 + 8 },
            { tag: "sixteen items: clipped", count: 16, height: 405 + 8 },
        ]
    }

    function test_height(data) {
        const menu = createTemporaryObject(bareMenu, testCase)
        for (let i = 0; i < data.count; ++i)
            menu.addItem(createTemporaryObject(itemComponent, testCase, { text: `Item ${i}` }))
        // The list lays its rows out once the menu is shown.
        menu.open()
        tryVerify(() => menu.opened)
        tryCompare(menu, "implicitHeight", data.height)
        compare(menu.contentItem.interactive, false)
    }

    // Beside the row: 8 right of it, level with its top; the arrow's centre
    // on the menu's left edge at the row's middle.
    function test_openMenu() {
        const row = openRowMenu()
        const menu = row.menu
        compare(Qt.point(menu.x, menu.y), Qt.point(308, 0))
        const arrow = menu.background.children[0]
        const centre = arrow.mapToItem(menu.background, arrow.width / 2, arrow.height / 2)
        // Anchors put the 5-wide arrow on whole pixels.
        fuzzyCompare(centre.x, 0, 0.5)
        fuzzyCompare(centre.y, 14, 0.5)
        compare(menu.width, 98)
        compare(menu.height, 116)
        // The arrow shows left of the menu, in its colour.
        const at = menu.background.mapToItem(testCase, -2, 14)
        comparePixels(testCase, "menu-arrow", [{ at: [at.x, at.y], color: Palettes.neutral600, what: "arrow" }])
    }
}
