import QtQuick
import QtQuick.Controls
import Nv.Style 1.0

// Button: colours by state, animated only while shown, sizes by display
// mode, elision with its tool tip.
StyleCase {
    id: testCase

    name: "Button"

    readonly property url swatch: Qt.resolvedUrl("../data/swatch.svg")

    Component {
        id: textButton

        Button {
            x: 20
            y: 40
            text: "Apply"
        }
    }

    Component {
        id: iconButton

        Button {
            x: 20
            y: 40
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
            { tag: "normal", bg: Palettes.neutral500, fg: Palettes.neutral00 },
            { tag: "hovered", hover: true, bg: Palettes.neutral400, fg: Palettes.neutral00 },
            { tag: "pressed", press: true, bg: Palettes.neutral600, fg: Palettes.neutral00 },
            { tag: "disabled", enabled: false, bg: Palettes.neutral600, fg: Palettes.neutral500 },
            { tag: "focused", focus: true, bg: Palettes.neutral500, fg: Palettes.neutral00 },
            { tag: "highlighted", highlighted: true, bg: Palettes.accent500, fg: Palettes.neutral00 },
            { tag: "highlighted hovered", highlighted: true, hover: true, bg: Palettes.accent400, fg: Palettes.neutral00 },
            { tag: "highlighted pressed", highlighted: true, press: true, bg: Palettes.accent700, fg: Palettes.neutral00 },
            { tag: "highlighted disabled", highlighted: true, enabled: false, bg: Palettes.neutral600, fg: Palettes.neutral500 },
        ]
    }

    // The background at a corner, the text's colour, and an icon-only
    // button's icon in the same state.
    function test_states(data) {
        for (const component of [textButton, iconButton]) {
            const button = createTemporaryObject(component, testCase, {
                highlighted: data.highlighted === true, enabled: data.enabled !== false })
            verify(button)
            if (data.focus) {
                button.forceActiveFocus()
                verify(button.activeFocus)
            }
            if (data.hover || data.press)
                mouseMove(button, button.width / 2, button.height / 2)
            if (data.press)
                mousePress(button, button.width / 2, button.height / 2)
            const isIcon = component === iconButton
            if (isIcon) {
                // The swatch's opaque left part, in the button's colour.
                comparePixels(button, `button-icon-${data.tag}`,
                              [{ at: [4, 10], color: data.fg, what: "icon" }], 2)
            } else {
                comparePixels(button, `button-${data.tag}`,
                              [{ at: [2, 2], color: data.bg, what: "background" },
                               { at: [121, 21], color: data.bg, what: "background" }])
                settleColor(button.contentItem.item, "color", data.fg, "text")
            }
            if (data.press)
                mouseRelease(button, button.width / 2, button.height / 2)
            park()
        }
    }

    // A colour change runs as an animation: right after hovering, the
    // background has not reached its new colour yet.
    function test_hoverAnimates() {
        const button = createTemporaryObject(textButton, testCase)
        comparePixels(button, "button-before-hover", [{ at: [2, 2], color: Palettes.neutral500, what: "background" }])
        mouseMove(button, 10, 10)
        verify(button.hovered)
        verify(!Qt.colorEqual(button.background.color, Palettes.neutral400))
        settleColor(button.background, "color", Palettes.neutral400, "hovered background")
        park()
        verify(!Qt.colorEqual(button.background.color, Palettes.neutral500))
        settleColor(button.background, "color", Palettes.neutral500, "left background")
    }

    // A hidden button takes a new colour at once, background, text and
    // icon alike: no animation draws frames nobody sees.
    function test_hiddenChangesAtOnce() {
        for (const component of [textButton, iconButton]) {
            const button = createTemporaryObject(component, testCase, { visible: false })
            verify(button)
            button.highlighted = true
            compare(button.background.color, Palettes.accent500)
            button.enabled = false
            compare(button.background.color, Palettes.neutral600)
            compare(button.contentItem.item.color, Palettes.neutral500)
        }
    }

    TextMetrics {
        id: metrics

        font: Fonts.button
    }

    function test_sizes_data() {
        metrics.text = "Apply"
        const textWidth = metrics.advanceWidth
        return [
            { tag: "text only, short text", display: AbstractButton.TextOnly, text: "Apply",
              width: 124, height: 24, padding: [4, 8, 8, 4] },
            { tag: "icon only", display: AbstractButton.IconOnly, text: "Apply",
              width: 20, height: 20, padding: [0, 0, 0, 0] },
            { tag: "text beside icon", display: AbstractButton.TextBesideIcon, text: "Apply",
              width: 4 + 20 + 4 + textWidth + 8, height: null, padding: [4, 4, 8, 4] },
            { tag: "text under icon", display: AbstractButton.TextUnderIcon, text: "Apply",
              width: Math.max(20, textWidth) + 16, height: null, padding: [8, 8, 8, 8] },
        ]
    }

    // Size and paddings (bottom, left, right, top) by display mode.
    function test_sizes(data) {
        const button = createTemporaryObject(iconButton, testCase, { display: data.display, text: data.text })
        verify(button)
        compare([button.bottomPadding, button.leftPadding, button.rightPadding, button.topPadding], data.padding)
        fuzzyCompare(button.implicitWidth, data.width, 1)
        const textItem = data.display === AbstractButton.IconOnly ? null
                       : data.display === AbstractButton.TextOnly ? button.contentItem.item
                       : findText(button.contentItem.item)
        if (data.display === AbstractButton.TextBesideIcon)
            compare(button.implicitHeight, Math.max(20, textItem.implicitHeight) + 8)
        else if (data.display === AbstractButton.TextUnderIcon)
            compare(button.implicitHeight, 20 + 4 + textItem.implicitHeight + 16)
        else
            compare(button.implicitHeight, data.height)
    }

    function findText(item) {
        if (item instanceof Text)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findText(item.children[i])
            if (found)
                return found
        }
        return null
    }

    function test_wideText() {
        metrics.text = "A label much wider than the button's minimum width"
        const button = createTemporaryObject(textButton, testCase, { text: metrics.text })
        fuzzyCompare(button.implicitWidth, metrics.advanceWidth + 16, 1)
        compare(button.implicitHeight, 24)
    }

    // Held at 124, a long label takes more lines and the button grows to hold
    // them, nothing cut; held in height as well, the label is elided and
    // shows in full in a tool tip while hovered; a label that fits shows none.
    function test_elisionToolTip() {
        const longLabel = createTemporaryObject(textButton, testCase, { text: "A label much wider than the button", width: 124 })
        const text = longLabel.contentItem.item
        verify(text.lineCount > 1)
        verify(!text.truncated)
        compare(longLabel.implicitHeight, text.implicitHeight + longLabel.topPadding + longLabel.bottomPadding)
        verify(longLabel.implicitHeight > 24)
        longLabel.height = 24
        tryVerify(() => text.truncated)
        const tip = toolTipOf(text)
        verify(!tip.visible)
        mouseMove(longLabel, 10, 10)
        tryVerify(() => tip.opened)
        compare(tip.text, "A label much wider than the button")
        park()
        tryVerify(() => !tip.visible)

        const fitting = createTemporaryObject(textButton, testCase, { x: 200 })
        mouseMove(fitting, 10, 10)
        verify(fitting.hovered)
        verify(!fitting.contentItem.item.truncated)
        verify(!toolTipOf(fitting.contentItem.item).visible)
    }

    // Changing the mode replaces the content and its paddings.
    function test_displaySwitch() {
        const button = createTemporaryObject(iconButton, testCase, { display: AbstractButton.TextOnly, text: "Apply" })
        const before = button.contentItem.item
        verify(before instanceof Text)
        button.display = AbstractButton.TextUnderIcon
        verify(button.contentItem.item !== before)
        compare([button.bottomPadding, button.leftPadding, button.rightPadding, button.topPadding], [8, 8, 8, 8])
        verify(button.implicitWidth < 124)
    }

    // A mode outside the four logs once per mode rule and keeps the button.
    function test_unsupportedDisplay() {
        const button = createTemporaryObject(textButton, testCase)
        const content = button.contentItem.item
        bench.clearMessages()
        button.display = 42
        compare(bench.countMessages("^Unsupported display enum\\."), 3)
        compare(button.contentItem.item, content)
        compare(button.implicitWidth, 124)
        compare(button.leftPadding, 8)
    }
}
