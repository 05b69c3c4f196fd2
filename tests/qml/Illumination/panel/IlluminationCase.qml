import QtQuick
import QtQuick.Controls
import QtTest
import Nv.Style 1.0

// The test case of the lighting panel's tests: a window on a dark ground, pixel
// checks that wait for colour animations to end and save what they checked
// under the build folder, and the warnings a test logged.
TestCase {
    id: illuminationCase

    width: 800
    height: 900
    visible: true
    when: windowShown

    property color ground: Palettes.neutral800

    Rectangle {
        anchors.fill: parent
        z: -1
        color: illuminationCase.ground
    }

    // The mouse off every item.
    function park() {
        mouseMove(illuminationCase, illuminationCase.width - 1, illuminationCase.height - 1)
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
    // first; the grab checked stays on disk as <name>.png. Each grab renders
    // the scene as it is: no waitForRendering, which on a still scene waits
    // for a frame that never comes until its time-out.
    function comparePixels(item, name, checks, tolerance) {
        const colors = bench.grabber.colorsOnceMatching(item, checks.map(check => Qt.point(check.at[0], check.at[1])),
                                                        checks.map(check => check.color), tolerance || 0,
                                                        grabName(name))
        for (let i = 0; i < checks.length; ++i) {
            verify(sameColor(colors[i], checks[i].color, tolerance),
                   `${name}: ${checks[i].what} at ${checks[i].at} is ${colors[i]}, expected ${checks[i].color}`)
        }
    }

    // One grab of `item`, saved; the colours at the points. The grab
    // renders the scene as it stands once laid out.
    function pixels(item, name, points) {
        waitForItemPolished(item)
        return bench.grabber.colorsAtSaved(item, points.map(p => Qt.point(p[0], p[1])), grabName(name))
    }

    function findChild(item, predicate) {
        if (!item)
            return null
        const children = item.children || []
        for (let i = 0; i < children.length; ++i) {
            if (predicate(children[i]))
                return children[i]
            const found = findChild(children[i], predicate)
            if (found)
                return found
        }
        return null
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

    function findByName(item, name) {
        return findChild(item, child => child.objectName === name)
    }

    function expectNoWarnings(what) {
        const warnings = bench.warnings()
        verify(warnings.length === 0, `${what}: ${warnings.join(" | ")}`)
    }

    // The first descendant with that objectName that is visible.
    function findShown(item, name) {
        return findChild(item, child => child.objectName === name && child.visible)
    }

    // Lays out `item` and every list in it: a tab bar's list places its
    // buttons at their shared width only in its own polish.
    function settleLayout(item) {
        waitForItemPolished(item)
        const lists = []
        findChild(item, child => { if (child instanceof ListView) lists.push(child); return false })
        for (const list of lists)
            waitForItemPolished(list)
    }

    // Fakes are made with createObject and kept: a temporary fake would go
    // before the view that reads it.
    function init() {
        bench.clearMessages()
        park()
    }
}
