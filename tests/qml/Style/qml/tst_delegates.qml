import QtQuick
import QtQuick.Controls
import Nv.Style 1.0

// CheckDelegate and RadioDelegate: indicator, mark and label by state, and
// the row's geometry.
StyleCase {
    id: testCase

    name: "Delegates"

    Component {
        id: checkDelegate

        CheckDelegate {
            x: 20
            y: 40
            width: 200
            text: "Export logs"
        }
    }

    Component {
        id: radioDelegate

        RadioDelegate {
            x: 20
            y: 40
            width: 200
            text: "Apply the profile"
        }
    }

    function init() {
        park()
    }

    // Per state: the indicator, the mark ("hidden" shows the indicator) and
    // the label, for the check (c) and the radio (r) delegate.
    function test_states_data() {
        return [
            { tag: "normal", c: [Palettes.neutral500, null], r: [Palettes.neutral500, null], label: Palettes.neutral300 },
            { tag: "hovered", hover: true, c: [Palettes.neutral400, null], r: [Palettes.neutral400, null], label: Palettes.neutral200 },
            { tag: "pressed", press: true, c: [Palettes.neutral400, null], r: [Palettes.neutral400, null], label: Palettes.neutral200 },
            { tag: "focused", focus: true, c: [Palettes.neutral500, null], r: [Palettes.neutral500, null], label: Palettes.neutral300 },
            { tag: "checked", checked: true, c: [Palettes.accent500, Palettes.neutral00], r: [Palettes.neutral00, Palettes.accent500], label: Palettes.neutral100 },
            { tag: "checked hovered", checked: true, hover: true, c: [Palettes.accent500, Palettes.neutral00], r: [Palettes.neutral00, Palettes.accent500], label: Palettes.neutral100 },
            { tag: "disabled", enabled: false, c: [Palettes.neutral600, null], r: [Palettes.neutral600, null], label: Palettes.neutral300 },
            { tag: "disabled checked", enabled: false, checked: true, c: [Palettes.neutral600, Palettes.neutral500], r: [Palettes.neutral600, Palettes.neutral400], label: Palettes.neutral100 },
        ]
    }

    function test_states(data) {
        for (const component of [checkDelegate, radioDelegate]) {
            const isCheck = component === checkDelegate
            const delegate = createTemporaryObject(component, testCase, {
                checked: data.checked === true, enabled: data.enabled !== false })
            verify(delegate)
            if (data.focus) {
                delegate.forceActiveFocus()
                verify(delegate.activeFocus)
            }
            if (data.hover || data.press)
                mouseMove(delegate, 100, 16)
            if (data.press)
                mousePress(delegate, 100, 16)
            const [indicator, mark] = isCheck ? data.c : data.r
            // The indicator spans (0, 8) to (16, 24); the check mark's corner
            // covers (6, 18), the dot covers the centre (8, 16).
            const markAt = isCheck ? [6, 18] : [8, 16]
            const indicatorAt = isCheck ? [1, 9] : [8, 10]
            comparePixels(delegate, `${isCheck ? "check" : "radio"}-${data.tag}`,
                          [{ at: indicatorAt, color: indicator, what: "indicator" },
                           { at: markAt, color: mark || indicator, what: mark ? "mark" : "hidden mark" },
                           { at: [20, 16], color: testCase.ground, what: "gap" }], 2)
            settleColor(delegate.contentItem, "color", data.label, "label")
            if (data.press)
                mouseRelease(delegate, 100, 16)
            park()
        }
    }

    // Checking fades the mark in while the indicator's colour moves; on a
    // radio delegate the dot's colour changes at once when enabling.
    function test_animations() {
        const check = createTemporaryObject(checkDelegate, testCase)
        const mark = check.indicator.children[0]
        check.checked = true
        verify(mark.opacity < 1)
        verify(!Qt.colorEqual(check.indicator.color, Palettes.accent500))
        tryCompare(mark, "opacity", 1)
        settleColor(check.indicator, "color", Palettes.accent500, "indicator")
        check.enabled = false
        verify(!Qt.colorEqual(mark.color, Palettes.neutral500))
        settleColor(mark, "color", Palettes.neutral500, "mark")

        const radio = createTemporaryObject(radioDelegate, testCase, { checked: true, y: 100 })
        const dot = radio.indicator.children[0]
        radio.enabled = false
        verify(Qt.colorEqual(dot.color, Palettes.neutral400))
        verify(!Qt.colorEqual(radio.indicator.color, Palettes.neutral600))
        settleColor(radio.indicator, "color", Palettes.neutral600, "circle")
    }

    function test_geometry_data() {
        return [
            { tag: "check", component: checkDelegate, grows: false },
            { tag: "radio", component: radioDelegate, grows: true },
        ]
    }

    function test_geometry(data) {
        const row = createTemporaryObject(data.component, testCase)
        compare(row.implicitHeight, 32)
        compare(row.indicator.x, 0)
        compare(row.indicator.y, 8)
        compare(row.contentItem.leftPadding, 24)
        row.height = 33
        compare(row.indicator.y, 8.5)
        row.spacing = 12
        compare(row.contentItem.leftPadding, 28)
        row.spacing = 8
        // The label keeps body2 whatever the row's font.
        row.font = Fonts.h1
        compare(row.contentItem.font.pixelSize, 12)
        compare(row.contentItem.font.weight, Font.Normal)
        // A long label wraps; a check row stays 32 high, a radio row grows to
        // hold the label's lines.
        row.text = "A long label that wraps onto more than one line in a narrow row"
        row.width = 120
        verify(row.contentItem.lineCount > 1 || row.contentItem.truncated)
        if (data.grows)
            compare(row.implicitHeight, row.contentItem.implicitHeight + row.topPadding + row.bottomPadding)
        else
            compare(row.implicitHeight, 32)
        // Without text and 16 wide: only the indicator, implicit width 24.
        row.text = ""
        row.width = 16
        compare(row.implicitWidth, 24)
    }
}
