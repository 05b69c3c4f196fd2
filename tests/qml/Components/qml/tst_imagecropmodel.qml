import QtQuick
import QtTest
import Nv.Components 1.0

// The crop model as data: every operation from a seed rectangle
// (left, top, right, bottom) to the rectangle it leaves.
TestCase {
    id: testCase

    name: "ImageCropModel"

    Component {
        id: modelComponent

        ImageCropModel {
            left: 0
            top: 0
            right: 1
            bottom: 1
        }
    }

    function test_operations_data() {
        const O = ImageCropModel.ExpandOrigin
        return [
            { tag: "shrink about centre", from: [0, 0, 1, 1], ops: [["resize", -0.1, O.Center]], to: [0.05, 0.05, 0.95, 0.95] },
            { tag: "shrink then grow back", from: [0, 0, 1, 1], ops: [["resize", -0.1, O.Center], ["resize", 0.2, O.Center]], to: [0, 0, 1, 1] },
            { tag: "whole picture grows nowhere, centre", from: [0, 0, 1, 1], ops: [["resize", 0.3, O.Center]], to: [0, 0, 1, 1] },
            { tag: "whole picture grows nowhere, left", from: [0, 0, 1, 1], ops: [["resize", 0.3, O.Left]], to: [0, 0, 1, 1] },
            { tag: "whole picture grows nowhere, bottom right", from: [0, 0, 1, 1], ops: [["resize", 0.3, O.BottomRight]], to: [0, 0, 1, 1] },
            { tag: "grow about left", from: [0.1, 0.2, 0.7, 0.8], ops: [["resize", 0.2, O.Left]], to: [0.1, 0.1, 0.9, 0.9] },
            { tag: "grow about top left, limited", from: [0.1, 0.2, 0.7, 0.8], ops: [["resize", 0.5, O.TopLeft]], to: [0.1, 0.2, 0.9, 1.0] },
            { tag: "shrink about bottom right to the minimum", from: [0.1, 0.2, 0.7, 0.8], ops: [["resize", -0.3, O.BottomRight]], to: [0.2, 0.3, 0.7, 0.8] },
            { tag: "translate limited per axis", from: [0.2, 0.2, 0.8, 0.8], ops: [["translate", 0.5, -0.1]], to: [0.4, 0.1, 1.0, 0.7] },
            { tag: "at the minimum, centre", from: [0.25, 0.25, 0.75, 0.75], ops: [["resize", -0.1, O.Center]], to: [0.25, 0.25, 0.75, 0.75] },
            { tag: "at the minimum, corner", from: [0.25, 0.25, 0.75, 0.75], ops: [["resize", -0.1, O.TopRight]], to: [0.25, 0.25, 0.75, 0.75] },
            { tag: "height at its minimum, top", from: [0.2, 0.25, 0.8, 0.75], ops: [["resize", -0.1, O.Top]], to: [0.2, 0.25, 0.8, 0.75] },
            { tag: "height at its minimum, bottom left", from: [0.2, 0.25, 0.8, 0.75], ops: [["resize", -0.1, O.BottomLeft]], to: [0.2, 0.25, 0.8, 0.75] },
            { tag: "zero delta", from: [0.1, 0.1, 0.8, 0.8], ops: [["resize", 0, O.Center]], to: [0.1, 0.1, 0.8, 0.8] },
            { tag: "halved delta below the threshold", from: [0.1, 0.1, 0.8, 0.8], ops: [["resize", 0.000019, O.Right]], to: [0.1, 0.1, 0.8, 0.8] },
            { tag: "corner delta above the threshold", from: [0.1, 0.1, 0.8, 0.8], ops: [["resize", 0.000019, O.TopLeft]], to: [0.1, 0.1, 0.800019, 0.800019] },
            { tag: "origin 9", from: [0.1, 0.1, 0.8, 0.8], ops: [["resize", 0.1, 9]], to: [0.1, 0.1, 0.8, 0.8] },
            { tag: "origin -1", from: [0.1, 0.1, 0.8, 0.8], ops: [["resize", -0.1, -1]], to: [0.1, 0.1, 0.8, 0.8] },
            { tag: "move to centre", from: [0, 0.5, 0.5, 1], ops: [["moveToCenter"]], to: [0.25, 0.25, 0.75, 0.75] },
            { tag: "reset", from: [0.1, 0.2, 0.7, 0.8], ops: [["reset"]], to: [0, 0, 1, 1] },
            { tag: "seed below the minimum grows on a shrink", from: [0.4, 0.4, 0.6, 0.5], ops: [["resize", -0.1, O.TopLeft]], to: [0.4, 0.4, 1.0, 0.9] },
            { tag: "seed beyond a border shrinks on a growth", from: [0, 0, 1.1, 0.9], ops: [["resize", 0.1, O.TopLeft]], to: [0, 0, 1.0, 0.8] },
            { tag: "infinite translation stops at the borders", from: [0.2, 0.2, 0.7, 0.7], ops: [["translate", Infinity, -Infinity]], to: [0.5, 0, 1, 0.5] },
            { tag: "infinite growth to the limit", from: [0.2, 0.2, 0.7, 0.8], ops: [["resize", Infinity, O.Center]], to: [0, 0, 0.9, 1] },
            { tag: "infinite shrink to the minimum", from: [0.1, 0.1, 0.9, 0.8], ops: [["resize", -Infinity, O.Center]], to: [0.2, 0.2, 0.8, 0.7] },
            { tag: "not-a-number resize", from: [0.1, 0.1, 0.8, 0.8], ops: [["resize", NaN, O.Center]], to: [0.1, 0.1, 0.8, 0.8] },
            { tag: "not-a-number translation", from: [0.1, 0.1, 0.8, 0.8], ops: [["translate", NaN, 0.1]], to: [0.1, 0.1, 0.8, 0.8] },
            // A narrow shape (a square key over a picture 20 times as wide as
            // high, q = 0.05) and a wide one: resizes keep it, each edge
            // stays in the picture, and the minimum is half the largest crop.
            { tag: "narrow: reset to the middle", q: 0.05, from: [0, 0.2, 0.025, 0.7], ops: [["reset"]], to: [0.475, 0, 0.525, 1] },
            { tag: "wide: reset to the middle", q: 4, from: [0, 0, 0.5, 0.125], ops: [["reset"]], to: [0, 0.375, 1, 0.625] },
            { tag: "narrow: the largest grows nowhere", q: 0.05, from: [0.475, 0, 0.525, 1], ops: [["resize", 0.01, O.Center]], to: [0.475, 0, 0.525, 1] },
            { tag: "narrow: shrink about the centre", q: 0.05, from: [0.475, 0, 0.525, 1], ops: [["resize", -0.01, O.Center]], to: [0.48, 0.1, 0.52, 0.9] },
            { tag: "narrow: shrink to the minimum", q: 0.05, from: [0.475, 0, 0.525, 1], ops: [["resize", -1, O.TopLeft]], to: [0.475, 0, 0.5, 0.5] },
            { tag: "narrow: grow about the top-left corner to the bottom", q: 0.05, from: [0.1, 0.2, 0.125, 0.7], ops: [["resize", 0.1, O.TopLeft]], to: [0.1, 0.2, 0.14, 1] },
            { tag: "narrow: grow about the left side, limited by the top", q: 0.05, from: [0.1, 0.1, 0.125, 0.6], ops: [["resize", 0.1, O.Left]], to: [0.1, 0, 0.135, 0.7] },
            { tag: "wide: grow about the bottom side to the left border", q: 4, from: [0.1, 0.5, 0.5, 0.6], ops: [["resize", 1, O.Bottom]], to: [0, 0.45, 0.6, 0.6] },
        ]
    }

    function test_operations(data) {
        const q = data.q === undefined ? 1 : data.q
        const model = createTemporaryObject(modelComponent, testCase,
                                            { left: data.from[0], top: data.from[1], right: data.from[2], bottom: data.from[3],
                                              aspectRatio: q, minWidth: Math.min(1, q) / 2, minHeight: Math.min(1, 1 / q) / 2 })
        const difference = model.width() - q * model.height()
        for (const op of data.ops) {
            if (op[0] === "resize")
                model.resize(op[1], op[2])
            else if (op[0] === "translate")
                model.translate(op[1], op[2])
            else
                model[op[0]]()
        }
        const got = [model.left, model.top, model.right, model.bottom]
        for (let i = 0; i < 4; ++i) {
            verify(isFinite(got[i]), `edge ${i} is ${got[i]}`)
            fuzzyCompare(got[i], data.to[i], 1e-9, `edge ${i} of ${got}`)
        }
        if (!data.ops.some(op => op[0] === "reset"))
            fuzzyCompare(model.width() - q * model.height(), difference, 1e-9, "width − q × height")
        const rect = model.toRect()
        fuzzyCompare(rect.width, model.right - model.left, 1e-9)
        fuzzyCompare(rect.height, model.bottom - model.top, 1e-9)
    }

    // An edge that an operation assigns stops following its seed binding;
    // the others keep it.
    function test_assignmentReplacesSeedBinding() {
        const seed = createTemporaryQmlObject("import QtQml\nQtObject { property real x: 0.1 }", testCase)
        const model = createTemporaryQmlObject(
            "import QtQml\nimport Nv.Components 1.0\nImageCropModel { property QtObject seed; left: seed ? seed.x : 0; top: 0.1; right: 0.8; bottom: 0.8 }",
            testCase)
        model.seed = seed
        seed.x = 0.2
        fuzzyCompare(model.left, 0.2, 1e-9)
        // About the top-left corner only the right and bottom edges move.
        model.resize(0.1, ImageCropModel.ExpandOrigin.TopLeft)
        seed.x = 0.05
        fuzzyCompare(model.left, 0.05, 1e-9)
        model.translate(0.01, 0)
        seed.x = 0
        fuzzyCompare(model.left, 0.06, 1e-9)
    }
}
