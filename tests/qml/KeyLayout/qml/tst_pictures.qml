import QtQuick
import QtTest
import Nv.KeyLayout 1.0
import Nv.Mimic 1.0
import Nv.Style 1.0

// What the LED preview and the key layout draw, held to the pictures in
// data/: the Kestrel's lit preview, tinted mask rows and the key layout with
// its numpad pictures, a selected and a hovered key, and key pictures cut to
// their crops, all at fractional places and scales.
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

    // Mask rows over a stand-in for the picture, opaque but for a clear band
    // through its middle, where the rows show.
    Component {
        id: masksComponent

        Item {
            id: scene

            width: 300
            height: 120

            Rectangle {
                width: 300
                height: 40
                color: Palettes.neutral600
            }

            Rectangle {
                y: 80
                width: 300
                height: 40
                color: Palettes.neutral600
            }

            Repeater {
                model: [
                    { rect: Qt.rect(7, 20, 8, 16), color: "#ff0000", mask: "led_strip_mask.svg" },
                    { rect: Qt.rect(40, 22, 8, 16), color: "#33aaff", mask: "led_strip_mask.svg" },
                    { rect: Qt.rect(70, 24, 8, 8), color: "#80ffd000", mask: "led_mask.svg" },
                    { rect: Qt.rect(110, 18, 30, 16), color: "#ffffff", mask: "led_mask.svg" },
                ]

                MimicLedDelegate {
                    required property var modelData

                    model: null
                    index: 0
                    delegateType: MimicDelegate.Mask
                    delegateData: "file://" + bench.manifestsDir + "/kestrel/" + modelData.mask
                    boundingRect: modelData.rect
                    color: modelData.color
                    isLed: true
                    xScale: 1.73
                    yScale: 1.73
                    xOffset: 3
                    yOffset: 1
                }
            }
        }
    }

    Component {
        id: keyImagesComponent

        Item {
            required property url picture

            width: 300
            height: 120

            Repeater {
                model: [
                    { x: 4.4, y: 6.7, width: 47.3, height: 47.3, crop: Qt.rect(0, 0, 1, 1) },
                    { x: 60.5, y: 6.2, width: 47.3, height: 47.3, crop: Qt.rect(0.25, 0.25, 0.5, 0.5) },
                    { x: 118.2, y: 5.5, width: 47.3, height: 98.6, crop: Qt.rect(0.5, 0, 0.5, 1) },
                    { x: 175.8, y: 8.1, width: 98.6, height: 47.3, crop: Qt.rect(0.1, 0.6, 0.8, 0.3) },
                    { x: 180.3, y: 62.4, width: 30.1, height: 30.1, crop: Qt.rect(0.7, 0.1, 0.02, 0.02) },
                ]

                KeyImage {
                    required property var modelData

                    x: modelData.x
                    y: modelData.y
                    width: modelData.width
                    height: modelData.height
                    imageUrl: parent.picture
                    imageCropRect: modelData.crop
                    imageScaleFactor: Math.min(width, height) / 24
                }
            }
        }
    }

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
        return leds(view).every(led => led.children[0].opacity === 1)
            && all(view, item => item.objectName === "maskImage" || item.objectName === "keyPicture")
               .every(image => image.status === Image.Ready)
            && all(view, item => item.objectName === "textLoader" && item.active)
               .every(loader => loader.status === Loader.Ready)
    }

    // The item's drawing against data/<name>.png; what it drew lands beside
    // the galleries as drawn-<name>.png.
    function compareToReference(item, name) {
        tryVerify(() => loaded(item), 10000, `${name}: everything loaded`)
        const result = bench.grabber.differenceFrom(item, `${bench.dataDir}/${name}.png`,
                                                    `${bench.galleryDir}/drawn-${name}.png`)
        verify(result.sameSize, `${name}: drawn at the reference's size`)
        verify(result.maxDifference === 0,
               `${name}: ${result.differing} pixels differ, by up to ${result.maxDifference}`)
    }

    function test_litPreview() {
        bench.show("kestrel")
        verify(bench.lightKestrel("#33aaff"))
        const view = createTemporaryObject(mimicComponent, testCase, { x: 0.4, y: 0.3 })
        tryVerify(() => leds(view).length > 50, 10000)
        tryVerify(() => leds(view).every(led => Qt.colorEqual(led.color, "#33aaff")), 5000)
        compareToReference(view, "mimic-lit")
    }

    function test_maskRows() {
        const scene = createTemporaryObject(masksComponent, testCase, { x: 10.5, y: 20.25 })
        compareToReference(scene, "mimic-masks")
    }

    function test_keyLayout() {
        bench.show("kestrel")
        const view = createTemporaryObject(keysComponent, testCase)
        tryVerify(() => tiles(view).length > 50, 10000)
        const pictures = tiles(view).filter(tile => tile.keyContentType === KeyLayoutModel.Image)
        verify(pictures.length > 0, "the numpad's keys show pictures")
        const hovered = pictures[pictures.length - 1]
        mouseMove(hovered, hovered.width / 2, hovered.height / 2)
        tryVerify(() => byName(hovered, "tile").hovered)
        compareToReference(view, "keys-layout")
    }

    function test_keyPictures() {
        const scene = createTemporaryObject(keyImagesComponent, testCase, { picture: bench.writeKeyPicture() })
        compareToReference(scene, "key-pictures")
    }
}
