import QtQuick
import QtTest
import Nv.Style 1.0

// A window on a dark ground with the emulated devices plugged in once, and
// pixel checks that wait for animations to end.
TestCase {
    id: layoutCase

    width: 1000
    height: 800
    visible: true
    when: windowShown

    Rectangle {
        anchors.fill: parent
        z: -1
        color: Palettes.neutral800
    }

    function initTestCase() {
        verify(bench.plugIn(), "the emulated devices came up")
    }

    function cleanup() {
        bench.show("")
    }

    function sameColor(actual, expected, tolerance) {
        const limit = (tolerance || 0) / 255 + 1e-6
        return Math.abs(actual.r - expected.r) <= limit && Math.abs(actual.g - expected.g) <= limit
            && Math.abs(actual.b - expected.b) <= limit
    }

    // checks: [{ at: [x, y] in `item`, color, what }], waited for.
    function comparePixels(item, name, checks, tolerance) {
        const colors = bench.grabber.colorsOnceMatching(item, checks.map(check => Qt.point(check.at[0], check.at[1])),
                                                        checks.map(check => check.color), tolerance || 0,
                                                        bench.galleryDir + "/grab-" + name + ".png")
        for (let i = 0; i < checks.length; ++i)
            verify(sameColor(colors[i], checks[i].color, tolerance),
                   `${name}: ${checks[i].what} at ${checks[i].at} is ${colors[i]}, expected ${checks[i].color}`)
    }

    function mix(top, alpha, under) {
        return Qt.rgba(top.r * alpha + under.r * (1 - alpha), top.g * alpha + under.g * (1 - alpha),
                       top.b * alpha + under.b * (1 - alpha), 1)
    }

    function byName(item, name) {
        if (!item)
            return null
        const kids = Array.from(item.children || []).concat(Array.from(item.resources || []))
        for (let i = 0; i < kids.length; ++i) {
            if (kids[i].objectName === name)
                return kids[i]
            const found = byName(kids[i], name)
            if (found)
                return found
        }
        return null
    }

    function all(item, test, found) {
        found = found || []
        const kids = Array.from(item.children || []).concat(Array.from(item.resources || []))
        for (let i = 0; i < kids.length; ++i) {
            if (test(kids[i]))
                found.push(kids[i])
            all(kids[i], test, found)
        }
        return found
    }
}
