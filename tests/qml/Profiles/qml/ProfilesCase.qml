import QtQuick
import QtQuick.Controls
import QtTest
import Nv.Style 1.0

// The test case of the profiles screens: a window on a dark ground and pixel
// checks that wait for colour animations to end and keep what they checked.
TestCase {
    id: profilesCase

    width: 960
    height: 880
    visible: true
    when: windowShown

    Rectangle {
        anchors.fill: parent
        z: -1
        color: Palettes.neutral900
    }

    function park() {
        mouseMove(profilesCase, profilesCase.width - 1, profilesCase.height - 1)
    }

    function sameColor(actual, expected, tolerance) {
        const limit = (tolerance || 0) / 255 + 1e-6
        return Math.abs(actual.r - expected.r) <= limit && Math.abs(actual.g - expected.g) <= limit
            && Math.abs(actual.b - expected.b) <= limit
    }

    function grabName(name) {
        return bench.grabsDir + "/" + name.replace(/[^A-Za-z0-9_.-]+/g, "_") + ".png"
    }

    // checks: [{ at: [x, y] in `item`, color: expected, what: label }].
    function comparePixels(item, name, checks, tolerance) {
        const colors = bench.grabber.colorsOnceMatching(item, checks.map(check => Qt.point(check.at[0], check.at[1])),
                                                        checks.map(check => check.color), tolerance || 0,
                                                        grabName(name))
        for (let i = 0; i < checks.length; ++i) {
            verify(sameColor(colors[i], checks[i].color, tolerance),
                   `${name}: ${checks[i].what} at ${checks[i].at} is ${colors[i]}, expected ${checks[i].color}`)
        }
    }

    function findByName(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const children = item.children || []
        let seenContent = false
        for (let i = 0; i < children.length; ++i) {
            if (children[i] === item.contentItem)
                seenContent = true
            const found = findByName(children[i], name)
            if (found)
                return found
        }
        if (item.contentItem && item.contentItem !== item && !seenContent)
            return findByName(item.contentItem, name)
        return null
    }

    // An object of `item`'s data (dialogs, menus) by its name.
    function dataByName(item, name) {
        for (let i = 0; i < item.data.length; ++i) {
            if (item.data[i] && item.data[i].objectName === name)
                return item.data[i]
        }
        return null
    }
}
