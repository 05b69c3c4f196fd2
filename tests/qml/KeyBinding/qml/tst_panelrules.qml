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
        failOnWarning(/\.qml:\d+/)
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

    // The placeholder's illustration and text lie within the tab: its text
    // would be as wide as its lines end to end.
    function test_placeholderWithinTheTab() {
        const placeholder = Lookup.byName(panel, "placeholder")
        const contents = placeholder.children[0]
        tryVerify(() => contents.item !== null && contents.width > 0)
        waitForRendering(panel)
        verify(contents.x >= 0, contents.x)
        verify(contents.x + contents.width <= placeholder.width, contents.x + contents.width)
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

    // Enter, of the main keys or the keypad, acts as Space on every kind of
    // control of the panel.
    function test_enterActs_data() {
        const rows = [
            { tag: "mode tab", stop: "modeButton" + KeyBindingMode.FnLayer,
              done: () => bench.keyBindingModel.mode === KeyBindingMode.FnLayer },
            { tag: "function chooser", stop: "functionSelector",
              done: () => Lookup.byName(panel, "functionSelector").popup.opened },
            { tag: "reset row", stop: "resetLayerButton",
              done: () => Lookup.byName(panel, "resetBindingsConfirmation").opened },
            { tag: "key row's cross", stop: "resetButton", done: () => sub().selectedFunction === BindingFunction.Default },
            { tag: "switch", stop: "switchLoader", done: () => !bench.keyBindingModel.enabled },
        ]
        const table = []
        for (const row of rows) {
            table.push(Object.assign({}, row, { tag: row.tag + ", Return", key: Qt.Key_Return }))
            table.push(Object.assign({}, row, { tag: row.tag + ", Enter", key: Qt.Key_Enter }))
        }
        return table
    }

    function test_enterActs(data) {
        sub().selectedKey = bench.key("Key_A")
        sub().selectedFunction = BindingFunction.Disable
        waitForRendering(panel)
        panel.forceActiveFocus()
        tabTo(data.stop)
        keyClick(data.key)
        tryVerify(data.done, 5000)
        keyClick(Qt.Key_Escape)
    }

    function repeated(name, count) {
        return Array(count).fill(name)
    }

    function tiles(view, name) {
        return repeated(name, Lookup.byName(view, name).model.rowCount())
    }

    // Every control of each function view is on the Tab chain, in reading
    // order between the function chooser and the reset row; Enter on one of
    // them does what a click does.
    function test_viewsByKeyboard_data() {
        return [
            { tag: "media", code: BindingFunction.Media, stops: v => tiles(v, "actions"), press: 2,
              done: v => v.model.actionsModel.currentIndex === 2 },
            { tag: "audio output", code: BindingFunction.Media, prepare: v => clickTile(v, "Select Audio Output Device"),
              stops: v => tiles(v, "actions").concat(["audioOutputBox"]), press: "audioOutputBox",
              done: v => Lookup.byName(v, "audioOutputBox").popup.opened },
            { tag: "mouse", code: BindingFunction.Mouse, prepare: v => clickTile(v, "Right Button"),
              stops: v => tiles(v, "actions").concat(["option0", "option1", "option2", "option3"]), press: "option1",
              done: v => v.model.buttonParamsModel.currentIndex === 1 },
            { tag: "auto-fire", code: BindingFunction.Mouse,
              prepare: v => { clickTile(v, "Right Button"); mouseClick(laidOut("option3")) },
              // The rate's field, inside autoFireRateInput.
              stops: v => tiles(v, "actions").concat(["option0", "option1", "option2", "option3", "control"]) },
            { tag: "standard keys", code: BindingFunction.StandardKeys, stops: () => ["tab0", "tab1", "tab2", "innerComboBox"],
              press: "tab2", done: v => v.model.keyType === StandardKeyType.FKeys },
            { tag: "modifiers", code: BindingFunction.StandardKeys,
              prepare: v => Lookup.byName(v, "keysBox").activated(10),
              stops: () => ["tab0", "tab1", "tab2", "innerComboBox"].concat(
                         ["L Shift", "R Shift", "L Ctrl", "R Ctrl", "L Alt", "R Alt", "L Win", "R Win"]
                         .map(name => "modifier_" + name)).sort(),
              sorted: true, press: "modifier_L Ctrl", done: v => Lookup.byName(v, "modifier_L Ctrl").checked },
            { tag: "F-Keys", code: BindingFunction.StandardKeys, prepare: v => v.model.keyType = StandardKeyType.FKeys,
              stops: () => ["tab0", "tab1", "tab2"].concat(Array.from({ length: 24 }, (_, i) => "fKey_F" + (i + 1))),
              press: "fKey_F13", done: v => Lookup.byName(v, "fKey_F13").checked },
            { tag: "symbols", code: BindingFunction.StandardKeys, prepare: v => v.model.keyType = StandardKeyType.Special,
              stops: () => ["tab0", "tab1", "tab2", "innerComboBox"], press: "innerComboBox",
              done: v => Lookup.byName(v, "innerComboBox").popup.opened },
            { tag: "file", code: BindingFunction.OpenFile, stops: () => ["openFileRoot"], press: "openFileRoot",
              done: v => Lookup.byName(v, "fileDialog").visible },
            { tag: "folder", code: BindingFunction.OpenFolder, stops: () => ["openFolderRoot"], press: "openFolderRoot",
              done: v => Lookup.byName(v, "folderDialog").visible },
            { tag: "address", code: BindingFunction.OpenBrowser, stops: () => ["openBrowserInput"] },
            { tag: "shortcut", code: BindingFunction.WindowsShortcuts, stops: v => tiles(v, "actions"), press: 0,
              done: v => v.model.actionsModel.currentIndex === 0 },
            { tag: "profile", code: BindingFunction.Profile, prepare: v => clickTile(v, "Select Profile"),
              stops: v => tiles(v, "actions").concat(["profileBox"]), press: "profileBox",
              done: v => Lookup.byName(v, "profileBox").popup.opened },
            { tag: "effect", code: BindingFunction.Backlight, prepare: v => clickTile(v, "Select Effect"),
              stops: v => tiles(v, "actions").concat(tiles(v, "effects")), press: "effects",
              done: v => v.model.effectsModel.currentIndex === 0 },
            { tag: "macro", code: BindingFunction.Macros, macro: true, stops: () => ["macroBox"], press: "macroBox",
              done: v => Lookup.byName(v, "macroBox").popup.opened },
        ]
    }

    function clickTile(view, name) {
        let found = null
        tryVerify(() => (found = Lookup.tile(view, name)) !== null && found.width > 0, 5000, "tile " + name)
        mouseClick(found)
    }

    function test_viewsByKeyboard(data) {
        if (data.macro)
            verify(bench.createMacro("Kestrel"))
        sub().selectedKey = bench.key("Key_C")
        const selector = laidOut("functionSelector")
        const row = ModelUtils.getIndexByValue(sub().functionsModel, "codeRole", data.code)
        verify(row >= 0)
        selector.currentIndex = row
        selector.activated(row)
        const loader = Lookup.byName(panel, "functionViewLoader")
        tryVerify(() => loader.item !== null && loader.item.implicitHeight > 0)
        const view = loader.item
        if (data.prepare)
            data.prepare(view)
        waitForRendering(panel)
        selector.forceActiveFocus()

        // Once round, from the chooser back to it.
        const chain = []
        for (let step = 0; step < 80; ++step) {
            keyClick(Qt.Key_Tab)
            if (focusedName() === "functionSelector")
                break
            chain.push(focusedName())
        }
        const panelStops = ["resetLayerButton", "switchLoader", "modeButton0", "modeButton1", "modeButton2",
                            "resetButton"]
        const inView = chain.slice(0, chain.length - panelStops.length)
        compare(chain.slice(inView.length), panelStops)
        compare(data.sorted ? inView.slice().sort() : inView, data.stops(view))

        if (data.press === undefined)
            return
        const at = typeof data.press === "number" ? data.press : inView.indexOf(data.press)
        verify(at >= 0, data.press)
        selector.forceActiveFocus()
        for (let step = 0; step <= at; ++step)
            keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Return)
        tryVerify(() => data.done(view), 5000)
        keyClick(Qt.Key_Escape)
    }
}
