import QtQuick
import QtQuick.Controls
import Nv.Style 1.0

// ProgressBar: the track and the indicator inside it, the indicator's width
// held to the track for any range and value.
StyleCase {
    id: testCase

    name: "ProgressBar"

    Component {
        id: barComponent

        ProgressBar {
            x: 20
            y: 40
            width: 400
            height: 8
        }
    }

    function test_width_data() {
        return [
            { tag: "0 of 0..1", from: 0, to: 1, value: 0, width: 0 },
            { tag: "0.25 of 0..1", from: 0, to: 1, value: 0.25, width: 99 },
            { tag: "0.5 of 0..1", from: 0, to: 1, value: 0.5, width: 198 },
            { tag: "1 of 0..1", from: 0, to: 1, value: 1, width: 396 },
            { tag: "50 of 0..200", from: 0, to: 200, value: 50, width: 99 },
            { tag: "200 of 0..200", from: 0, to: 200, value: 200, width: 396 },
            // The share of the range counts from `from`: half of 104 − 4.
            { tag: "15 of 10..20", from: 10, to: 20, value: 15, barWidth: 104, width: 50 },
            { tag: "empty range", from: 0, to: 0, value: 0, width: 0 },
            { tag: "reversed range", from: 10, to: 0, value: 5, width: 0 },
        ]
    }

    function test_width(data) {
        const bar = createTemporaryObject(barComponent, testCase, {
            from: data.from, to: data.to, value: data.value, width: data.barWidth || 400 })
        const indicator = bar.contentItem.children[0]
        compare(indicator.width, data.width)
        compare(Qt.point(indicator.x, indicator.y), Qt.point(2, 2))
        compare(indicator.height, 4)
    }

    // A value past the range (set before the range) never overflows.
    function test_outsideRange() {
        const bar = createTemporaryObject(barComponent, testCase, { from: 0, to: 1, value: 1 })
        bar.to = 0.5
        compare(bar.contentItem.children[0].width, 396)
        const narrow = createTemporaryObject(barComponent, testCase, { width: 3, height: 3, value: 1 })
        compare(narrow.contentItem.children[0].width, 0)
        compare(narrow.contentItem.children[0].height, 0)
    }

    function test_pixels_data() {
        return [
            { tag: "normal", color: undefined, indicator: Palettes.neutral400 },
            { tag: "error", color: Palettes.error, indicator: Palettes.error },
            { tag: "indeterminate", indeterminate: true, indicator: Palettes.neutral400 },
            { tag: "disabled", enabled: false, indicator: Palettes.neutral400 },
        ]
    }

    // Half full: the indicator from (2, 2) to (200, 6) on the track.
    function test_pixels(data) {
        const props = { value: 0.5, indeterminate: data.indeterminate === true, enabled: data.enabled !== false }
        if (data.color !== undefined)
            props.color = data.color
        const bar = createTemporaryObject(barComponent, testCase, props)
        comparePixels(bar, `progressbar-${data.tag}`,
                      [{ at: [100, 4], color: data.indicator, what: "indicator" },
                       { at: [1, 4], color: Palettes.neutral600, what: "track left" },
                       { at: [100, 1], color: Palettes.neutral600, what: "track top" },
                       { at: [100, 6], color: Palettes.neutral600, what: "track bottom" },
                       { at: [300, 4], color: Palettes.neutral600, what: "track" }])
    }

    function test_size() {
        const bar = createTemporaryObject(barComponent, testCase, { width: undefined, height: undefined })
        compare(bar.implicitWidth, 0)
        compare(bar.implicitHeight, 0)
        // Paddings shrink the track's height, not the indicator's width rule.
        const padded = createTemporaryObject(barComponent, testCase, { value: 1, padding: 2 })
        compare(padded.contentItem.height, 4)
        compare(padded.contentItem.children[0].height, 0)
        compare(padded.contentItem.children[0].width, 396)
    }
}
