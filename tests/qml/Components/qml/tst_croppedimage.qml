import QtQuick
import QtTest
import Nv.Components 1.0

// CroppedImage by pixels over pictures of four coloured quadrants: a crop
// shows its part filling the item, of a picture of any shape, a crop of
// another shape than the item its middle; a crop without area or an empty
// source shows nothing, without a warning.
ComponentsCase {
    id: testCase

    name: "CroppedImage"

    readonly property color red: Qt.rgba(1, 0, 0, 1)
    readonly property color green: Qt.rgba(0, 1, 0, 1)
    readonly property color blue: Qt.rgba(0, 0, 1, 1)
    readonly property color yellow: Qt.rgba(1, 1, 0, 1)
    property url quadrants: ""
    property url wide: ""
    property url tall: ""

    function initTestCase() {
        quadrants = bench.quadrantsPicture("quadrants", 64, 64, red, green, blue, yellow)
        wide = bench.quadrantsPicture("wide-quadrants", 2000, 100, red, green, blue, yellow)
        tall = bench.quadrantsPicture("tall-quadrants", 100, 2000, red, green, blue, yellow)
    }

    Component {
        id: imageComponent

        CroppedImage {
            x: 40
            y: 40
            imageSource: testCase.quadrants
            imageCropRect: Qt.rect(0, 0, 1, 1)
        }
    }

    function test_quadrants_data() {
        return [
            { tag: "whole", crop: Qt.rect(0, 0, 1, 1), colors: [red, green, blue, yellow] },
            { tag: "top right", crop: Qt.rect(0.5, 0, 0.5, 0.5), colors: [green, green, green, green] },
            { tag: "bottom left", crop: Qt.rect(0, 0.5, 0.5, 0.5), colors: [blue, blue, blue, blue] },
            { tag: "centre", crop: Qt.rect(0.25, 0.25, 0.5, 0.5), colors: [red, green, blue, yellow] },
            { tag: "wider crop shows its middle", crop: Qt.rect(0, 0.5, 1, 0.5), colors: [blue, yellow, blue, yellow] },
            { tag: "wide picture, whole: its middle", source: "wide", crop: Qt.rect(0, 0, 1, 1),
              colors: [red, green, blue, yellow] },
            { tag: "wide picture, left end", source: "wide", crop: Qt.rect(0, 0, 0.05, 1), colors: [red, red, blue, blue] },
            { tag: "wide picture, right end", source: "wide", crop: Qt.rect(0.95, 0, 0.05, 1),
              colors: [green, green, yellow, yellow] },
            { tag: "tall picture, bottom end", source: "tall", crop: Qt.rect(0, 0.95, 1, 0.05),
              colors: [blue, yellow, blue, yellow] },
        ]
    }

    // Corners of the 36 × 36 item: top left, top right, bottom left, bottom
    // right.
    function test_quadrants(data) {
        const image = createTemporaryObject(imageComponent, testCase,
                                            { imageCropRect: data.crop, imageSource: testCase[data.source || "quadrants"] })
        compare(image.implicitWidth, 36)
        tryCompare(image.children[0], "status", Image.Ready)
        const points = [[3, 3], [32, 3], [3, 32], [32, 32]]
        comparePixels(image, `cropped-${data.tag}`, points.map((at, i) => ({ at: at, color: data.colors[i],
                                                                              what: `corner ${i}` })), 8)
    }

    function test_nothingShown_data() {
        return [
            { tag: "zero width", crop: Qt.rect(0.5, 0, 0, 0.5) },
            { tag: "negative height", crop: Qt.rect(0, 0.5, 0.5, -0.5) },
            { tag: "empty source", crop: Qt.rect(0, 0, 1, 1), source: "" },
        ]
    }

    function test_nothingShown(data) {
        bench.clearMessages()
        const properties = { imageCropRect: data.crop }
        if (data.source !== undefined)
            properties.imageSource = data.source
        const image = createTemporaryObject(imageComponent, testCase, properties)
        comparePixels(image, `cropped-nothing-${data.tag}`, [
            { at: [3, 3], color: testCase.ground, what: "top left" },
            { at: [18, 18], color: testCase.ground, what: "centre" },
        ])
        expectNoWarnings(data.tag)
    }
}
