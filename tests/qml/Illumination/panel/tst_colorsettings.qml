import QtQuick
import QtTest
import Nv.ColorEditors 1.0
import Nv.Illumination 1.0
import Nv.Style 1.0

// The colour section over a fake effect model: modes, tiles, picker and
// presets, and that a colour reaches the model only in its own mode.
IlluminationCase {
    id: testCase

    name: "ColorSettings"

    Component {
        id: fakeComponent

        FakeEffectModel {
            effect: LightingEffect.ColorWave
            availableColorModes: [LightingColorMode.SingleColor, LightingColorMode.DualColor, LightingColorMode.Gradient]
            colorMode: LightingColorMode.SingleColor
        }
    }

    Component {
        id: controlComponent

        ColorSettingsControl {
            x: 20
            y: 20
            width: 348
        }
    }

    function make(properties) {
        const fake = fakeComponent.createObject(testCase, properties || {})
        fake.gradient = bench.gradient([["#ff0000", 0], ["#00ff00", 0.5], ["#0000ff", 1]])
        const control = createTemporaryObject(controlComponent, testCase, { model: fake })
        settleLayout(control)
        return { fake: fake, control: control }
    }

    function picker(control) {
        return findByName(control, "pickerLoader").item
    }

    function test_singleModeHidesTabs() {
        const fx = make({ availableColorModes: [LightingColorMode.SingleColor] })
        verify(!findByName(fx.control, "modeSection").visible)
        verify(findByName(fx.control, "singleTile"))
        verify(findByName(fx.control, "singleColorPresetsView"))
        fx.fake.availableColorModes = [LightingColorMode.SingleColor, LightingColorMode.Gradient]
        verify(findByName(fx.control, "modeSection").visible)
        expectNoWarnings("one mode")
    }

    // A click on the active tile opens the picker; a mode tab closes it and
    // the new mode's first tile becomes the active one.
    function test_modeSwitchClosesPicker() {
        const fx = make()
        const tile = findByName(fx.control, "singleTile")
        verify(tile.isActive)
        mouseClick(tile)
        tryVerify(() => picker(fx.control) && picker(fx.control).opened, 5000, "the picker opens")
        mouseClick(findByName(fx.control, "colorMode_" + LightingColorMode.DualColor))
        compare(fx.fake.colorMode, LightingColorMode.DualColor)
        tryVerify(() => !findByName(fx.control, "pickerLoader").active, 5000, "the picker goes")
        const left = findByName(fx.control, "leftTile")
        const right = findByName(fx.control, "rightTile")
        verify(left.isActive)
        mouseClick(right)
        verify(right.isActive)
        verify(!findByName(fx.control, "pickerLoader").active)
        mouseClick(right)
        tryVerify(() => picker(fx.control) && picker(fx.control).opened, 5000, "the picker opens beside the right tile")
        compare(picker(fx.control).parent, right)
        picker(fx.control).color = "#123456"
        compare(String(fx.fake.dualColor2), "#123456")
        compare(String(fx.fake.dualColor1), "#00ff00")
    }

    // In the gradient mode "Change" shows the handles and the inline presets
    // but opens the picker only once a stop is chosen; closing the picker
    // keeps the handles.
    function test_gradientChangeWaitsForAStop() {
        const fx = make({ colorMode: LightingColorMode.Gradient })
        const change = findByName(fx.control, "changeButton")
        verify(change.visible)
        mouseClick(change)
        const editor = findByName(fx.control, "gradientEditor")
        verify(editor.handlesVisible)
        verify(findByName(fx.control, "inlinePresetsView").visible)
        verify(!findByName(fx.control, "pickerLoader").active, "no stop, no picker")
        editor.selectHandle(1)
        tryVerify(() => picker(fx.control) && picker(fx.control).opened, 5000, "the picker opens beside the stop")
        fx.fake.watch()
        picker(fx.control).color = "#abcdef"
        const written = fx.fake.writesOf("gradient")
        verify(written.length >= 1)
        compare(String(written[written.length - 1][1].color), "#abcdef")
        picker(fx.control).close()
        tryVerify(() => !picker(fx.control) || !picker(fx.control).opened, 5000)
        verify(editor.handlesVisible, "closing the picker keeps the handles")
        mouseClick(findByName(fx.control, "closeEditingButton"))
        verify(!editor.handlesVisible)
        expectNoWarnings("gradient change")
    }

    // A preset goes to the active tile; a later edit of that colour clears
    // the selection, and so does another tile.
    function test_singlePresetClearedByLaterEdit() {
        const fx = make()
        const presets = findByName(fx.control, "singleColorPresetsView")
        presets.activePresetIndex = 2
        const presetColor = presets.getActiveColors()
        verify(Qt.colorEqual(fx.fake.singleColor, presetColor))
        compare(presets.activePresetIndex, 2, "its own colour keeps the selection")
        findByName(fx.control, "singleTile").applyColor("#010203")
        compare(presets.activePresetIndex, -1)
        mouseClick(findByName(fx.control, "colorMode_" + LightingColorMode.DualColor))
        const dualPresets = findByName(fx.control, "singleColorPresetsView")
        dualPresets.activePresetIndex = 1
        mouseClick(findByName(fx.control, "rightTile"))
        compare(dualPresets.activePresetIndex, -1, "another tile clears it")
    }

    function test_gradientPresetClearedByEditAndEffect() {
        const fx = make({ colorMode: LightingColorMode.Gradient })
        const presets = findByName(fx.control, "gradientPresetsView")
        fx.fake.watch()
        presets.activePresetIndex = 1
        compare(fx.fake.writesOf("gradient").length, 1, "the preset's gradient is written once")
        compare(presets.activePresetIndex, 1)
        presets.activePresetIndex = -1
        compare(fx.fake.writesOf("gradient").length, 1, "clearing writes nothing")
        presets.activePresetIndex = 1
        fx.fake.gradient = bench.gradient([["#ffffff", 0], ["#000000", 1]])
        compare(presets.activePresetIndex, -1, "another gradient clears it")
        presets.activePresetIndex = 2
        fx.fake.effect = LightingEffect.Tornado
        compare(presets.activePresetIndex, -1, "another effect clears it")
    }

    // The mode changes elsewhere (an undo, another profile) while the old
    // mode's editors still hold on: their late writes are dropped, never
    // written into the new mode.
    function test_lateWritesOfTheOldModeAreDropped() {
        const fx = make({ colorMode: LightingColorMode.Gradient })
        mouseClick(findByName(fx.control, "changeButton"))
        const editor = findByName(fx.control, "gradientEditor")
        editor.selectHandle(0)
        tryVerify(() => picker(fx.control) && picker(fx.control).opened, 5000)
        const presets = findByName(fx.control, "gradientPresetsView")
        const handle = editor.activeHandle
        fx.fake.watch()
        fx.fake.colorMode = LightingColorMode.SingleColor
        fx.fake.gradient = bench.gradient([["#111111", 0], ["#222222", 1]])
        if (handle)
            handle.applyColor("#333333")
        if (presets)
            presets.activePresetIndex = 0
        compare(fx.fake.writesOf("gradient").length, 1, "only the outside write")
        compare(fx.fake.writesOf("singleColor").length, 0)
        tryVerify(() => !findByName(fx.control, "pickerLoader").active, 5000, "the picker goes")

        const tile = findByName(fx.control, "singleTile")
        fx.fake.watch()
        fx.fake.colorMode = LightingColorMode.DualColor
        if (tile)
            tile.applyColor("#444444")
        compare(fx.fake.writesOf("singleColor").length, 0)
        compare(fx.fake.writesOf("dualColor1").length, 0)
        compare(bench.countMessages("TypeError"), 0)
    }

    function test_addPresetNeedsActiveTile() {
        const fx = make({ colorMode: LightingColorMode.DualColor })
        const presets = findByName(fx.control, "singleColorPresetsView")
        const before = SingleColorPresetsListModel.rowCount()
        presets.addClicked()
        compare(SingleColorPresetsListModel.rowCount(), before + 1, "the left tile is active after the load")
        SingleColorPresetsListModel.removePreset(before)
    }
}
