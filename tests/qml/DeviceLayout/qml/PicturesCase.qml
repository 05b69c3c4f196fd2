import QtQuick
import QtTest

// The test case of the picture and assignment tests: a window on a ground
// that no picture uses, pixel reads that save what they read, and the
// warnings a test logged.
TestCase {
    id: picturesCase

    width: 1600
    height: 800
    visible: true
    when: windowShown

    readonly property color ground: "#ff00ff"

    Rectangle {
        anchors.fill: parent
        z: -1
        color: picturesCase.ground
    }

    function init() {
        bench.clearMessages()
    }

    function grabName(name) {
        return bench.grabsDir + "/" + name.replace(/[^A-Za-z0-9_.-]+/g, "_") + ".png"
    }

    function sameColor(actual, expected, tolerance) {
        expected = Qt.tint(expected, "transparent")
        const limit = (tolerance || 0) / 255 + 1e-6
        return Math.abs(actual.r - expected.r) <= limit && Math.abs(actual.g - expected.g) <= limit
            && Math.abs(actual.b - expected.b) <= limit
    }

    // The colours at item points [[x, y], ...], the grab saved as <name>.png.
    function colorsAt(item, name, points) {
        waitForRendering(item)
        return bench.grabber.colorsAtSaved(item, points.map(p => Qt.point(p[0], p[1])), grabName(name))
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

    function expectNoWarnings(what) {
        const warnings = bench.warnings()
        verify(warnings.length === 0, `${what}: ${warnings.join(" | ")}`)
    }
}
