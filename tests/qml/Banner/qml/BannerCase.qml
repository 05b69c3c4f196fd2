import QtQuick
import QtTest

// The test case of the banner tests: a window with room for one banner at
// its home-screen size, the bench reset before every test, pixel checks that
// save what they checked, and lookups among an item's objects.
TestCase {
    id: bannerCase

    width: 1372
    height: 316
    visible: true
    when: windowShown

    readonly property color black: "black"

    function init() {
        bench.reset()
        bench.setBuiltIn([])
        bench.setBanners([])
        mouseMove(bannerCase, bannerCase.width - 1, bannerCase.height - 1)
        bench.clearMessages()
    }

    function cleanup() {
        bench.reset()
    }

    function park() {
        mouseMove(bannerCase, bannerCase.width - 1, bannerCase.height - 1)
    }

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
    // Waits until every point shows its colour, so that fades end first;
    // each grab renders the window itself.
    function comparePixels(item, name, checks, tolerance) {
        const colors = bench.grabber.colorsOnceMatching(item, checks.map(check => Qt.point(check.at[0], check.at[1])),
                                                        checks.map(check => check.color), tolerance || 0,
                                                        grabName(name))
        for (let i = 0; i < checks.length; ++i) {
            verify(sameColor(colors[i], checks[i].color, tolerance),
                   `${name}: ${checks[i].what} at ${checks[i].at} is ${colors[i]}, expected ${checks[i].color}`)
        }
    }

    // Every object below `item`, items and the others (animations, QtObjects).
    function findAll(item, predicate, found) {
        found = found || []
        const objects = item ? (item.data || item.children || []) : []
        for (let i = 0; i < objects.length; ++i) {
            if (predicate(objects[i]))
                found.push(objects[i])
            findAll(objects[i], predicate, found)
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
