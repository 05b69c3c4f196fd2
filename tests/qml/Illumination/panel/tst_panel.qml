import QtQuick
import QtQuick.Controls
import QtTest
import Nv.Illumination 1.0
import Nv.Style 1.0

// The panel over fake models: the tabs follow the model's mode, the switch
// and the placeholders, the custom page's parts, and the keyboard chain.
IlluminationCase {
    id: testCase

    name: "Panel"

    Component {
        id: rootComponent

        FakeIlluminationModel {}
    }

    Component {
        id: effectComponent

        FakeEffectModel {
            effect: LightingEffect.ColorWave
            colorMode: LightingColorMode.SingleColor
            availableColorModes: [LightingColorMode.SingleColor]
            availableDirections: [LightingDirection.Left, LightingDirection.Right]
        }
    }

    Component {
        id: customComponent

        FakeCustomModel {}
    }

    Component {
        id: panelComponent

        IlluminationPanel {
            height: 880
        }
    }

    function make(properties) {
        const model = rootComponent.createObject(testCase, properties || {})
        model.generalModel = effectComponent.createObject(testCase)
        model.customModel = customComponent.createObject(testCase)
        model.customModel.layersModel = bench.makeLayersModel(model.customModel)
        const panel = createTemporaryObject(panelComponent, testCase, { model: model })
        settleLayout(panel)
        return { model: model, panel: panel }
    }

    function tabBar(panel) {
        return findByName(panel, "modeTabBar")
    }

    function page(panel) {
        return findByName(panel, "pageLoader").item
    }

    function test_tabs_data() {
        return [
            { tag: "two modes", modes: [LightingMode.General, LightingMode.Custom], names: ["General", "Custom"] },
            { tag: "three modes", modes: [LightingMode.General, LightingMode.Custom, LightingMode.DynamicLighting],
              names: ["General", "Custom", "Dynamic lighting"] },
        ]
    }

    function test_tabs(data) {
        const fx = make({ supportedModes: data.modes })
        const bar = tabBar(fx.panel)
        const names = []
        for (let i = 0; i < bar.count; ++i)
            names.push(bar.itemAt(i).text)
        compare(names, data.names)
        compare(bar.currentIndex, 0)
        compare(page(fx.panel).objectName, "generalTab")
        expectNoWarnings(data.tag)
    }

    // The tab follows the model; a mode with no tab leaves none current and
    // no page; a click writes the tab's mode.
    function test_modeAndTab() {
        const fx = make({ mode: LightingMode.DynamicLighting })
        const bar = tabBar(fx.panel)
        compare(bar.currentIndex, -1)
        compare(page(fx.panel), null)
        mouseClick(bar.itemAt(1))
        compare(fx.model.mode, LightingMode.Custom)
        compare(bar.currentIndex, 1)
        compare(page(fx.panel).objectName, "customTab")
        fx.model.mode = LightingMode.General
        compare(bar.currentIndex, 0, "a mode changed elsewhere moves the tab")
        compare(page(fx.panel).objectName, "generalTab")
        mouseClick(bar.itemAt(0))
        compare(fx.model.mode, LightingMode.General)
        compare(bar.currentIndex, 0)
    }

    function test_switchAndPlaceholder() {
        const fx = make()
        const header = findByName(fx.panel, "panelHeader")
        const toggle = findByName(header, "switchLoader").item
        verify(toggle.checked)
        mouseClick(toggle)
        compare(fx.model.enabled, false)
        verify(findByName(fx.panel, "lightingDisabledPlaceholder"))
        verify(!tabBar(fx.panel))
        verify(!toggle.checked)
        fx.model.mode = LightingMode.Custom
        fx.model.enabled = true
        compare(tabBar(fx.panel).currentIndex, 1, "the tab bar comes back on the model's mode")
    }

    function test_customPage() {
        const fx = make({ mode: LightingMode.Custom })
        const custom = page(fx.panel)
        const placeholder = findByName(custom, "emptyLayersPlaceholder")
        verify(placeholder.visible)
        verify(!findByName(custom, "layerEditorLoader").active)
        const add = findByName(custom, "addButton")
        mouseClick(add)
        compare(fx.model.customModel.layersModel.calls, ["addLayer()"], "the add button under the placeholder works")
        tryVerify(() => !placeholder.visible, 5000, "the placeholder goes with the first layer")
        verify(!findByName(custom, "layerEditorLoader").active, "layers but no current one: no editor")
        fx.model.customModel.currentLayerModel = effectComponent.createObject(testCase)
        const editor = findByName(custom, "layerEditorLoader").item
        verify(editor)
        compare(editor.effectsHint, "The effect selection becomes available when at least 1 LED is selected.")
    }

    function test_dynamicPage() {
        const modes = [LightingMode.General, LightingMode.Custom, LightingMode.DynamicLighting]
        const fx = make({ supportedModes: modes, mode: LightingMode.DynamicLighting })
        const dynamic = page(fx.panel)
        compare(dynamic.objectName, "dynamicTab")
        const text = findByName(dynamic, "explanationText")
        verify(text.text.startsWith("Microsoft Dynamic Lighting provides Windows users"))
        verify(text.text.endsWith("\n\nDynamic Lighting can be adjusted in the Windows Settings, linked below"))
        verify(text.width <= fx.panel.width)
        mouseClick(findByName(dynamic, "goToSettingsButton"))
        compare(fx.model.mode, LightingMode.DynamicLighting)
        compare(fx.model.enabled, true)
        compare(page(fx.panel), dynamic)
        expectNoWarnings("dynamic page")
    }

    function focusName(item) {
        if (!item)
            return "none"
        if (item.objectName.length > 0)
            return item.objectName
        if (item instanceof Switch)
            return "switch"
        if (item instanceof Slider)
            return "slider"
        return String(item)
    }

    // Tab reaches every control; Space at each stop does what a click does.
    function test_keyboardChain() {
        const fx = make()
        const toggle = findByName(findByName(fx.panel, "panelHeader"), "switchLoader").item
        toggle.forceActiveFocus()
        const stops = [focusName(testCase.Window.activeFocusItem)]
        for (let i = 0; i < 30; ++i) {
            keyClick(Qt.Key_Tab)
            const name = focusName(testCase.Window.activeFocusItem)
            if (name === stops[0])
                break
            stops.push(name)
        }
        const expected = ["switch", "modeTab_0", "modeTab_1", "effect_1", "effect_2", "effect_3", "effect_4",
                          "effect_5", "effect_6", "singleTile", "direction_1", "direction_4", "slider", "slider"]
        for (const name of expected)
            verify(stops.indexOf(name) !== -1, name + " in " + stops.join(", "))
        verify(stops.indexOf("switch") < stops.indexOf("modeTab_0"))
        verify(stops.indexOf("modeTab_1") < stops.indexOf("effect_1"))
        verify(stops.indexOf("effect_6") < stops.indexOf("direction_1"))
        verify(stops.lastIndexOf("slider") > stops.indexOf("direction_4"))

        const general = fx.model.generalModel
        general.watch()
        findByName(fx.panel, "effect_" + LightingEffect.Tornado).forceActiveFocus()
        keyClick(Qt.Key_Space)
        findByName(fx.panel, "direction_" + LightingDirection.Right).forceActiveFocus()
        keyClick(Qt.Key_Space)
        findByName(fx.panel, "direction_" + LightingDirection.Left).forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(general.writes, [["effect", LightingEffect.Tornado], ["direction", LightingDirection.Right],
                                 ["direction", LightingDirection.Left]])
        const sliders = []
        findChild(fx.panel, child => { if (child instanceof Slider) sliders.push(child); return false })
        sliders[sliders.length - 1].forceActiveFocus()
        keyClick(Qt.Key_Left)
        compare(general.writesOf("speed"), [40], "one arrow step, one write")
        findByName(fx.panel, "modeTab_1").forceActiveFocus()
        keyClick(Qt.Key_Space)
        compare(fx.model.mode, LightingMode.Custom)
        findByName(findByName(fx.panel, "panelHeader"), "switchLoader").item.forceActiveFocus()
        keyClick(Qt.Key_Space)
        compare(fx.model.enabled, false)
    }
}
