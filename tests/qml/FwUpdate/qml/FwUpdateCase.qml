import QtQuick
import QtTest
import Nv.Style 1.0

// The test case of Nv.FwUpdate's tests: a window on the dialogs' ground, the
// bench's model reset before every test, pixel checks that wait for
// animations to end and keep what they checked, and the warnings a test
// logged.
TestCase {
    id: fwCase

    width: 760
    height: 560
    visible: true
    when: windowShown

    Rectangle {
        anchors.fill: parent
        z: -1
        color: Palettes.neutral900
    }

    function init() {
        bench.reset()
        bench.clearMessages()
    }

    function cleanup() {
        compare(bench.warnings(), [])
    }

    function park() {
        mouseMove(fwCase, fwCase.width - 1, fwCase.height - 1)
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
    function comparePixels(item, name, checks, tolerance) {
        const colors = bench.grabber.colorsOnceMatching(item, checks.map(check => Qt.point(check.at[0], check.at[1])),
                                                        checks.map(check => check.color), tolerance || 0,
                                                        grabName(name))
        for (let i = 0; i < checks.length; ++i) {
            verify(sameColor(colors[i], checks[i].color, tolerance),
                   `${name}: ${checks[i].what} at ${checks[i].at} is ${colors[i]}, expected ${checks[i].color}`)
        }
    }

    // Some pixel of `item` (in its window's grab) is near `color`.
    function shows(item, color, tolerance) {
        const points = []
        for (let y = 0; y < item.height; y += 1) {
            for (let x = 0; x < item.width; x += 1)
                points.push(item.mapToItem(fwCase, x, y))
        }
        const colors = bench.grabber.colorsAt(fwCase, points)
        return colors.some(c => sameColor(c, color, tolerance || 24))
    }

    // Some pixel of `item` is `color` laid over `ground` with some cover: a
    // thin antialiased stroke shows its colour only in part.
    function tinted(item, color, ground) {
        color = Qt.tint(color, "transparent")
        ground = Qt.tint(ground, "transparent")
        const points = []
        for (let y = 0; y < item.height; y += 1) {
            for (let x = 0; x < item.width; x += 1)
                points.push(item.mapToItem(fwCase, x, y))
        }
        const d = [color.r - ground.r, color.g - ground.g, color.b - ground.b]
        const length2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2]
        return bench.grabber.colorsAt(fwCase, points).some(c => {
            const p = [c.r - ground.r, c.g - ground.g, c.b - ground.b]
            const t = (p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) / length2
            const residual = Math.hypot(p[0] - t * d[0], p[1] - t * d[1], p[2] - t * d[2])
            return t > 0.3 && residual < 0.12
        })
    }

    // Items, and popups through their content item.
    function objectsBelow(root) {
        const found = []
        const walk = (object) => {
            if (!object || found.includes(object))
                return
            found.push(object)
            if (object.data !== undefined) {
                for (let i = 0; i < object.data.length; ++i)
                    walk(object.data[i])
            } else if (object.contentItem !== undefined) {
                walk(object.contentItem)
            }
        }
        walk(root)
        return found
    }

    function findNamed(root, name) {
        return objectsBelow(root).find(object => object.objectName === name) || null
    }

    function findAllNamed(root, name) {
        return objectsBelow(root).filter(object => object.objectName === name)
    }
}
