import QtQuick
import Nv.Style 1.0

// SvgIconImage read back with grabToImage, alpha kept. The swatch is opaque
// red at x 0 to 8, red at alpha 0.5 at x 10 to 18, empty elsewhere.
StyleCase {
    id: testCase

    name: "SvgIconImage"

    readonly property url swatch: Qt.resolvedUrl("../data/swatch.svg")
    readonly property url blue: Qt.resolvedUrl("../data/swatch-blue.svg")

    Component {
        id: iconComponent

        SvgIconImage {
            x: 20
            y: 40
            source: testCase.swatch
            sourceSize: Qt.size(20, 20)
            color: "transparent"
        }
    }

    Component {
        id: holderComponent

        Item {
            property alias icon: icon

            x: 100
            y: 40
            width: 40
            height: 40

            SvgIconImage {
                id: icon

                anchors.fill: parent
                source: testCase.swatch
                sourceSize: Qt.size(20, 20)
                color: "#00FF00"
            }
        }
    }

    // The pixels of `item` by itself, with their alpha.
    function pixelsOf(item, name, points) {
        // The result lives only as long as the callback.
        let saved = null
        verify(item.grabToImage(grab => { saved = grab.saveToFile(grabName(name)) }))
        tryVerify(() => saved !== null)
        verify(saved)
        return bench.grabber.pixelsInFile(grabName(name), points.map(p => Qt.point(p[0], p[1])))
    }

    function compareRgba(actual, expected, what) {
        verify(sameColor(actual, expected, 2), `${what}: ${actual} (alpha ${actual.a}), expected ${expected} (alpha ${expected.a})`)
    }

    function test_recolouring_data() {
        return [
            { tag: "opaque colour", color: "#00FF00", opacity: 1,
              full: Qt.rgba(0, 1, 0, 1), half: Qt.rgba(0, 1, 0, 0.5) },
            { tag: "transparent", color: "transparent", opacity: 1,
              full: Qt.rgba(1, 0, 0, 1), half: Qt.rgba(1, 0, 0, 0.5) },
            { tag: "colour at alpha 0.5", color: Qt.rgba(0, 1, 0, 0.5), opacity: 1,
              full: Qt.rgba(0.5, 0.5, 0, 1), half: Qt.rgba(0.5, 0.5, 0, 0.5) },
            { tag: "opacity 0.5", color: "#00FF00", opacity: 0.5,
              full: Qt.rgba(0, 1, 0, 0.5), half: Qt.rgba(0, 1, 0, 0.25) },
        ]
    }

    function test_recolouring(data) {
        const icon = createTemporaryObject(iconComponent, testCase, { color: data.color })
        compare(icon.width, 20)
        compare(icon.height, 20)
        // The item's own opacity fades what the window shows; grabbed alone,
        // the item's opacity is its result's.
        const holder = data.opacity < 1 ? createTemporaryObject(holderComponent, testCase) : null
        let pixels
        if (holder) {
            holder.icon.opacity = data.opacity
            holder.icon.anchors.fill = undefined
            holder.icon.width = 20
            holder.icon.height = 20
            pixels = pixelsOf(holder, `icon-${data.tag}`, [[4, 10], [14, 10], [19, 10]])
        } else {
            pixels = pixelsOf(icon, `icon-${data.tag}`, [[4, 10], [14, 10], [19, 10]])
        }
        compareRgba(pixels[0], data.full, "opaque texel")
        compareRgba(pixels[1], data.half, "half-transparent texel")
        compare(pixels[2].a, 0, "empty texel")
    }

    // Filling a 40 x 40 parent, the drawing takes the item's size.
    function test_fillsParent() {
        const holder = createTemporaryObject(holderComponent, testCase)
        compare(holder.icon.width, 40)
        const image = holder.icon.children[0].item
        compare(image.width, 40)
        compare(image.height, 40)
        const pixels = pixelsOf(holder, "icon-filled", [[8, 20], [28, 20], [38, 20]])
        compareRgba(pixels[0], Qt.rgba(0, 1, 0, 1), "opaque texel")
        compareRgba(pixels[1], Qt.rgba(0, 1, 0, 0.5), "half-transparent texel")
        compare(pixels[2].a, 0, "empty texel")
    }

    // Hidden (itself or by an ancestor) it holds no image; shown again it
    // loads the current source in the current colour.
    function test_visibility() {
        const holder = createTemporaryObject(holderComponent, testCase)
        const loader = holder.icon.children[0]
        verify(loader.item)
        holder.icon.visible = false
        compare(loader.item, null)
        holder.icon.source = testCase.blue
        holder.icon.color = "#FF00FF"
        holder.icon.visible = true
        verify(loader.item)
        compare(loader.item.source, testCase.blue)
        holder.visible = false
        compare(loader.item, null)
        holder.visible = true
        const pixels = pixelsOf(holder, "icon-shown-again", [[20, 20]])
        compareRgba(pixels[0], Qt.rgba(1, 0, 1, 1), "recoloured")
    }

    // A colour change reaches the effect without reloading the drawing.
    function test_colourChange() {
        const icon = createTemporaryObject(iconComponent, testCase, { color: "#00FF00" })
        const image = icon.children[0].item
        icon.color = "#0000FF"
        compare(icon.children[0].item, image)
        compareRgba(pixelsOf(icon, "icon-colour-changed", [[4, 10]])[0], Qt.rgba(0, 0, 1, 1), "recoloured")
    }

    function test_smooth() {
        const icon = createTemporaryObject(iconComponent, testCase)
        const image = icon.children[0].item
        compare(image.layer.smooth, false)
        icon.smoothImage = true
        compare(image.layer.smooth, true)
    }
}
