import QtQuick
import QtTest
import Nv.Components 1.0
import Nv.Style 1.0

// BackgroundBlurEffect by pixels: a black and white edge smeared over about
// 24 pixels (radius 32 × 0.75), sharp without blur; the source hidden only
// at opacity exactly 1; a new source item shows the old one again.
ComponentsCase {
    id: testCase

    name: "BackgroundBlur"
    width: 640
    height: 480

    // Black left of x 150, white right of it; the part beyond x 300 lies
    // outside the effect, so it shows whether the scene is drawn. The copy
    // squeezes the whole scene into the effect: its edge lies at x 112.5.
    Item {
        id: scene

        width: 400
        height: 120

        Rectangle {
            width: 150
            height: parent.height
            color: "black"
        }

        Rectangle {
            x: 150
            width: 250
            height: parent.height
            color: "white"
        }
    }

    Rectangle {
        id: otherScene

        y: 300
        width: 100
        height: 60
        color: Palettes.accent500
    }

    Component {
        id: blurComponent

        BackgroundBlurEffect {
            width: 300
            height: 120
            sourceItem: scene
        }
    }

    function row(item, y, from, to) {
        const points = []
        for (let x = from; x <= to; ++x)
            points.push([x, y])
        return pixels(item, `blur-row-${y}`, points).map(color => color.r)
    }

    function test_edgeSmeared() {
        const blur = createTemporaryObject(blurComponent, testCase)
        const reds = row(testCase, 60, 50, 200)
        // Where the edge rises from 5 % to 95 % of white.
        const first = reds.findIndex(r => r > 0.05)
        const last = reds.findIndex(r => r >= 0.95)
        verify(first > 0 && last > first, `row ${reds}`)
        const width = last - first
        verify(width >= 18 && width <= 30, `edge rises over ${width} px`)
        fuzzyCompare(reds[112 - 50], 0.5, 0.08)
        // Far from the edge: black brightened by 0.02, and white.
        fuzzyCompare(row(testCase, 60, 40, 40)[0], 0.02, 0.01)
        compare(row(testCase, 60, 260, 260)[0], 1)
    }

    function test_sharpWithoutBlur() {
        createTemporaryObject(blurComponent, testCase, { blurEnabled: false })
        const reds = row(testCase, 60, 110, 115)
        fuzzyCompare(reds[0], 0.02, 0.01)
        fuzzyCompare(reds[1], 0.02, 0.01)
        compare(reds[4], 1)
        compare(reds[5], 1)
    }

    // Beyond the effect's right edge only the scene itself can show.
    function test_hidesSourceAtFullOpacityOnly_data() {
        return [
            { tag: "opacity 1", opacity: 1, visible: true, hidden: true },
            { tag: "opacity 0.999", opacity: 0.999, visible: true, hidden: false },
            { tag: "opacity 0.5", opacity: 0.5, visible: true, hidden: false },
            { tag: "invisible", opacity: 1, visible: false, hidden: false },
        ]
    }

    function test_hidesSourceAtFullOpacityOnly(data) {
        const blur = createTemporaryObject(blurComponent, testCase, { opacity: data.opacity, visible: data.visible })
        // A hidden effect holds no copy at all.
        compare(blur.source !== null && blur.source.hideSource, data.hidden)
        comparePixels(testCase, `blur-hidden-${data.tag}`, [
            { at: [350, 60], color: data.hidden ? testCase.ground : Qt.rgba(1, 1, 1, 1), what: "scene outside the effect" },
        ], 2)
    }

    function test_newSourceShowsOldOne() {
        const blur = createTemporaryObject(blurComponent, testCase)
        comparePixels(testCase, "blur-first-source", [
            { at: [350, 60], color: testCase.ground, what: "first source, hidden" },
            { at: [50, 330], color: Palettes.accent500, what: "other source, shown" },
        ], 2)
        blur.sourceItem = otherScene
        comparePixels(testCase, "blur-second-source", [
            { at: [350, 60], color: Qt.rgba(1, 1, 1, 1), what: "first source, shown again" },
            { at: [50, 330], color: testCase.ground, what: "other source, hidden" },
        ], 2)
    }

    function test_noSourceDrawsNothing() {
        const blur = createTemporaryObject(blurComponent, testCase, { sourceItem: null })
        comparePixels(testCase, "blur-no-source", [
            { at: [350, 60], color: Qt.rgba(1, 1, 1, 1), what: "scene" },
            { at: [40, 60], color: Qt.rgba(0, 0, 0, 1), what: "scene under the effect" },
        ], 2)
    }
}
