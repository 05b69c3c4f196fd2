import QtQuick
import QtTest
import Nv.KeyBinding 1.0
import Nv.QmlUtils 1.0
import "KeyLookup.js" as Lookup

// The panel over the real models on an emulated Kestrel: each kind of
// function picked in the panel reaches the device.
TestCase {
    id: testCase

    name: "Panel"
    when: windowShown
    visible: true
    width: 380
    height: 840

    Component {
        id: panelComponent

        KeyBindingPanel {
            model: bench.keyBindingModel
            macroModel: null
            numpadModel: null
            controlsEnabled: true
        }
    }

    property KeyBindingPanel panel: null

    function init() {
        bench.close()
        verify(bench.open("Kestrel"))
        panel = createTemporaryObject(panelComponent, testCase)
        verify(panel)
        bench.keyBindingModel.enabled = true
        tryVerify(() => Lookup.byName(panel, "commonLayerTab") !== null)
    }

    // The bench goes with the next test's or at the end, after the panel.
    function cleanupTestCase() {
        bench.close()
    }

    function sub() {
        return bench.keyBindingModel.bindingModel
    }

    function pickFunction(code) {
        const selector = Lookup.byName(panel, "functionSelector")
        verify(selector)
        const row = ModelUtils.getIndexByValue(sub().functionsModel, "codeRole", code)
        verify(row >= 0, "function " + code + " offered")
        selector.currentIndex = row
        selector.activated(row)
        compare(sub().selectedFunction, code)
    }

    function clickTile(name) {
        let found = null
        tryVerify(() => (found = Lookup.tile(panel, name)) !== null && found.width > 0, 5000, "tile " + name)
        mouseClick(found)
    }

    function heldMatching(pattern, device) {
        let held = []
        tryVerify(() => (held = bench.held(device || "Kestrel")).some(text => pattern.test(text)), 15000,
                  "device holds " + pattern + ", has " + JSON.stringify(held))
    }

    function test_kinds_data() {
        return [
            { tag: "key with L Ctrl", key: "Key_F2", code: BindingFunction.StandardKeys, pattern: /^StandardKey\{[^;]+;\d+\}$/,
              act: () => {
                  Lookup.byName(panel, "keysBox").activated(11)
                  clickCheck("modifier_L Ctrl")
              } },
            { tag: "symbol", key: "Key_F3", code: BindingFunction.StandardKeys, pattern: /^(AltCode|StandardKey)/,
              act: () => {
                  clickCheck("tab" + StandardKeyType.Special)
                  tryVerify(() => Lookup.byName(panel, "symbolsBox") !== null)
                  Lookup.byName(panel, "symbolsBox").activated(0)
              } },
            { tag: "F13", key: "Key_F4", code: BindingFunction.StandardKeys, pattern: /^StandardKey\{\d+\}$/,
              act: () => {
                  clickCheck("tab" + StandardKeyType.FKeys)
                  clickCheck("fKey_F13")
              } },
            { tag: "Mute", key: "Key_D", code: BindingFunction.Media, pattern: /^Media\{.*Mute/,
              act: () => clickTile("Mute") },
            { tag: "Right Button double click", key: "Key_E", code: BindingFunction.Mouse,
              pattern: /^MouseButton\{.*isDoubleClick=1/,
              act: () => {
                  clickTile("Right Button")
                  clickCheck("option1")
              } },
            { tag: "https address", key: "Key_F", code: BindingFunction.OpenBrowser, pattern: /^OpenUrl\{https:\/\/a\.example\}$/,
              act: () => {
                  const input = Lookup.byName(panel, "openBrowserInput")
                  input.forceActiveFocus()
                  input.insert(input.length, "https://a.example")
                  keyClick(Qt.Key_Return)
              } },
            { tag: "file", key: "Key_G", code: BindingFunction.OpenFile, pattern: /^OpenFile\{.*notes\.txt\}$/,
              act: () => Lookup.byName(panel, "openFileRoot").path = "file:///tmp/notes.txt" },
            { tag: "shortcut", key: "Key_H", code: BindingFunction.WindowsShortcuts, pattern: /^WindowsShortcut\{.*Calc/,
              act: () => clickTile("Calculator") },
            { tag: "Select Effect", key: "Key_I", code: BindingFunction.Backlight, pattern: /^Lighting\{.*;/,
              act: () => {
                  clickTile("Select Effect")
                  clickTile("Tornado")
              } },
            { tag: "Disable", key: "Key_J", code: BindingFunction.Disable, pattern: /^Disable\{\}$/, act: () => {} },
            { tag: "audio output", key: "Key_N", code: BindingFunction.Media, pattern: /^Media\{.*;bluez_sink\.1\}$/,
              act: () => {
                  clickTile("Select Audio Output Device")
                  pickIn("audioOutputBox", "nameRole", "Headset")
              } },
            { tag: "Select Profile", key: "Key_O", code: BindingFunction.Profile, pattern: /^Profile\{.*;/,
              act: () => {
                  clickTile("Select Profile")
                  pickIn("profileBox", "profileName", "Second")
              } },
            { tag: "macro", key: "Key_P", code: BindingFunction.Macros, pattern: /^Macro\{\d+\}$/,
              before: () => verify(bench.createMacro("Kestrel")),
              act: () => pickIn("macroBox", "macroName", null) },
        ]
    }

    // The row of `value` in the named box's list (its first row for null),
    // picked as a click on it does.
    function pickIn(name, role, value) {
        let box = null
        tryVerify(() => (box = Lookup.byName(panel, name)) !== null && box.visible && box.count > 0, 5000, name)
        const row = value === null ? 0 : ModelUtils.getIndexByValue(box.model, role, value)
        verify(row >= 0, name + " offers " + value)
        box.currentIndex = row
        box.activated(row)
    }

    function clickCheck(name) {
        let found = null
        // Laid out first: the layouts size it at the next polish.
        tryVerify(() => (found = Lookup.byName(panel, name)) !== null && found.width > 0, 5000, name)
        // A tab bar places its buttons at the next polish.
        waitForRendering(panel)
        mouseClick(found)
    }

    function test_kinds(data) {
        failOnWarning(/\.qml:\d+/)
        sub().selectedKey = bench.key(data.key)
        tryVerify(() => Lookup.byName(panel, "layout").visible)
        if (data.before)
            data.before()
        pickFunction(data.code)
        data.act()
        heldMatching(data.pattern)
    }

    // The Falcon Arc's kinds other than Default, each on a named button or
    // scroll, read back from the emulated mouse.
    function test_mouseKinds_data() {
        return [
            { tag: "key", key: "Key_MouseRightButton", code: BindingFunction.StandardKeys, pattern: /^StandardKey\{/,
              act: () => Lookup.byName(panel, "keysBox").activated(10) },
            { tag: "Mute", key: "Key_MouseMiddleButton", code: BindingFunction.Media, pattern: /^Media\{.*Mute/,
              act: () => clickTile("Mute") },
            { tag: "Right Button double click", key: "Key_MouseForward", code: BindingFunction.Mouse,
              pattern: /^MouseButton\{.*isDoubleClick=1/,
              act: () => {
                  clickTile("Right Button")
                  clickCheck("option1")
              } },
            { tag: "Select Effect", key: "Key_MouseBackward", code: BindingFunction.Backlight, pattern: /^Lighting\{.*;/,
              act: () => {
                  clickTile("Select Effect")
                  clickTile("Tornado")
              } },
            { tag: "Disable", key: "Key_MouseDPI", code: BindingFunction.Disable, pattern: /^Disable\{\}$/, act: () => {} },
            { tag: "shortcut", key: "Key_MouseScrollDown", code: BindingFunction.WindowsShortcuts,
              pattern: /^WindowsShortcut\{.*Calc/, act: () => clickTile("Calculator") },
            { tag: "Select Profile", key: "Key_MouseScrollUp", code: BindingFunction.Profile, pattern: /^Profile\{.*;/,
              act: () => {
                  clickTile("Select Profile")
                  pickIn("profileBox", "profileName", "Second")
              } },
            { tag: "macro", key: "Key_MouseMiddleButton", code: BindingFunction.Macros, pattern: /^Macro\{\d+\}$/,
              before: () => verify(bench.createMacro("Falcon")), act: () => pickIn("macroBox", "macroName", null) },
        ]
    }

    function test_mouseKinds(data) {
        panel.destroy()
        tryVerify(() => panel === null)
        bench.close()
        verify(bench.open("Falcon"))
        failOnWarning(/\.qml:\d+/)
        panel = createTemporaryObject(panelComponent, testCase)
        bench.keyBindingModel.enabled = true
        tryVerify(() => Lookup.byName(panel, "commonLayerTab") !== null)
        sub().selectedKey = bench.key(data.key)
        tryVerify(() => Lookup.byName(panel, "layout").visible)
        if (data.before)
            data.before()
        pickFunction(data.code)
        data.act()
        heldMatching(data.pattern, "Falcon")
    }

    function test_clearAndSwitchReachTheDevice() {
        sub().selectedKey = bench.key("Key_K")
        pickFunction(BindingFunction.Disable)
        heldMatching(/^Disable\{\}$/)
        mouseClick(Lookup.byName(panel, "resetButton"))
        tryVerify(() => !bench.held("Kestrel").includes("Disable{}"), 15000)
        compare(sub().selectedFunction, BindingFunction.Default)
    }

    function test_unplugWithViewOpen() {
        // Writes still queued for the device when it goes are the protocol's
        // to report; a document must not warn.
        failOnWarning(/\.qml:\d+/)
        sub().selectedKey = bench.key("Key_L")
        pickFunction(BindingFunction.OpenBrowser)
        const input = Lookup.byName(panel, "openBrowserInput")
        input.forceActiveFocus()
        input.insert(input.length, "https://half")
        bench.unplug()
        tryVerify(() => !Lookup.byName(panel, "layout") || !Lookup.byName(panel, "layout").visible
                  || !bench.keyBindingModel.enabled)
        input.focus = false
    }
}
