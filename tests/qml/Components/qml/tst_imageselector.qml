import QtQuick
import QtTest
import Nv.Components 1.0
import Nv.Style 1.0

// The image selector over a red picture: the hover overlay and the pencil,
// the white outline while checked, the spinner while busy, and clicks that
// the caller decides about.
ComponentsCase {
    id: testCase

    name: "ImageSelector"

    readonly property color red: Qt.rgba(1, 0, 0, 1)
    readonly property color dimmedRed: Qt.rgba(0.5, 0, 0, 1)

    Component {
        id: selectorComponent

        ImageSelector {
            x: 40
            y: 40
            width: 70
            height: 70
            imageComponent: Rectangle {
                color: "red"
            }
        }
    }

    SignalSpy { id: clickedSpy; signalName: "clicked" }

    function makeSelector(properties) {
        park()
        const selector = createTemporaryObject(selectorComponent, testCase, properties || {})
        clickedSpy.clear()
        clickedSpy.target = selector
        return selector
    }

    // Points of the window: a corner of the picture and the outline 2 px
    // left of it.
    function test_looks_data() {
        return [
            { tag: "at rest", hover: false, picture: testCase.red, outline: Palettes.neutral700, pencil: 0 },
            { tag: "hovered", hover: true, picture: testCase.dimmedRed, outline: Palettes.neutral700, pencil: 1 },
            { tag: "checked and hovered", checked: true, hover: true, picture: testCase.red, outline: Palettes.neutral00, pencil: 0 },
            { tag: "busy and hovered", busy: true, hover: true, picture: testCase.dimmedRed, outline: Palettes.neutral700, pencil: 0, spinner: 1 },
            { tag: "busy and checked", busy: true, checked: true, picture: testCase.dimmedRed, outline: Palettes.neutral00, pencil: 0, spinner: 1 },
        ]
    }

    function test_looks(data) {
        const selector = makeSelector({ checked: !!data.checked, isBusy: !!data.busy })
        if (data.hover)
            mouseMove(selector, 35, 35)
        tryCompare(selector, "hovered", !!data.hover)
        const overlay = findByName(selector, "hoverOverlay")
        const edit = findByName(selector, "editIcon")
        tryCompare(overlay, "opacity", data.picture === testCase.red ? 0 : 1)
        compare(overlay.opacity * edit.opacity, data.pencil, "the pencil shows")
        compare(findByName(selector, "indicatorImage").parent.opacity * overlay.opacity, data.spinner || 0)
        comparePixels(testCase, `selector-${data.tag}`, [
            { at: [44, 44], color: data.picture, what: "picture corner" },
            { at: [38, 75], color: data.outline, what: "outline" },
        ], 3)
    }

    function test_clickWhileBusy() {
        const selector = makeSelector({ isBusy: true })
        mouseClick(selector)
        compare(clickedSpy.count, 1)
        compare(selector.checked, false)
    }

    function test_disabledIgnoresClicks() {
        const selector = makeSelector({ enabled: false, hoverEnabled: false })
        mouseMove(selector, 35, 35)
        mouseClick(selector)
        compare(clickedSpy.count, 0)
        compare(findByName(selector, "hoverOverlay").opacity, 0)
    }

    function test_hintOnlyWhileHovered() {
        const selector = makeSelector({ hintText: "Please wait" })
        const tip = toolTipOf(selector)
        compare(tip.visible, false)
        mouseMove(selector, 35, 35)
        tryCompare(tip, "visible", true)
        selector.hintText = ""
        compare(tip.visible, false)
    }
}
