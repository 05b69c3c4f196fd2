import QtQuick
import QtQuick.Controls
import Nv.Style 1.0

// Slider: groove, filled part and handle by state and position, the value
// tool tip.
StyleCase {
    id: testCase

    name: "Slider"

    Component {
        id: sliderComponent

        Slider {
            x: 20
            y: 40
            from: 10
            to: 100
            stepSize: 10
            snapMode: Slider.SnapAlways
            value: 40
        }
    }

    function init() {
        park()
    }

    // At 40 of 10..100 the position is 1/3: the filled part ends at 116, the
    // handle spans x 113.3 to 121.3.
    function test_states_data() {
        return [
            { tag: "normal", groove: Palettes.neutral800, fill: Palettes.neutral400, handle: Palettes.neutral100, tip: false },
            { tag: "groove hovered", hoverAt: [250, 8], groove: Palettes.neutral800, fill: Palettes.neutral00, handle: Palettes.neutral100, tip: false },
            // The handle lies over the groove and takes the hover from it.
            { tag: "handle hovered", hoverAt: [117, 8], groove: Palettes.neutral800, fill: Palettes.neutral400, handle: Palettes.neutral00, tip: true },
            { tag: "pressed", pressAt: [117, 8], groove: Palettes.neutral800, fill: Palettes.neutral400, handle: Palettes.neutral00, tip: true },
            { tag: "focused", focus: true, groove: Palettes.neutral800, fill: Palettes.neutral400, handle: Palettes.neutral100, tip: false },
            { tag: "disabled", enabled: false, groove: Palettes.neutral600, fill: Palettes.neutral500, handle: Palettes.neutral500, tip: false },
            { tag: "disabled hovered", enabled: false, hoverAt: [117, 8], groove: Palettes.neutral600, fill: Palettes.neutral500, handle: Palettes.neutral500, tip: false },
        ]
    }

    function test_states(data) {
        const slider = createTemporaryObject(sliderComponent, testCase, { enabled: data.enabled !== false })
        verify(slider)
        if (data.focus) {
            slider.forceActiveFocus()
            verify(slider.activeFocus)
        }
        const at = data.hoverAt || data.pressAt
        if (at)
            mouseMove(slider, at[0], at[1])
        if (data.pressAt)
            mousePress(slider, at[0], at[1])
        // No animations: the colours hold at once.
        const checks = [{ at: [300, 5], color: data.groove, what: "groove" },
                        { at: [300, 2], color: testCase.ground, what: "above the groove" },
                        { at: [50, 8], color: data.fill, what: "filled part" },
                        { at: [50, 5], color: data.groove, what: "groove beside the filled part" },
                        { at: [117, 1], color: data.handle, what: "handle" }]
        comparePixels(slider, `slider-${data.tag}`, checks)
        const tip = toolTipOf(slider.handle)
        if (data.tip) {
            tryVerify(() => tip.opened)
            compare(tip.text, "40")
        } else {
            verify(!tip.visible)
        }
        if (data.pressAt)
            mouseRelease(slider, at[0], at[1])
    }

    function test_geometry_data() {
        return [
            { tag: "start", position: 0, fill: 0, handle: 0 },
            { tag: "middle", position: 0.5, fill: 174, handle: 170 },
            { tag: "end", position: 1, fill: 348, handle: 340 },
        ]
    }

    function test_geometry(data) {
        const slider = createTemporaryObject(sliderComponent, testCase, { from: 0, to: 1, stepSize: 0, value: data.position })
        compare(slider.implicitWidth, 348)
        compare(slider.implicitHeight, 16)
        compare(Qt.rect(slider.background.x, slider.background.y, slider.background.width, slider.background.height),
                Qt.rect(0, 4, 348, 8))
        const fill = slider.background.children[0]
        compare(fill.width, data.fill)
        compare(fill.mapToItem(slider, 0, 0).y, 6)
        compare(fill.height, 4)
        compare(Qt.rect(slider.handle.x, slider.handle.y, slider.handle.width, slider.handle.height),
                Qt.rect(data.handle, 0, 8, 16))
    }

    // Given 200 x 30: the groove centred, the handle still at the top.
    function test_stretched() {
        const slider = createTemporaryObject(sliderComponent, testCase, { width: 200, height: 30, from: 0, to: 1, stepSize: 0, value: 0.5 })
        compare(slider.background.y, 11)
        const fill = slider.background.children[0]
        compare(fill.mapToItem(slider, 0, 0).y, 13)
        compare(slider.handle.y, 0)
        compare(slider.handle.x, 96)
    }

    // The tool tip follows the value while shown.
    function test_toolTipFollows() {
        const slider = createTemporaryObject(sliderComponent, testCase)
        const tip = toolTipOf(slider.handle)
        mousePress(slider, 117, 8)
        tryVerify(() => tip.opened)
        slider.value = 70
        compare(tip.text, "70")
        mouseRelease(slider, 117, 8)
    }
}
