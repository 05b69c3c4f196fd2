import QtQuick
import QtTest
import Nv.KeyBinding 1.0
import "KeyLookup.js" as Lookup

// The panel's rules over a stand-in root model of the key-binding model's
// shape (the real submodel under it): which content each mode shows, a
// mode it does not know, the offered tabs, the switch and controlsEnabled.
TestCase {
    id: testCase

    name: "PanelOverAFakeRoot"
    when: windowShown
    visible: true
    width: 380
    height: 840

    Component {
        id: fakeRootComponent

        QtObject {
            property bool enabled: true
            property int mode: KeyBindingMode.Remap
            property ListModel modesModel: ListModel {}
            property QtObject bindingModel: null
        }
    }

    Component {
        id: panelComponent

        KeyBindingPanel {
            macroModel: bench.macroListModel
            numpadModel: null
            controlsEnabled: true
        }
    }

    function initTestCase() {
        verify(bench.open("Kestrel"))
    }

    function cleanup() {
        bench.stopMessages()
    }

    function cleanupTestCase() {
        bench.close()
    }

    function fakeRoot(mode, modes) {
        const fake = createTemporaryObject(fakeRootComponent, testCase,
                                           { mode: mode, bindingModel: bench.keyBindingModel.bindingModel })
        const names = ["Remap", "Fn Layer", "Macros"]
        for (const value of modes)
            fake.modesModel.append({ nameRole: names[value], valueRole: value })
        return fake
    }

    function test_modes_data() {
        const all = [KeyBindingMode.Remap, KeyBindingMode.FnLayer, KeyBindingMode.Macros]
        return [
            { tag: "Remap", mode: KeyBindingMode.Remap, modes: all, content: "commonLayerTab", unhandled: 0 },
            { tag: "Fn Layer", mode: KeyBindingMode.FnLayer, modes: all, content: "fnLayerTab", unhandled: 0 },
            { tag: "Macros", mode: KeyBindingMode.Macros, modes: all, content: "MacrosTab", unhandled: 0 },
            { tag: "mode 3", mode: 3, modes: all, content: "", unhandled: 1 },
            { tag: "no Fn Layer", mode: KeyBindingMode.Remap, modes: [KeyBindingMode.Remap, KeyBindingMode.Macros],
              content: "commonLayerTab", unhandled: 0 },
        ]
    }

    // The content of the mode, one tab per offered mode, the mode's tab
    // checked; an unknown mode shows nothing under the tabs and says so once.
    function test_modes(data) {
        bench.clearMessages()
        const fake = fakeRoot(data.mode, data.modes)
        const panel = createTemporaryObject(panelComponent, testCase, { model: fake })
        verify(panel)
        const content = Lookup.byName(panel, "modeContentLoader")
        tryVerify(() => content.status !== Loader.Loading)
        if (data.content.length > 0) {
            tryVerify(() => content.item !== null && content.item.objectName === data.content)
        } else {
            compare(content.item, null)
        }
        waitForRendering(panel)
        for (const value of [KeyBindingMode.Remap, KeyBindingMode.FnLayer, KeyBindingMode.Macros]) {
            const button = Lookup.byName(panel, "modeButton" + value)
            compare(button !== null, data.modes.includes(value), "tab " + value)
            // A mode it does not know leaves the tab bar's own choice.
            if (button && data.unhandled === 0)
                compare(button.checked, value === data.mode, "tab " + value + " checked")
        }
        // The value, then the script's stack.
        compare(bench.messages("^Unhandled mode: 3(\\n|$)"), data.unhandled)
        compare(bench.messages("Unhandled mode"), data.unhandled)
        // Nothing else went wrong.
        compare(bench.messages("."), data.unhandled)
    }

    // A tab writes its mode; the switch writes the negation of what the
    // model holds, whatever the switch shows.
    function test_writes() {
        const fake = fakeRoot(KeyBindingMode.Remap, [KeyBindingMode.Remap, KeyBindingMode.FnLayer])
        const panel = createTemporaryObject(panelComponent, testCase, { model: fake })
        let button = null
        tryVerify(() => (button = Lookup.byName(panel, "modeButton" + KeyBindingMode.FnLayer)) !== null
                  && button.width > 0)
        waitForRendering(panel)
        mouseClick(button)
        compare(fake.mode, KeyBindingMode.FnLayer)
        tryVerify(() => Lookup.byName(panel, "fnLayerTab") !== null)
        const header = Lookup.byName(panel, "header")
        header.toggled()
        compare(fake.enabled, false)
        tryVerify(() => Lookup.byName(panel, "keybindingDisabled") !== null)
        compare(Lookup.byName(panel, "modeSelector"), null)
        header.toggled()
        compare(fake.enabled, true)
        tryVerify(() => Lookup.byName(panel, "fnLayerTab") !== null)
    }

    function test_controlsEnabled_data() {
        return [
            { tag: "on", enabled: true, disabled: ["header", "modeSelector", "fnLayerTab"] },
            { tag: "off", enabled: false, disabled: ["header"] },
        ]
    }

    // Off, only the switch follows controlsEnabled; the placeholder stays.
    function test_controlsEnabled(data) {
        const fake = fakeRoot(KeyBindingMode.FnLayer, [KeyBindingMode.Remap, KeyBindingMode.FnLayer])
        fake.enabled = data.enabled
        const panel = createTemporaryObject(panelComponent, testCase, { model: fake, controlsEnabled: false })
        tryVerify(() => Lookup.byName(panel, data.enabled ? "fnLayerTab" : "keybindingDisabled") !== null)
        for (const name of data.disabled)
            verify(!Lookup.byName(panel, name).enabled, name)
        if (!data.enabled)
            verify(Lookup.byName(panel, "keybindingDisabled").enabled)
        panel.controlsEnabled = true
        for (const name of data.disabled)
            verify(Lookup.byName(panel, name).enabled, name)
    }
}
