import QtQuick
import QtTest
import Nv.QmlUtils

TestCase {
    id: testCase

    name: "ScaleCalculator"

    Component {
        id: calculatorComponent

        ScaleCalculator {
            originalSize: Qt.size(200, 200)
            alignment: Qt.AlignVCenter | Qt.AlignHCenter
        }
    }

    function init() {
        failOnWarning(/.?/)
    }

    function test_fit_data() {
        const centred = Qt.AlignVCenter | Qt.AlignHCenter
        return [
            { tag: "400 x 200 centred", w: 400, h: 200, align: centred, xs: 2, ys: 1, s: 1, x: 100, y: 0 },
            { tag: "401 wide centred", w: 401, h: 200, align: centred, xs: 2.005, ys: 1, s: 1, x: 100, y: 0 },
            { tag: "Right", w: 400, h: 200, align: Qt.AlignRight, xs: 2, ys: 1, s: 1, x: 200, y: 0 },
            { tag: "Left", w: 400, h: 200, align: Qt.AlignLeft, xs: 2, ys: 1, s: 1, x: 0, y: 0 },
            { tag: "Right wins over HCenter", w: 400, h: 200, align: Qt.AlignRight | Qt.AlignHCenter,
              xs: 2, ys: 1, s: 1, x: 200, y: 0 },
            { tag: "Bottom", w: 200, h: 400, align: Qt.AlignBottom, xs: 1, ys: 2, s: 1, x: 0, y: 200 },
            { tag: "VCenter, scaled down", w: 100, h: 300, align: centred, xs: 0.5, ys: 1.5, s: 0.5, x: 0, y: 100 },
            { tag: "0 x 0", w: 0, h: 0, align: centred, xs: 0, ys: 0, s: 0, x: 0, y: 0 },
            // Margins are kept free on every side, the content fitted and
            // aligned within what is left.
            { tag: "margins, centred", w: 440, h: 240, m: 20, align: centred, xs: 2, ys: 1, s: 1, x: 120, y: 20 },
            { tag: "margins, Right", w: 440, h: 240, m: 20, align: Qt.AlignRight, xs: 2, ys: 1, s: 1, x: 220, y: 20 },
            { tag: "margins wider than the item", w: 30, h: 30, m: 20, align: centred, xs: 0, ys: 0, s: 0, x: 20, y: 20 },
        ]
    }

    function test_fit(data) {
        const calculator = createTemporaryObject(calculatorComponent, testCase,
                                                 { width: data.w, height: data.h, alignment: data.align,
                                                   margins: data.m || 0 })
        verify(calculator)
        fuzzyCompare(calculator.xScale, data.xs, 1e-9)
        fuzzyCompare(calculator.yScale, data.ys, 1e-9)
        fuzzyCompare(calculator.scale, data.s, 1e-9)
        compare(calculator.xOffset, data.x)
        compare(calculator.yOffset, data.y)
    }

    // The values are bindings: they follow the size and the alignment.
    function test_follows() {
        const calculator = createTemporaryObject(calculatorComponent, testCase, { width: 400, height: 200 })
        compare(calculator.xOffset, 100)
        calculator.width = 600
        compare(calculator.xScale, 3)
        compare(calculator.xOffset, 200)
        calculator.alignment = Qt.AlignRight
        compare(calculator.xOffset, 400)
        calculator.originalSize = Qt.size(100, 100)
        compare(calculator.scale, 2)
        compare(calculator.xOffset, 400)
    }

    // Undefined quotients give undefined scales and offsets of 0.
    function test_emptyOriginal() {
        const calculator = createTemporaryObject(calculatorComponent, testCase,
                                                 { width: 0, height: 0, originalSize: Qt.size(0, 0) })
        verify(isNaN(calculator.scale))
        compare(calculator.xOffset, 0)
        compare(calculator.yOffset, 0)
    }
}
