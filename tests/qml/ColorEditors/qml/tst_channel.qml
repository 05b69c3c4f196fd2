import QtQuick
import QtTest
import Nv.ColorEditors 1.0
import Nv.Style 1.0
import "../../Components/qml"

// The channel slider against its model, its strips by their pixels, and the
// colour tile's ring.
ComponentsCase {
    id: testCase

    name: "ChannelControl"

    ColorModel {
        id: testModel
    }

    Component {
        id: controlComponent

        ColorChannelControl {
            x: 20
            y: 20
            colorModel: testModel
        }
    }

    Component {
        id: tileComponent

        ColorEditTile {
            x: 20
            y: 20
            width: 48
            color: "#3366ff"
            isActive: false
        }
    }

    SignalSpy {
        id: propertySpy

        target: testModel
    }

    SignalSpy {
        id: tileSpy
    }

    SignalSpy {
        id: hueSpy

        target: testModel
        signalName: "hsbHueChanged"
    }

    SignalSpy {
        id: colorSpy

        target: testModel
        signalName: "colorChanged"
    }

    function init() {
        testModel.color = "#ff0000"
        hueSpy.clear()
        colorSpy.clear()
        park()
    }

    function control(channel) {
        return createTemporaryObject(controlComponent, testCase, { colorChannel: channel })
    }

    function clickArrow(item, name) {
        const arrow = findByName(item, name)
        mouseClick(arrow, arrow.width / 2, arrow.height / 2)
    }

    function test_arrows_data() {
        return [
            { tag: "hue at 0, left", channel: ColorChannelControl.Channel.HsbHue, start: 0, arrow: "leftArrow", end: 0 },
            { tag: "hue at 359, right", channel: ColorChannelControl.Channel.HsbHue, start: 359, arrow: "rightArrow", end: 359 },
            { tag: "hue, right", channel: ColorChannelControl.Channel.HsbHue, start: 100, arrow: "rightArrow", end: 101 },
            { tag: "hue, left", channel: ColorChannelControl.Channel.HsbHue, start: 100, arrow: "leftArrow", end: 99 },
            { tag: "brightness at 255, right", channel: ColorChannelControl.Channel.Brightness, start: 255, arrow: "rightArrow", end: 255 },
            { tag: "brightness, left", channel: ColorChannelControl.Channel.Brightness, start: 255, arrow: "leftArrow", end: 254 },
        ]
    }

    // One click steps one and writes at once; at an end nothing is written.
    function test_arrows(data) {
        const item = control(data.channel)
        const property = data.channel === ColorChannelControl.Channel.HsbHue ? "hsbHue" : "brightness"
        testModel[property] = data.start
        const spy = propertySpy
        spy.signalName = property + "Changed"
        spy.clear()
        clickArrow(item, data.arrow)
        compare(testModel[property], data.end)
        compare(spy.count, data.end === data.start ? 0 : 1)
        verify(findByName(item, data.arrow).enabled)
        compare(findByName(item, "slider").value, data.end)
    }

    // A colour set from outside moves the slider; its echo writes nothing.
    function test_noWriteBack() {
        const item = control(ColorChannelControl.Channel.HsbHue)
        testModel.color = "#336699"
        compare(findByName(item, "slider").value, 210)
        compare(hueSpy.count, 1)
        compare(colorSpy.count, 1)
        compare(testModel.hexName, "#336699")
    }

    function test_channelsOutside_data() {
        return [{ tag: "6", channel: 6 }, { tag: "-1", channel: -1 }]
    }

    function test_channelsOutside(data) {
        const item = control(data.channel)
        const slider = findByName(item, "slider")
        compare(slider.to, 255)
        compare(findByName(item, "colorizedArea").item, null)
        slider.value = 10
        compare(testModel.color, Qt.color("#ff0000"))
        compare(testModel.hslHue + testModel.hsbHue + testModel.lightness, 128)
        clickArrow(item, "rightArrow")
        compare(testModel.hexName, "#FF0000")
    }

    function test_keepsItsSize() {
        const item = control(ColorChannelControl.Channel.Lightness)
        item.width = 400
        item.height = 40
        const slider = findByName(item, "slider")
        compare(Qt.rect(slider.x, slider.y, slider.width, slider.height), Qt.rect(0, 0, 324, 18))
    }

    function test_hueStripAtItsEnd() {
        const item = control(ColorChannelControl.Channel.HslHue)
        testModel.hslHue = 359
        const slider = findByName(item, "slider")
        compare(slider.handle.x, 298)
        comparePixels(item, "hue strip", [
            { at: [19, 9], color: Qt.color("#ff0000"), what: "left end" },
            { at: [18 + 0.2 * 288, 9], color: Qt.color("#ccff00"), what: "a fifth" },
            { at: [302, 9], color: Qt.color("#ff0000"), what: "right end, inside the handle" },
        ], 20)
    }

    function test_strips_data() {
        return [
            { tag: "lightness", channel: ColorChannelControl.Channel.Lightness,
              set: { hslHue: 240, hslSaturation: 255, lightness: 0 },
              points: [[21, "#000000"], [18 + 144, "#0000ff"], [18 + 287, "#ffffff"]] },
            { tag: "brightness", channel: ColorChannelControl.Channel.Brightness,
              set: { hsbHue: 120, hsbSaturation: 255, brightness: 0 },
              points: [[21, "#000000"], [18 + 287, "#00ff00"]] },
            { tag: "HSB saturation", channel: ColorChannelControl.Channel.HsbSaturation,
              set: { hsbHue: 120, brightness: 255, hsbSaturation: 0 },
              points: [[21, "#ffffff"], [18 + 287, "#00ff00"]] },
        ]
    }

    // Each strip follows the model's other channels; the handle sits at 0, its
    // inside open to the strip.
    function test_strips(data) {
        testModel.color = "#000000"
        const item = control(data.channel)
        for (const property in data.set)
            testModel[property] = data.set[property]
        comparePixels(item, "strip " + data.tag, data.points.map(
                          point => ({ at: [point[0], 9], color: Qt.color(point[1]), what: `x ${point[0]}` })), 14)
    }

    function test_tileRing_data() {
        return [
            { tag: "active", active: true, ring: Palettes.neutral00 },
            { tag: "inactive", active: false, ring: Palettes.neutral800 },
        ]
    }

    function test_tileRing(data) {
        const tile = createTemporaryObject(tileComponent, testCase, { isActive: data.active })
        comparePixels(testCase, "tile " + data.tag, [
            { at: [19, 44], color: data.ring, what: "ring" },
            { at: [20, 44], color: Palettes.neutral700, what: "inner border" },
            { at: [44, 44], color: Qt.color("#3366ff"), what: "colour" },
        ])
        const clicked = tileSpy
        clicked.target = tile
        clicked.signalName = "clicked"
        clicked.clear()
        mouseClick(testCase, 19, 44)
        compare(clicked.count, 0)
        mouseClick(tile, 24, 24)
        compare(clicked.count, 1)
        tileSpy.signalName = "applyColorRequested"
        tileSpy.clear()
        tile.applyColor("#00ff00")
        compare(tileSpy.count, 1)
        compare(tileSpy.signalArguments[0][0], Qt.color("#00ff00"))
        compare(tile.color, Qt.color("#3366ff"))
    }
}
