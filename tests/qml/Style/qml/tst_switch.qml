import QtQuick
import QtQuick.Controls
import Nv.Style 1.0

// Switch: track and handle by state, the handle at one end, the fixed box.
StyleCase {
    id: testCase

    name: "Switch"

    Component {
        id: switchComponent

        Switch {
            x: 20
            y: 40
        }
    }

    function init() {
        park()
    }

    function test_states_data() {
        return [
            { tag: "normal", track: Palettes.neutral500, handle: Palettes.neutral300 },
            { tag: "hovered", hover: true, track: Palettes.neutral400, handle: Palettes.neutral200 },
            { tag: "pressed", press: true, track: Palettes.neutral400, handle: Palettes.neutral200 },
            { tag: "focused", focus: true, track: Palettes.neutral500, handle: Palettes.neutral300 },
            { tag: "checked", checked: true, track: Palettes.neutral500, handle: Palettes.accent500 },
            { tag: "checked hovered", checked: true, hover: true, track: Palettes.neutral400, handle: Palettes.accent500 },
            { tag: "disabled", enabled: false, track: Palettes.neutral600, handle: Palettes.neutral500 },
            { tag: "disabled checked", enabled: false, checked: true, track: Palettes.neutral600, handle: Palettes.neutral500 },
        ]
    }

    // The handle spans x 4 to 16 unchecked, 12 to 24 checked, y 2 to 14 on
    // a track from (4, 4) to (24, 12).
    function test_states(data) {
        const control = createTemporaryObject(switchComponent, testCase, {
            checked: data.checked === true, enabled: data.enabled !== false, text: "shown nowhere" })
        verify(control)
        if (data.focus) {
            control.forceActiveFocus()
            verify(control.activeFocus)
        }
        if (data.hover || data.press)
            mouseMove(control, 14, 8)
        if (data.press)
            mousePress(control, 14, 8)
        const handleX = data.checked ? 18 : 10
        const trackX = data.checked ? 6 : 21
        comparePixels(control, `switch-${data.tag}`,
                      [{ at: [trackX, 8], color: data.track, what: "track" },
                       { at: [handleX, 8], color: data.handle, what: "handle" },
                       { at: [handleX, 2], color: data.handle, what: "handle above the track" },
                       { at: [handleX, 14], color: testCase.ground, what: "below the handle" },
                       { at: [2, 8], color: testCase.ground, what: "left of the track" }])
        if (data.press)
            mouseRelease(control, 14, 8)
    }

    // The handle jumps at once; only the colours move.
    function test_toggle() {
        const control = createTemporaryObject(switchComponent, testCase)
        const handle = control.indicator.children[0]
        compare(handle.mapToItem(control, 0, 0), Qt.point(4, 2))
        control.toggle()
        compare(handle.mapToItem(control, 0, 0), Qt.point(12, 2))
        verify(!Qt.colorEqual(handle.color, Palettes.accent500))
        settleColor(handle, "color", Palettes.accent500, "handle")
    }

    // 28 x 16 in every state; stretched, the track stays at the top left.
    function test_size() {
        const control = createTemporaryObject(switchComponent, testCase, { checked: true })
        compare(control.implicitWidth, 28)
        compare(control.implicitHeight, 16)
        control.width = 100
        control.height = 40
        compare(control.indicator.x, 4)
        compare(control.indicator.y, 4)
        compare(control.indicator.width, 20)
    }
}
