import QtQuick
import QtQuick.Controls
import QtTest
import Nv.ColorEditors 1.0
import Nv.Illumination 1.0

// The panel over the real models on an emulated Kestrel: each edit made in
// the panel reaches the keyboard, as a fresh lightings adapter reads it
// back; an unplug in the middle of an edit writes nothing and asserts
// nothing.
IlluminationCase {
    id: testCase

    name: "Kestrel"

    Component {
        id: panelComponent

        IlluminationPanel {
            height: 900
        }
    }

    property var kestrel: null

    function openPanel() {
        kestrel = bench.makeKestrelBench(testCase)
        verify(kestrel.plugIn(), "the Kestrel is plugged in and bound")
        const panel = createTemporaryObject(panelComponent, testCase, { model: kestrel.model })
        settleLayout(panel)
        return panel
    }

    function cleanup() {
        if (kestrel) {
            kestrel.unplug()
            kestrel.destroy()
            kestrel = null
        }
    }

    // Waits until the keyboard holds what `check` wants.
    function reaches(check, what) {
        let last = null
        let shown = ""
        tryVerify(() => {
            last = kestrel.readBack()
            const text = JSON.stringify(last)
            if (text !== shown) {
                shown = text
                console.log(what, text)
            }
            return last.mode !== undefined && check(last)
        }, 15000, what)
        return last
    }

    function pickerOf(panel) {
        const loader = findByName(panel, "pickerLoader")
        return loader ? loader.item : null
    }

    function slider(control) {
        return findByName(control, "slider")
    }

    function test_generalEdits() {
        const panel = openPanel()
        reaches(device => device.mode === "General", "general at connection")

        mouseClick(findByName(panel, "effect_" + LightingEffect.ColorWave))
        reaches(device => device.general.effect === "ColorWave", "the effect")
        settleLayout(panel)

        mouseClick(findByName(panel, "singleTile"))
        tryVerify(() => pickerOf(panel) && pickerOf(panel).opened, 5000, "the picker")
        pickerOf(panel).color = "#123456"
        reaches(device => device.general.colors[0] === "#123456", "the picker's colour")
        pickerOf(panel).close()
        tryVerify(() => !findByName(panel, "pickerLoader").active, 5000)

        const presets = findByName(panel, "singleColorPresetsView")
        presets.activePresetIndex = 3
        const preset = String(presets.getActiveColors())
        reaches(device => device.general.colors[0] === preset, "a preset")

        mouseClick(findByName(panel, "direction_" + LightingDirection.Left))
        reaches(device => device.general.direction === "Left", "the direction")

        slider(findByName(panel, "brightnessControl")).forceActiveFocus()
        keyClick(Qt.Key_Left)
        reaches(device => device.general.brightness === 90, "the brightness, one step down")
        slider(findByName(panel, "speedControl")).forceActiveFocus()
        keyClick(Qt.Key_Right)
        reaches(device => device.general.speed === 60, "the speed, one step up")
        expectNoWarnings("general edits")
    }

    function rowOf(panel, index) {
        return findByName(panel, "layersList").itemAtIndex(index)
    }

    function addKeyedLayer(panel, keys, effect) {
        mouseClick(findByName(panel, "addButton"))
        tryVerify(() => findByName(panel, "layerEditorLoader").item !== null, 5000, "the new layer's editor")
        kestrel.assignKeys(keys)
        settleLayout(panel)
        const tile = findByName(findByName(panel, "layerEditorLoader").item, "effect_" + effect)
        tryVerify(() => tile.enabled, 5000, "effects open once keys are assigned")
        mouseClick(tile)
    }

    function test_customLayers() {
        const panel = openPanel()
        mouseClick(findByName(panel, "modeTab_" + LightingMode.Custom))
        reaches(device => device.mode === "Custom", "the custom mode")

        addKeyedLayer(panel, ["Key_Q", "Key_A"], LightingEffect.Static)
        reaches(device => device.layers.length === 1 && device.layers[0].effect === "Static", "the first layer")
        addKeyedLayer(panel, ["Key_W"], LightingEffect.ColorWave)
        // A new layer goes on top.
        reaches(device => device.layers.length === 2 && device.layers[0].effect === "ColorWave", "the second layer")

        // The current row is found by the id's value (the rows' clicks, as
        // their drag area reports them).
        rowOf(panel, 1).clicked()
        tryVerify(() => rowOf(panel, 1).isActive && !rowOf(panel, 0).isActive, 5000, "the clicked row is current")
        rowOf(panel, 0).clicked()
        tryVerify(() => rowOf(panel, 0).isActive && !rowOf(panel, 1).isActive, 5000, "and the other one")

        // Renamed through its row's editor.
        const first = rowOf(panel, 0)
        first.renameApplied("Glow")
        reaches(device => device.layers[0].name === "Glow", "the name")

        // The first row dropped below the second.
        rowOf(panel, 0).dropped(0, 2)
        reaches(device => device.layers.length === 2 && device.layers[0].effect === "Static"
                && device.layers[1].name === "Glow", "the move")

        mouseClick(findByName(panel, "removeAllButton"))
        reaches(device => device.layers.length === 0, "all removed")
        mouseClick(findByName(panel, "undoButton"))
        reaches(device => device.layers.length === 2 && device.layers[1].name === "Glow", "brought back by undo")
        // The adapter's live picture may meet the mode switch; the panel itself warns of nothing.
        const warnings = bench.warnings().filter(message => message.indexOf(".qml") !== -1)
        verify(warnings.length === 0, warnings.join(" | "))
    }

    // The keyboard goes while the picker is open and the speed slider is
    // held: the release and the picker write nothing, the models only warn.
    function test_unplugMidEdit() {
        const panel = openPanel()
        mouseClick(findByName(panel, "effect_" + LightingEffect.ColorWave))
        reaches(device => device.general.effect === "ColorWave", "the effect")
        settleLayout(panel)
        mouseClick(findByName(panel, "singleTile"))
        tryVerify(() => pickerOf(panel) && pickerOf(panel).opened, 5000, "the picker")
        const picker = pickerOf(panel)
        const speed = slider(findByName(panel, "speedControl"))
        mousePress(speed, speed.width / 2, speed.height / 2)
        mouseMove(speed, speed.width * 0.8, speed.height / 2)

        kestrel.unplug()
        if (picker)
            picker.color = "#654321"
        mouseRelease(testCase, 1, 1)
        tryVerify(() => findByName(panel, "lightingDisabledPlaceholder") !== null, 5000,
                  "the panel shows the lighting off without its device")
        const warnings = bench.warnings()
        verify(warnings.every(message => message.indexOf("ignored") !== -1 || message.indexOf("No general") !== -1),
               warnings.join(" | "))
    }
}
