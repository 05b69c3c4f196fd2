import QtQuick
import QtTest
import Nv.Components 1.0

// Run with the software scene graph, which draws no shader effect: the blur
// leaves its source drawn and dims it, instead of hiding it behind a copy
// that never shows, and offers no copy. Outside the effect the scene is
// untouched; nothing is warned about.
TestCase {
    id: testCase

    name: "BackgroundBlurSoftware"
    width: 400
    height: 200
    visible: true
    when: windowShown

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

    Component {
        id: blurComponent

        BackgroundBlurEffect {
            width: 300
            height: 120
            sourceItem: scene
        }
    }

    // Red of the scene's points, from one grab saved as <name>.png.
    function reds(name, points) {
        return bench.grabber.colorsAtSaved(testCase, points.map(p => Qt.point(p[0], p[1])),
                                           bench.grabsDir + "/" + name + ".png").map(color => color.r)
    }

    function test_dimmedBackdrop_data() {
        return [
            { tag: "shown", opacity: 1, white: 0.6 },
            { tag: "fading in", opacity: 0.5, white: 0.8 },
        ]
    }

    function test_dimmedBackdrop(data) {
        compare(GraphicsInfo.api, GraphicsInfo.Software)
        bench.clearMessages()
        const blur = createTemporaryObject(blurComponent, testCase, { opacity: data.opacity })
        waitForRendering(testCase)
        compare(blur.source, null)
        const warnings = bench.warnings()
        verify(warnings.length === 0, warnings.join(" | "))
        const [white, black, outside] = reds(`blur-software-${data.tag}`, [[260, 60], [40, 60], [350, 60]])
        fuzzyCompare(white, data.white, 0.02)
        compare(black, 0)
        compare(outside, 1)
    }

    function test_noSourceDrawsNothing() {
        createTemporaryObject(blurComponent, testCase, { sourceItem: null })
        waitForRendering(testCase)
        compare(reds("blur-software-no-source", [[260, 60]])[0], 1)
    }
}
