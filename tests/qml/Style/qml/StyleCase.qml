import QtQuick
import QtTest
import Nv.Style 1.0

// The test case of the style's tests: a window on the style's ground, and
// pixel checks that wait for the controls' colour animations to end and
// save the grab they checked under the build folder.
TestCase {
    id: styleCase

    width: 640
    height: 480
    visible: true
    when: windowShown

    property color ground: Palettes.neutral800

    Rectangle {
        anchors.fill: parent
        z: -1
        color: styleCase.ground
    }

    // The mouse off every control.
    function park() {
        mouseMove(styleCase, styleCase.width - 1, styleCase.height - 1)
    }

    function sameColor(actual, expected, tolerance) {
        const limit = (tolerance || 0) / 255 + 1e-6
        return Math.abs(actual.r - expected.r) <= limit && Math.abs(actual.g - expected.g) <= limit
            && Math.abs(actual.b - expected.b) <= limit && Math.abs(actual.a - expected.a) <= limit
    }

    function grabName(name) {
        return bench.grabsDir + "/" + name.replace(/[^A-Za-z0-9_.-]+/g, "_") + ".png"
    }

    // checks: [{ at: [x, y] in `item`, color: expected, what: label }].
    // Waits until every point shows its colour, so that animations end
    // first; the grab checked stays on disk as <name>.png.
    function comparePixels(item, name, checks, tolerance) {
        waitForRendering(item)
        const colors = bench.grabber.colorsOnceMatching(item, checks.map(check => Qt.point(check.at[0], check.at[1])),
                                                        checks.map(check => check.color), tolerance || 0,
                                                        grabName(name))
        for (let i = 0; i < checks.length; ++i) {
            verify(sameColor(colors[i], checks[i].color, tolerance),
                   `${name}: ${checks[i].what} at ${checks[i].at} is ${colors[i]}, expected ${checks[i].color}`)
        }
    }

    // The tool tip declared in `item` (a pop-up is no child item).
    function toolTipOf(item) {
        for (let i = 0; i < item.data.length; ++i) {
            const object = item.data[i]
            if (object instanceof ToolTip)
                return object
        }
        return null
    }

    // A colour property that animates towards `expected`.
    function settleColor(object, property, expected, what) {
        tryVerify(() => Qt.colorEqual(object[property], expected), 3000,
                  `${what}: ${object[property]}, expected ${expected}`)
    }
}
