import QtQuick
import QtTest
import Nv.DeviceLayout

// The device picture: empty, fitted and centred at one scale, following a
// module that attaches, and the shipped keyboard's picture at two sizes.
PicturesCase {
    id: testCase

    name: "DeviceLayoutView"

    Component {
        id: viewComponent

        DeviceLayoutView {}
    }

    function images(view) {
        return findAll(view, child => child instanceof Image && child.visible)
    }

    function imagesReady(view, count) {
        const shown = images(view)
        return shown.length === count && shown.every(image => image.status === Image.Ready)
    }

    function test_empty() {
        const view = createTemporaryObject(viewComponent, testCase, { model: bench.emptyModel() })
        compare(view.implicitWidth, 0)
        compare(view.implicitHeight, 0)
        compare(images(view).length, 0)
        const nullView = createTemporaryObject(viewComponent, testCase, { model: null })
        compare(nullView.implicitWidth, 0)
        expectNoWarnings("empty")
    }

    // The fixture keyboard is a flat 1000 x 400 picture.
    function test_fitsAndCentres_data() {
        return [
            { tag: "twice as wide", width: 1600, height: 400, scale: 1, x: 300, y: 0 },
            { tag: "taller", width: 500, height: 400, scale: 0.5, x: 0, y: 100 },
            { tag: "odd room", width: 1001, height: 800, scale: 1.001, x: 0, y: 199 },
        ]
    }

    function test_fitsAndCentres(data) {
        const view = createTemporaryObject(viewComponent, testCase,
                                           { model: bench.fixtureModel(), width: data.width, height: data.height })
        compare(view.implicitWidth, 1000)
        compare(view.implicitHeight, 400)
        tryVerify(() => imagesReady(view, 1), 5000)
        const image = images(view)[0]
        fuzzyCompare(image.x, data.x, 1e-9)
        fuzzyCompare(image.y, data.y, 1e-9)
        fuzzyCompare(image.width, 1000 * data.scale, 1e-9)
        fuzzyCompare(image.height, 400 * data.scale, 1e-9)
        const w = 1000 * data.scale, h = 400 * data.scale
        const inside = [[data.x + 2, data.y + 2], [data.x + w - 3, data.y + h - 3], [data.x + w / 2, data.y + h / 2]]
        const outside = [[data.x - 2, data.y + h / 2], [data.x + w + 2, data.y + h / 2], [data.x + w / 2, data.y - 2],
                         [data.x + w / 2, data.y + h + 2]]
            .filter(p => p[0] >= 0 && p[0] < data.width && p[1] >= 0 && p[1] < data.height)
        const colors = colorsAt(view, "centred " + data.tag, inside.concat(outside))
        for (let i = 0; i < colors.length; ++i) {
            const expected = i < inside.length ? "#333333" : ground
            verify(sameColor(colors[i], expected, 8), `${inside.concat(outside)[i]}: ${colors[i]}, expected ${expected}`)
        }
        expectNoWarnings(data.tag)
    }

    // Drawn at the size it is shown at, also once the view is resized, and
    // shown all the while: the new size is decoded out of sight first.
    function test_drawnAtTheSizeShown() {
        const view = createTemporaryObject(viewComponent, testCase, { model: bench.fixtureModel(), width: 500, height: 200 })
        tryVerify(() => imagesReady(view, 1), 5000)
        const image = images(view)[0]
        tryCompare(image, "sourceSize", Qt.size(500, 200))
        let blanked = false
        const watch = () => { blanked = blanked || image.status !== Image.Ready }
        image.statusChanged.connect(watch)
        view.width = 800
        view.height = 320
        tryCompare(image, "sourceSize", Qt.size(800, 320))
        image.statusChanged.disconnect(watch)
        verify(!blanked, "the picture was shown while the new size was decoded")
        expectNoWarnings("drawn")
    }

    // A numpad attached on the left widens the picture: scale and places
    // follow.
    function test_followsTheBounds() {
        const model = bench.fixtureModel()
        const view = createTemporaryObject(viewComponent, testCase, { model: model, width: 600, height: 400 })
        tryVerify(() => imagesReady(view, 1), 5000)
        fuzzyCompare(images(view)[0].width, 600, 1e-9)
        bench.attachNumpad(true)
        compare(view.implicitWidth, 1200)
        tryVerify(() => imagesReady(view, 2), 5000)
        const shown = images(view)
        fuzzyCompare(shown[0].x, 100, 1e-9) // the keyboard, 200 right of the numpad at scale 0.5
        fuzzyCompare(shown[0].width, 500, 1e-9)
        fuzzyCompare(shown[1].x, 0, 1e-9)
        fuzzyCompare(shown[1].y, 100 + 25, 1e-9)
        fuzzyCompare(shown[1].width, 100, 1e-9)
        bench.attachNumpad(false)
        tryVerify(() => imagesReady(view, 1), 5000)
        expectNoWarnings("bounds")
    }

    // The shipped keyboard with its numpad and dock: every image inside the
    // view at both sizes, the ground only outside the picture.
    function test_kestrel_data() {
        return [ { tag: "wide", width: 1600, height: 500 }, { tag: "small", width: 640, height: 480 } ]
    }

    function test_kestrel(data) {
        const model = bench.emulatedModel(["kestrel"], "Kestrel")
        verify(model)
        const view = createTemporaryObject(viewComponent, testCase, { model: model, width: data.width, height: data.height })
        tryVerify(() => imagesReady(view, 3), 10000)
        const scale = Math.min(data.width / view.implicitWidth, data.height / view.implicitHeight)
        const left = Math.floor((data.width - view.implicitWidth * scale) / 2)
        const top = Math.floor((data.height - view.implicitHeight * scale) / 2)
        const points = []
        for (const image of images(view)) {
            verify(image.x >= left - 1e-6 && image.x + image.width <= data.width - left + 1e-6, `${image.source} fits`)
            verify(image.y >= top - 1e-6 && image.y + image.height <= data.height - top + 1e-6, `${image.source} fits`)
            points.push([image.x + image.width / 2, image.y + image.height / 2])
        }
        if (left > 2)
            points.push([left - 2, data.height / 2])
        if (top > 2)
            points.push([data.width / 2, top - 2])
        const colors = colorsAt(view, "kestrel " + data.tag, points)
        for (let i = 0; i < 3; ++i)
            verify(!sameColor(colors[i], ground, 30), `image ${i} drawn: ${colors[i]}`)
        for (let i = 3; i < points.length; ++i)
            verify(sameColor(colors[i], ground, 8), `outside ${points[i]}: ${colors[i]}`)
        expectNoWarnings("kestrel")
    }
}
