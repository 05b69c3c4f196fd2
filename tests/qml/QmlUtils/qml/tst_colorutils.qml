import QtQuick
import QtTest
import Nv.QmlUtils

TestCase {
    name: "ColorUtils"

    function init() {
        failOnWarning(/.?/)
    }

    function test_transparent_data() {
        return [
            { tag: "replaces alpha", c: Qt.rgba(0.2, 0.4, 0.6, 0.5), alpha: 0.3 },
            { tag: "alpha 0 keeps the colour", c: Qt.rgba(0.2, 0.4, 0.6, 1), alpha: 0 },
            { tag: "opaque again", c: Qt.rgba(1, 0, 0.5, 0), alpha: 1 },
            { tag: "named colour", c: "#336699", alpha: 0.7 },
        ]
    }

    function test_transparent(data) {
        const source = Qt.color(data.c)
        const result = ColorUtils.transparent(source, data.alpha)
        fuzzyCompare(result.r, source.r, 1 / 255)
        fuzzyCompare(result.g, source.g, 1 / 255)
        fuzzyCompare(result.b, source.b, 1 / 255)
        fuzzyCompare(result.a, data.alpha, 1 / 255)
    }
}
