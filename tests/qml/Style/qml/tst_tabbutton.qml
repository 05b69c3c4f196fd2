import QtQuick
import QtQuick.Controls
import Nv.Style 1.0

// TabButton: fill, border and content by state; text and icon tabs.
StyleCase {
    id: testCase

    name: "TabButton"

    readonly property url swatch: Qt.resolvedUrl("../data/swatch.svg")

    Component {
        id: textTab

        TabButton {
            x: 20
            y: 40
            width: 80
            text: "Mode"
        }
    }

    Component {
        id: iconTab

        TabButton {
            x: 20
            y: 40
            width: 80
            display: AbstractButton.IconOnly
            icon.source: testCase.swatch
            icon.width: 20
            icon.height: 20
        }
    }

    function init() {
        park()
    }

    function test_states_data() {
        return [
            { tag: "normal", fill: Palettes.neutral700, fg: Palettes.neutral300 },
            { tag: "hovered", hover: true, fill: Palettes.neutral600, fg: Palettes.neutral100 },
            { tag: "pressed", press: true, fill: Palettes.neutral900, fg: Palettes.neutral200 },
            { tag: "focused", focus: true, fill: Palettes.neutral700, fg: Palettes.neutral300 },
            { tag: "checked", checked: true, fill: Palettes.neutral800, fg: Palettes.accent500 },
            { tag: "checked hovered", checked: true, hover: true, fill: Palettes.neutral600, fg: Palettes.neutral100 },
            { tag: "checked pressed", checked: true, press: true, fill: Palettes.neutral900, fg: Palettes.neutral200 },
            { tag: "disabled", enabled: false, fill: Palettes.neutral700, fg: Palettes.neutral300, opacity: 0.5 },
            { tag: "disabled checked", enabled: false, checked: true, fill: Palettes.neutral800, fg: Palettes.accent500, opacity: 0.5 },
            { tag: "disabled hovered", enabled: false, hover: true, fill: Palettes.neutral700, fg: Palettes.neutral300, opacity: 0.5 },
        ]
    }

    function test_states(data) {
        for (const component of [textTab, iconTab]) {
            const tab = createTemporaryObject(component, testCase, {
                checked: data.checked === true, enabled: data.enabled !== false })
            verify(tab)
            if (data.focus) {
                tab.forceActiveFocus()
                verify(tab.activeFocus)
            }
            if (data.hover || data.press)
                mouseMove(tab, 40, 30)
            if (data.press)
                mousePress(tab, 40, 30)
            const opacity = data.opacity || 1
            tryCompare(tab.contentItem, "opacity", opacity)
            if (component === iconTab) {
                // The icon sits centred: (30, 8) to (50, 28); its opaque part
                // over the fill, at the content's opacity.
                const shown = Qt.tint(data.fill, Qt.rgba(data.fg.r, data.fg.g, data.fg.b, opacity))
                comparePixels(tab, `tab-icon-${data.tag}`,
                              [{ at: [34, 18], color: shown, what: "icon" },
                               { at: [10, 18], color: data.fill, what: "fill" }], 2)
            } else {
                // The border straddles the edge: its inner pixel is at 0.
                comparePixels(tab, `tab-${data.tag}`,
                              [{ at: [4, 4], color: data.fill, what: "fill" },
                               { at: [0, 18], color: Palettes.neutral800, what: "border" },
                               { at: [79, 18], color: Palettes.neutral800, what: "border" }])
                settleColor(tab.contentItem.item, "color", data.fg, "text")
            }
            if (data.press)
                mouseRelease(tab, 40, 30)
            park()
        }
    }

    TextMetrics {
        id: metrics

        font: Fonts.subtitle3
        text: "Keyboard"
    }

    function test_sizes() {
        const text = createTemporaryObject(textTab, testCase, { width: undefined, text: "Keyboard" })
        // The label's width and the 4 it keeps clear on either side.
        fuzzyCompare(text.implicitWidth, metrics.advanceWidth + 2 * 4, 1)
        compare(text.implicitHeight, 36)
        const icon = createTemporaryObject(iconTab, testCase, { "icon.width": 68, "icon.height": 40 })
        compare(icon.implicitWidth, 68)
        compare(icon.implicitHeight, 40)
    }

    // Squeezed, a label takes more lines and the tab grows; text cut where
    // even that is held, and named icons, show a tool tip while hovered.
    function test_toolTips() {
        const cut = createTemporaryObject(textTab, testCase, { width: 30, text: "A long tab label" })
        verify(cut.contentItem.item.lineCount > 1)
        verify(!cut.contentItem.item.truncated)
        verify(cut.implicitHeight > 36)
        cut.height = 36
        tryVerify(() => cut.contentItem.item.truncated)
        mouseMove(cut, 10, 10)
        const cutTip = toolTipOf(cut.contentItem.item)
        tryVerify(() => cutTip.opened)
        compare(cutTip.text, "A long tab label")
        park()

        const named = createTemporaryObject(iconTab, testCase, { x: 200, text: "Keyboard" })
        const namedTip = toolTipOf(named.contentItem.item)
        mouseMove(named, 10, 10)
        tryVerify(() => namedTip.opened)
        compare(namedTip.text, "Keyboard")
        park()

        const unnamed = createTemporaryObject(iconTab, testCase, { x: 400 })
        mouseMove(unnamed, 10, 10)
        verify(unnamed.hovered)
        verify(!toolTipOf(unnamed.contentItem.item).visible)
    }

    // Two tabs edge to edge share one 2-wide border line.
    function test_sharedBorder() {
        const left = createTemporaryObject(textTab, testCase, { x: 100 })
        const right = createTemporaryObject(textTab, testCase, { x: 180 })
        comparePixels(testCase, "tab-shared-border",
                      [{ at: [178, 58], color: Palettes.neutral700, what: "left fill" },
                       { at: [179, 58], color: Palettes.neutral800, what: "border" },
                       { at: [180, 58], color: Palettes.neutral800, what: "border" },
                       { at: [181, 58], color: Palettes.neutral700, what: "right fill" }])
        verify(left && right)
    }

    function test_unsupportedDisplay() {
        bench.clearMessages()
        const tab = createTemporaryObject(textTab, testCase, { display: AbstractButton.TextBesideIcon })
        compare(tab.contentItem.item, null)
        compare(bench.countMessages("^Unsupported display enum: 2\\b"), 1)
    }
}
