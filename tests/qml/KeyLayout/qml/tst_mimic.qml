import QtQuick
import QtQuick.Window
import QtTest
import Nv.Mimic 1.0
import Nv.Style 1.0

// The LED preview over the real model on the emulated Kestrel: its rows only
// while it can be seen (so the keyboard's frames are taken only then), their
// placement over the picture and their colours, and the dimming cover.
LayoutCase {
    id: testCase

    Component {
        id: windowComponent

        Window {
            property alias view: view

            width: 1000
            height: 400
            visible: true
            color: Palettes.neutral800

            MimicLightingView {
                id: view

                anchors.fill: parent
                model: bench.mimicModel
            }
        }
    }

    // A Mask row beside a stand-in for the picture: an opaque left half,
    // nothing on the right, as the view stacks its rows beside the picture.
    Component {
        id: maskSceneComponent

        Item {
            required property url mask

            width: 200
            height: 100

            Rectangle {
                width: 100
                height: 100
                color: Palettes.neutral600
            }

            MimicMaskRow {
                model: null
                index: 0
                delegateType: MimicDelegate.Mask
                delegateData: parent.mask
                boundingRect: Qt.rect(0, 0, 200, 100)
                color: "#ff0000"
                isLed: false
                xScale: 1
                yScale: 1
                xOffset: 0
                yOffset: 0
            }
        }
    }

    Component {
        id: maskImageComponent

        Rectangle {
            width: 40
            height: 40
            color: "white"
        }
    }

    function leds(view) {
        return all(view, item => item.hasOwnProperty("delegateType") && item.hasOwnProperty("isLed"))
    }

    function test_module() {
        const types = bench.moduleTypes("Mimic")
        for (const name of ["MaskedMimicDelegate", "MimicLedDelegate", "MimicLightingView", "MimicMaskRow", "MimicShapeRow"])
            verify(types.indexOf(name) >= 0, name)
        compare(MimicDelegate.Svg, 0)
        compare(MimicDelegate.Mask, 1)
    }

    function test_framesOnlyWhileShown() {
        bench.show("kestrel")
        compare(bench.frameListeners(), 0)
        const window = createTemporaryObject(windowComponent, testCase)
        const view = window.view
        tryVerify(() => leds(view).length > 50, 10000)
        tryVerify(() => bench.frameListeners() === 1, 10000, "the shown preview takes the frames")
    }

    function test_framesFollowTheView_data() {
        return [
            { tag: "disabled", hide: w => { w.view.enabled = false }, show: w => { w.view.enabled = true } },
            { tag: "invisible", hide: w => { w.view.visible = false }, show: w => { w.view.visible = true } },
            { tag: "window hidden", hide: w => { w.visible = false }, show: w => { w.visible = true } },
        ]
    }

    function test_framesFollowTheView(data) {
        bench.show("kestrel")
        const window = createTemporaryObject(windowComponent, testCase)
        tryVerify(() => leds(window.view).length > 50, 10000)
        tryVerify(() => bench.frameListeners() === 1, 10000)
        data.hide(window)
        tryVerify(() => leds(window.view).length === 0, 10000)
        tryVerify(() => bench.frameListeners() === 0, 10000, "no listener of the frames")
        data.show(window)
        tryVerify(() => bench.frameListeners() === 1, 10000)
        window.destroy()
        tryVerify(() => bench.frameListeners() === 0, 10000, "the destroyed view lets the frames go")
    }

    function test_placementAndColours() {
        bench.show("kestrel")
        verify(bench.setLightingMode(0))
        const window = createTemporaryObject(windowComponent, testCase)
        const view = window.view
        tryVerify(() => leds(view).length > 50, 10000)
        tryCompare(view, "width", 1000, 10000)
        waitForItemPolished(view)
        const picture = bench.mimicModel.layoutModel.boundingRect
        const scale = Math.min(1000 / picture.width, 400 / picture.height)
        const xOffset = Math.trunc((1000 - picture.width * scale) / 2)
        const yOffset = Math.trunc((400 - picture.height * scale) / 2)
        for (const led of leds(view)) {
            fuzzyCompare(led.x, led.boundingRect.x * scale + xOffset, 1e-6)
            fuzzyCompare(led.y, led.boundingRect.y * scale + yOffset, 1e-6)
            fuzzyCompare(led.width, led.boundingRect.width * scale, 1e-6)
        }
        // Lighting off: the player sends black; a frame of ours recolours
        // every key in place, no new delegate.
        const before = leds(view)
        bench.sendFrame("#ff0000")
        const key = before.find(led => led.delegateType === MimicDelegate.Svg && !led.isLed)
        verify(key)
        compare(key.color, Qt.color("#ff0000"))
        compare(leds(view).length, before.length)
        const shape = key.children[0]
        compare(shape.strokeColor, Qt.color("#ff0000"))
        const led = before.find(led => led.delegateType === MimicDelegate.Svg && led.isLed)
        if (led)
            compare(led.children[0].strokeColor, Palettes.neutral400)

        // Disabled: no delegate, the cover over everything.
        view.enabled = false
        tryVerify(() => leds(view).length === 0)
        const cover = byName(view, "disabledOverlay")
        verify(cover.visible)
        compare(cover.opacity, 0.8)
        comparePixels(view, "mimic-disabled", [{ at: [2, 2], color: Palettes.neutral800, what: "the cover" }], 3)
        verify(bench.setLightingMode(1))
    }

    function test_maskRowUnderThePicture() {
        // A square mask, tinted as a whole, fits the 200 x 100 row as 100 x 100 in its middle.
        const source = createTemporaryObject(maskImageComponent, testCase)
        waitForRendering(source)
        const file = bench.galleryDir + "/mask-square.png"
        verify(bench.grabber.save(source, file))
        source.destroy()
        const scene = createTemporaryObject(maskSceneComponent, testCase, { mask: "file://" + file })
        comparePixels(scene, "mimic-mask", [
            { at: [75, 50], color: Palettes.neutral600, what: "the picture over the mask" },
            { at: [125, 50], color: Qt.color("#ff0000"), what: "the mask where the picture is transparent" },
            { at: [175, 50], color: Palettes.neutral800, what: "the ground beside the fitted mask" },
            { at: [25, 50], color: Palettes.neutral600, what: "the picture beside the mask" },
        ], 3)
    }
}
