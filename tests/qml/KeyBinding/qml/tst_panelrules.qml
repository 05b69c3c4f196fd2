import QtQuick
import QtTest
import Nv.KeyBinding 1.0
import Nv.QmlUtils 1.0
import "KeyLookup.js" as Lookup

// The panel's own rules over the real models: the switch writes the
// negation, controlsEnabled reaches every control, the reset asks first.
TestCase {
    id: testCase

    name: "PanelRules"
    when: windowShown
    visible: true
    width: 380
    height: 840

    Component {
        id: panelComponent

        KeyBindingPanel {
            model: bench.keyBindingModel
            macroModel: bench.macroListModel
            numpadModel: null
            controlsEnabled: true
        }
    }

    property KeyBindingPanel panel: null

    function init() {
        bench.close()
        verify(bench.open("Kestrel"))
        failOnWarning(/.?/)
        panel = createTemporaryObject(panelComponent, testCase)
        bench.keyBindingModel.enabled = true
        tryVerify(() => Lookup.byName(panel, "commonLayerTab") !== null)
    }

    function cleanupTestCase() {
        bench.close()
    }

    function sub() {
        return bench.keyBindingModel.bindingModel
    }

    function laidOut(name) {
        let found = null
        tryVerify(() => (found = Lookup.byName(panel, name)) !== null && found.width > 0, 5000, name)
        // A tab bar places its buttons at the next polish.
        waitForRendering(panel)
        return found
    }

    function test_switchWritesTheNegation() {
        const header = Lookup.byName(panel, "header")
        header.toggled()
        compare(bench.keyBindingModel.enabled, false)
        tryVerify(() => Lookup.byName(panel, "keybindingDisabled") !== null)
        verify(Lookup.byName(panel, "modeSelector") === null)
        header.toggled()
        compare(bench.keyBindingModel.enabled, true)
        tryVerify(() => Lookup.byName(panel, "commonLayerTab") !== null)
    }

    function test_controlsEnabled() {
        sub().selectedKey = bench.key("Key_A")
        panel.controlsEnabled = false
        for (const name of ["header", "modeSelector", "functionSelector", "resetLayerButton", "keySelector"])
            verify(!Lookup.byName(panel, name).enabled, name)
        panel.controlsEnabled = true
        verify(Lookup.byName(panel, "functionSelector").enabled)
    }

    function test_modesFollowTheModel() {
        const fnButton = laidOut("modeButton" + KeyBindingMode.FnLayer)
        mouseClick(fnButton)
        compare(bench.keyBindingModel.mode, KeyBindingMode.FnLayer)
        tryVerify(() => Lookup.byName(panel, "fnLayerTab") !== null)
        verify(fnButton.checked)
        compare(Lookup.byName(panel, "placeholder").icon, "empty-fn-key-selection.svg")
        bench.keyBindingModel.mode = KeyBindingMode.Macros
        tryVerify(() => Lookup.byName(panel, "MacrosTab") !== null)
        bench.keyBindingModel.mode = KeyBindingMode.Remap
        tryVerify(() => Lookup.byName(panel, "commonLayerTab") !== null)
        verify(laidOut("modeButton" + KeyBindingMode.Remap).checked)
    }

    function test_reset_data() {
        return [
            { tag: "confirmed", button: "confirmButton", reset: true },
            { tag: "cancelled", button: "rejectButton", reset: false },
        ]
    }

    function test_reset(data) {
        sub().selectedKey = bench.key("Key_A")
        sub().selectedFunction = BindingFunction.Disable
        mouseClick(laidOut("resetLayerButton"))
        const dialog = Lookup.byName(panel, "resetBindingsConfirmation")
        tryCompare(dialog, "opened", true)
        let button = null
        tryVerify(() => (button = Lookup.byName(dialog.contentItem, data.button)) !== null && button.width > 0)
        mouseClick(button)
        tryCompare(dialog, "visible", false)
        compare(sub().selectedFunction, data.reset ? BindingFunction.Default : BindingFunction.Disable)
    }

    // A device whose bindings have no Fn layer offers no Fn Layer tab.
    function test_noFnLayer() {
        // The Kestrel's panel goes before its model does.
        panel.destroy()
        tryVerify(() => panel === null)
        bench.close()
        verify(bench.open("Falcon"))
        panel = createTemporaryObject(panelComponent, testCase)
        bench.keyBindingModel.enabled = true
        tryVerify(() => Lookup.byName(panel, "commonLayerTab") !== null)
        waitForRendering(panel)
        verify(Lookup.byName(panel, "modeButton" + KeyBindingMode.Remap) !== null)
        verify(Lookup.byName(panel, "modeButton" + KeyBindingMode.FnLayer) === null)
        ignoreWarning(/Mode is not supported/)
        bench.keyBindingModel.mode = KeyBindingMode.FnLayer
        compare(bench.keyBindingModel.mode, KeyBindingMode.Remap)
        verify(Lookup.byName(panel, "fnLayerTab") === null)
    }

    // The named control that holds the focus, or what holds it.
    function focusedName() {
        for (let at = testCase.Window.window.activeFocusItem; at; at = at.parent) {
            if (at === panel)
                break
            if (at.objectName)
                return at.objectName
        }
        return String(testCase.Window.window.activeFocusItem)
    }

    function tabTo(name) {
        for (let step = 0; step < 10 && focusedName() !== name; ++step)
            keyClick(Qt.Key_Tab)
        compare(focusedName(), name)
    }

    // Tab goes round every control of the panel, in reading order.
    function test_tabReachesEveryControl() {
        sub().selectedKey = bench.key("Key_A")
        sub().selectedFunction = BindingFunction.Disable
        waitForRendering(panel)
        panel.forceActiveFocus()
        const expected = ["switchLoader", "modeButton0", "modeButton1", "modeButton2", "resetButton",
                          "functionSelector", "resetLayerButton"]
        const chain = []
        for (let step = 0; step < 2 * expected.length; ++step) {
            keyClick(Qt.Key_Tab)
            chain.push(focusedName())
        }
        compare(chain, expected.concat(expected))
    }

    // Space presses what the chain reaches; in the open function list
    // Enter picks the highlighted row.
    function test_spaceAndEnterAct() {
        sub().selectedKey = bench.key("Key_A")
        sub().selectedFunction = BindingFunction.Disable
        waitForRendering(panel)
        panel.forceActiveFocus()

        tabTo("modeButton" + KeyBindingMode.FnLayer)
        keyClick(Qt.Key_Space)
        compare(bench.keyBindingModel.mode, KeyBindingMode.FnLayer)
        tryVerify(() => Lookup.byName(panel, "fnLayerTab") !== null)
        bench.keyBindingModel.mode = KeyBindingMode.Remap
        tryVerify(() => Lookup.byName(panel, "commonLayerTab") !== null)
        sub().selectedKey = bench.key("Key_A")
        waitForRendering(panel)

        // The selector's list opens; Up and Enter pick the function above.
        const selector = Lookup.byName(panel, "functionSelector")
        tabTo("functionSelector")
        keyClick(Qt.Key_Space)
        tryCompare(selector.popup, "opened", true)
        const before = selector.currentIndex
        // Disable is the list's last row.
        keyClick(Qt.Key_Up)
        keyClick(Qt.Key_Return)
        tryCompare(selector.popup, "visible", false)
        verify(selector.currentIndex !== before)
        compare(sub().selectedFunction, selector.currentValue)

        tabTo("resetLayerButton")
        keyClick(Qt.Key_Space)
        const dialog = Lookup.byName(panel, "resetBindingsConfirmation")
        tryCompare(dialog, "opened", true)
        keyClick(Qt.Key_Escape)
        tryCompare(dialog, "visible", false)

        // The key row's cross clears the key's binding.
        sub().selectedFunction = BindingFunction.Disable
        waitForRendering(panel)
        tabTo("resetButton")
        keyClick(Qt.Key_Space)
        tryCompare(sub(), "selectedFunction", BindingFunction.Default)

        tabTo("switchLoader")
        keyClick(Qt.Key_Space)
        tryCompare(bench.keyBindingModel, "enabled", false)
    }
}
