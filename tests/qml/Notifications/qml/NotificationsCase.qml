import QtQuick
import QtTest
import Nv.Style 1.0

// The test case of the toast and notifications tests: a window on a dark
// ground over the bench's real managers, emptied before every test, pixel
// checks that wait for animations to end and save what they checked, and
// the warnings a test logged.
TestCase {
    id: notificationsCase

    width: 640
    height: 900
    visible: true
    when: windowShown

    property color ground: Palettes.neutral800

    Rectangle {
        anchors.fill: parent
        z: -1
        color: notificationsCase.ground
    }

    function init() {
        bench.clear()
        bench.useLanguage("")
        bench.clearMessages()
    }

    function cleanup() {
        bench.clear()
    }

    function park() {
        mouseMove(notificationsCase, notificationsCase.width - 1, notificationsCase.height - 1)
    }

    // `expected` a colour or its name.
    function sameColor(actual, expected, tolerance) {
        expected = Qt.tint(expected, "transparent")
        const limit = (tolerance || 0) / 255 + 1e-6
        return Math.abs(actual.r - expected.r) <= limit && Math.abs(actual.g - expected.g) <= limit
            && Math.abs(actual.b - expected.b) <= limit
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

    function findAll(item, predicate, found) {
        found = found || []
        const children = item ? (item.children || []) : []
        for (let i = 0; i < children.length; ++i) {
            if (predicate(children[i]))
                found.push(children[i])
            findAll(children[i], predicate, found)
        }
        return found
    }

    function findByName(item, name) {
        const found = findAll(item, child => child.objectName === name)
        return found.length > 0 ? found[0] : null
    }

    function expectNoWarnings(what) {
        const warnings = bench.warnings()
        verify(warnings.length === 0, `${what}: ${warnings.join(" | ")}`)
    }
}
