import QtQuick
import QtTest
import Nv.KeyLayout 1.0
import Nv.Mimic 1.0
import Nv.Style 1.0

// What the LED preview and the key layout draw, held to the pictures in
// data/: the Kestrel's lit preview, tinted mask rows and the key layout with
// its numpad pictures, a selected and a hovered key, and key pictures cut to
// their crops, all at fractional places and scales. Run with the software
// scene graph too (which runs no shaders and smooths edges its own way): the
// same pictures, their edges a little further off.
LayoutCase {
    id: testCase

    name: "Pictures"

    Component {
        id: mimicComponent

        MimicLightingView {
            width: 700
            height: 300
            model: bench.mimicModel
        }
    }

    Component {
        id: keysComponent

        KeyLayoutView {
            width: 700
            height: 300
            model: bench.keyLayoutModel
            selectedKey: 4
        }
    }

    Component {
        id: masksComponent

        MaskRowsScene {}
    }

    Component {
        id: keyImagesComponent

        KeyPicturesScene {}
    }

    readonly property bool software: GraphicsInfo.api === GraphicsInfo.Software
    // How far edges may move, and how far colours away from them may be off.
    readonly property int edgeMargin: 2
    readonly property int tolerance: software ? 12 : 1
    // How far the light of the whole may be off: the software scene graph
    // smooths outlines without multisampling, a little thinner.
    readonly property real lightTolerance: software ? 0.05 : 0.01

    function leds(view) {
        return all(view, item => item.hasOwnProperty("delegateType") && item.hasOwnProperty("isLed"))
    }

    function tiles(view) {
        return all(view, item => item.hasOwnProperty("svgHelper") && item.hasOwnProperty("imageCropRect"))
    }

    // Everything of the view is drawn that will be: the device picture
    // decoded at its size, the rows faded in, mask and key pictures and the
    // keys' texts loaded.
    function loaded(view) {
        const pictures = byName(view, "imageRepeater")
        for (let i = 0; pictures && i < pictures.count; ++i) {
            const picture = pictures.itemAt(i)
            if (picture.status !== Image.Ready || picture.drawn !== picture.wanted)
                return false
        }
        return leds(view).every(led => led.opacity === 1)
            && all(view, item => item.objectName === "maskImage" || item.objectName === "keyPicture")
               .every(image => image.status === Image.Ready)
            && all(view, item => item.objectName === "textLoader" && item.active)
               .every(loader => loader.status === Loader.Ready)
    }

    // The item's drawing against data/<name>.png, taken of it as it was drawn
    // on the GL bench with a layer per key; what it drew lands beside the
    // galleries as drawn-<name>.png (drawn-<name>-software.png with the
    // software scene graph). With an `edgeMargin`, the keys' edges
    // may move by less than that (each key's own layer put them on a grid of
    // its own), which keeps the light they give; everything else is the
    // same, within `tolerance`.
    function compareToReference(item, name, edgeMargin, tolerance) {
        tryVerify(() => loaded(item), 10000, `${name}: everything loaded`)
        const result = bench.grabber.differenceFrom(item, `${bench.dataDir}/${name}.png`,
                                                    `${bench.galleryDir}/drawn-${name}${software ? "-software" : ""}.png`, edgeMargin)
        verify(result.sameSize, `${name}: drawn at the reference's size`)
        verify(result.compared > item.width * item.height / 2, `${name}: ${result.compared} pixels compared`)
        verify(result.maxDifference <= tolerance,
               `${name}: ${result.differing} of ${result.compared} pixels differ, by up to ${result.maxDifference}`)
        verify(Math.abs(result.lightChange) < lightTolerance, `${name}: the light changed by ${result.lightChange}`)
    }

    // The Kestrel's preview, lit in one colour, at a fractional place.
    function litPreview() {
        bench.show("kestrel")
        verify(bench.lightKestrel("#33aaff"))
        const view = createTemporaryObject(mimicComponent, testCase, { x: 0.4, y: 0.3 })
        tryVerify(() => leds(view).length > 50, 10000)
        tryVerify(() => leds(view).every(led => Qt.colorEqual(led.color, "#33aaff")), 5000)
        return view
    }

    function test_litPreview() {
        compareToReference(litPreview(), "mimic-lit", edgeMargin, tolerance)
    }

    // The rows made anew in their colours, then the GUI thread held up past
    // their fade as a loaded machine holds it: what is drawn is the fade's
    // end, not the step before the stall.
    function test_litPreviewAfterStall() {
        const view = litPreview()
        view.visible = false
        tryVerify(() => leds(view).length === 0)
        view.visible = true
        tryVerify(() => leds(view).length > 50, 10000)
        verify(leds(view).every(led => Qt.colorEqual(led.color, "#33aaff")), "the rows start in their colours")
        waitForRendering(view)
        // Longer than the fade: the step after it is the last.
        const stalled = Date.now()
        while (Date.now() - stalled < 700) {}
        compareToReference(view, "mimic-lit", edgeMargin, tolerance)
    }

    function test_maskRows() {
        // The software scene graph puts items at whole pixels, which would
        // leave the grab's first column bare.
        const scene = createTemporaryObject(masksComponent, testCase,
                                            software ? { x: 10, y: 20 } : { x: 10.5, y: 20.25 })
        compareToReference(scene, "mimic-masks", software ? edgeMargin : 0, software ? tolerance : 0)
    }

    function test_keyLayout() {
        bench.show("kestrel")
        const view = createTemporaryObject(keysComponent, testCase)
        tryVerify(() => tiles(view).length > 50, 10000)
        const pictures = tiles(view).filter(tile => tile.keyContentType === KeyLayoutModel.Image)
        verify(pictures.length > 0, "the numpad's keys show pictures")
        const hovered = pictures[pictures.length - 1]
        // Its tool tip opens after its delay, which a comparison on a loaded
        // machine can outlast; it would lie over the compared picture.
        const toolTips = all(hovered, item => item.hasOwnProperty("delay") && item.hasOwnProperty("timeout"))
        verify(toolTips.length > 0, "the hovered key has a tool tip")
        toolTips.forEach(toolTip => toolTip.delay = 24 * 3600 * 1000)
        mouseMove(hovered, hovered.width / 2, hovered.height / 2)
        tryVerify(() => byName(hovered, "tile").hovered)
        // The software scene graph smooths each tile's outline on its own, so
        // that a faint seam shows where two tiles touch (the halves of the
        // volume knob).
        compareToReference(view, "keys-layout", edgeMargin, software ? 32 : tolerance)
    }

    function test_keyPictures() {
        const scene = createTemporaryObject(keyImagesComponent, testCase, { picture: bench.writeKeyPicture() })
        compareToReference(scene, "key-pictures", edgeMargin, tolerance)
    }

    // A texture for the whole key layout, not one per key: the keys' icons
    // keep theirs, and so do the few shapes that overlap another. The
    // software scene graph draws the keys without it. The preview's rows
    // draw through no layer at all: a layer whose content changes draws
    // another frame after the one that showed the change.
    function test_noLayerPerKey() {
        bench.show("kestrel")
        const keys = createTemporaryObject(keysComponent, testCase)
        tryVerify(() => tiles(keys).length > 50, 10000)
        tryVerify(() => loaded(keys), 10000)
        const keyTextures = bench.offscreenTextures(keys)
        verify((software || keyTextures > 0) && keyTextures <= tiles(keys).length / 10, `${keyTextures} textures`)
        keys.destroy()
        verify(bench.lightKestrel("#33aaff"))
        const preview = createTemporaryObject(mimicComponent, testCase)
        tryVerify(() => leds(preview).length > 50, 10000)
        compare(bench.offscreenTextures(preview), 0, "layers in the preview")
    }

    // Each mouse given a frame of one colour: its wheel shows the frame's
    // colour all over, half through over the picture's key (#3a3f47) as its
    // logo does over the body (#23262b), with nothing of the model's own
    // colour under it; a button, which has no LED, shows none of it though
    // the frame colours it too.
    function test_wheelInTheFrameColour_data() {
        return [{ tag: "falcon" }, { tag: "falcon-even" }]
    }

    function test_wheelInTheFrameColour(data) {
        bench.show(data.tag)
        const view = createTemporaryObject(mimicComponent, testCase)
        // The wheel's row and the logo's.
        tryVerify(() => leds(view).length === 2, 10000)
        // Grabbed in that colour: a frame of the device's own player may
        // come between.
        tryVerify(() => {
            bench.sendFrame("#ffdd27")
            if (!loaded(view))
                return false
            bench.grab(view)
            return leds(view).every(led => Qt.colorEqual(led.color, "#ffdd27"))
        }, 10000)
        const inset = 3
        const wheel = bench.shapeColours(view, "Key_MouseMiddleButton", inset)
        const logo = bench.shapeColours(view, "Key_MouseDPI", inset)
        const button = bench.shapeColours(view, "Key_MouseForward", inset)
        verify(wheel.count > 50 && logo.count > 20 && button.count > 20,
               `${wheel.count} pixels of the wheel, ${logo.count} of the logo, ${button.count} of the button`)
        // Within the tolerance apart, channel by channel.
        const spread = Math.max(wheel.max.r - wheel.min.r, wheel.max.g - wheel.min.g, wheel.max.b - wheel.min.b) * 255
        verify(spread <= tolerance + 1, `the wheel goes from ${wheel.min} to ${wheel.max}`)
        const frame = Qt.color("#ffdd27")
        const halfOver = under => Qt.rgba((frame.r + under.r) / 2, (frame.g + under.g) / 2, (frame.b + under.b) / 2, 1)
        verify(sameColor(wheel.mean, halfOver(Qt.color("#3a3f47")), tolerance + 2), `the wheel is ${wheel.mean}`)
        verify(sameColor(logo.mean, halfOver(Qt.color("#23262b")), tolerance + 2), `the logo is ${logo.mean}`)
        verify(sameColor(button.mean, Qt.color("#3a3f47"), tolerance + 2), `the button is ${button.mean}`)
    }
}
