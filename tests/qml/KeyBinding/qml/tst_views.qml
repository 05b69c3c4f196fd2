import QtQuick
import QtTest
import Nv.KeyBinding 1.0
import Nv.QmlUtils 1.0
import "KeyLookup.js" as Lookup

// The function views' rules over the real function models of an emulated
// Kestrel's key: the room each view takes as its sections show, what is
// stored when, and the address field's rules.
TestCase {
    id: testCase

    name: "Views"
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
        failOnWarning(/\.qml:\d+/)
        panel = createTemporaryObject(panelComponent, testCase)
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

    function open(keyName, code) {
        sub().selectedKey = bench.key(keyName)
        const selector = Lookup.byName(panel, "functionSelector")
        const row = ModelUtils.getIndexByValue(sub().functionsModel, "codeRole", code)
        verify(row >= 0)
        selector.currentIndex = row
        selector.activated(row)
        const loader = Lookup.byName(panel, "functionViewLoader")
        tryVerify(() => loader.item !== null)
        return loader.item
    }

    function clickTile(view, name) {
        const found = Lookup.tile(view, name)
        verify(found, name)
        mouseClick(found)
    }

    function test_heights_data() {
        return [
            { tag: "backlight", code: BindingFunction.Backlight, heights: [168, 316, 168], tiles: ["Select Effect", "Next Effect"] },
            { tag: "media", code: BindingFunction.Media, heights: [220], tiles: [] },
            { tag: "OS command", code: BindingFunction.WindowsShortcuts, heights: [372], tiles: [] },
            { tag: "profile", code: BindingFunction.Profile, heights: [108], tiles: [] },
            { tag: "mouse", code: BindingFunction.Mouse, heights: [220, 400, 436], tiles: ["Left Button", "option3"] },
        ]
    }

    function test_heights(data) {
        const view = open("Key_A", data.code)
        tryCompare(view, "implicitHeight", data.heights[0])
        for (let i = 0; i < data.tiles.length; ++i) {
            const name = data.tiles[i]
            if (name.startsWith("option"))
                mouseClick(Lookup.byName(view, name))
            else
                clickTile(view, name)
            tryCompare(view, "implicitHeight", data.heights[i + 1])
        }
    }

    // Select Effect waits for the effect: nothing reaches the device before.
    function test_storedAfterSecondChoice() {
        const view = open("Key_A", BindingFunction.Backlight)
        clickTile(view, "Select Effect")
        compare(view.model.effectsVisible, true)
        verify(!bench.held("Kestrel").some(text => /^Lighting\{SelectEffect/.test(text)))
        clickTile(view, "Matrix")
        tryVerify(() => bench.held("Kestrel").some(text => /^Lighting\{.*;/.test(text)), 15000)
    }

    function test_newViewPerFunctionModel() {
        const first = open("Key_A", BindingFunction.Media)
        const second = open("Key_B", BindingFunction.Media)
        verify(first !== second)
        verify(second.model !== null)
    }

    // What the address field hands the model.
    function test_address_data() {
        const longAddress = "https://" + "é".repeat(146)  // 8 + 292 bytes
        return [
            { tag: "https at the tick", typed: "https://a", leave: false, stored: "https://a" },
            { tag: "300 bytes cut", typed: longAddress, leave: true, stored: "https://" + "é".repeat(123) },
        ]
    }

    function test_address(data) {
        const view = open("Key_A", BindingFunction.OpenBrowser)
        const input = Lookup.byName(view, "openBrowserInput")
        input.forceActiveFocus()
        input.insert(input.length, data.typed)
        if (data.leave) {
            verify(!input.acceptableInput)
            input.focus = false
        }
        tryCompare(view.model, "link", data.stored)
        compare(input.text, data.stored)
    }

    function shownView() {
        return Lookup.byName(panel, "functionViewLoader").item
    }

    // The address field with https://kept stored, left.
    function keptIn(view) {
        const input = Lookup.byName(view, "openBrowserInput")
        input.forceActiveFocus()
        input.insert(0, "https://kept")
        tryCompare(view.model, "link", "https://kept")
        input.focus = false
        tryVerify(() => bench.held("Kestrel").includes("OpenUrl{https://kept}"), 15000)
        return input
    }

    // Typed over the stored link, and the field left by Return or else.
    function refuse(input, typed, byReturn) {
        input.forceActiveFocus()
        input.selectAll()
        keyClick(Qt.Key_Delete)
        for (const character of typed)
            keyClick(character)
        if (byReturn)
            keyClick(Qt.Key_Return)
        else
            input.focus = false
        verify(!input.activeFocus)
    }

    // A refused address stays in the field with its mark and the format
    // hint, nothing of it written, until it is corrected in place: `cut`
    // characters at its start taken away and `prefix` put there.
    function test_refusedAddressStays_data() {
        return [
            { tag: "no scheme", typed: "example.org", byReturn: true, cut: 0, prefix: "https://" },
            { tag: "www", typed: "www.example.org", byReturn: false, cut: 0, prefix: "http://" },
            { tag: "a blank before it", typed: " https://example.org", byReturn: true, cut: 1, prefix: "" },
            { tag: "a blank inside, no scheme", typed: "example .org", byReturn: false, cut: 0, prefix: "https://" },
            { tag: "ftp", typed: "ftp://a", byReturn: true, cut: 3, prefix: "https" },
            { tag: "capitals", typed: "HTTPS://a", byReturn: false, cut: 5, prefix: "https" },
            { tag: "file URL", typed: "file:///etc/passwd", byReturn: true, cut: 8, prefix: "https://" },
            { tag: "the scheme alone", typed: "https://", byReturn: false, cut: 8, prefix: "https://a" },
            { tag: "emptied", typed: "", byReturn: true, cut: 0, prefix: "https://a" },
        ]
    }

    function test_refusedAddressStays(data) {
        const view = open("Key_A", BindingFunction.OpenBrowser)
        const input = keptIn(view)
        refuse(input, data.typed, data.byReturn)
        compare(input.text, data.typed)
        compare(view.model.link, "https://kept")
        const mark = Lookup.mark(input)
        verify(mark.visible)
        compare(mark.tooltipText, "The link format is invalid. Please enter a valid URL and try again.")

        const corrected = data.prefix + data.typed.slice(data.cut)
        input.forceActiveFocus()
        input.cursorPosition = 0
        for (let i = 0; i < data.cut; ++i)
            keyClick(Qt.Key_Delete)
        for (const character of data.prefix)
            keyClick(character)
        compare(input.text, corrected)
        keyClick(Qt.Key_Return)
        compare(view.model.link, corrected)
        verify(!mark.visible)
        tryVerify(() => bench.held("Kestrel").includes(`OpenUrl{${corrected}}`), 15000)
    }

    // Escape, or another key and back, brings the stored link into the
    // field again; nothing is written.
    function test_refusedGivesWay_data() {
        return [
            { tag: "Escape", away: () => keyClick(Qt.Key_Escape) },
            { tag: "another key", away: () => {
                  open("Key_B", BindingFunction.OpenBrowser)
                  sub().selectedKey = bench.key("Key_A")
              } },
        ]
    }

    function test_refusedGivesWay(data) {
        const input = keptIn(open("Key_A", BindingFunction.OpenBrowser))
        refuse(input, "example.org", true)
        input.forceActiveFocus()
        data.away()
        let now = null
        tryVerify(() => (now = Lookup.byName(shownView(), "openBrowserInput")) !== null)
        compare(now.text, "https://kept")
        verify(!now.activeFocus)
        verify(!Lookup.mark(now).visible)
        compare(sub().functionModel.link, "https://kept")
        verify(bench.held("Kestrel").includes("OpenUrl{https://kept}"))
    }

    function test_escapeRestores() {
        const view = open("Key_A", BindingFunction.OpenBrowser)
        const input = Lookup.byName(view, "openBrowserInput")
        input.forceActiveFocus()
        input.insert(input.length, "https://kept")
        tryCompare(view.model, "link", "https://kept")
        input.forceActiveFocus()
        input.insert(input.length, "xyz")
        keyClick(Qt.Key_Escape)
        compare(input.text, "https://kept")
        compare(view.model.link, "https://kept")
    }

    function test_standardKeys() {
        const view = open("Key_A", BindingFunction.StandardKeys)
        const before = sub().functionModel
        const tabBar = Lookup.byName(view, "tabBar")
        for (const type of [StandardKeyType.FKeys, StandardKeyType.Special, StandardKeyType.Default]) {
            let button = null
            tryVerify(() => (button = Lookup.byName(view, "tab" + type)) !== null && button.width > 0)
            // A tab bar places its buttons at the next polish.
            waitForRendering(view)
            mouseClick(button)
            compare(view.model.keyType, type)
            compare(tabBar.currentIndex, type)
        }
        compare(sub().functionModel, before)
        const box = Lookup.byName(view, "keysBox")
        box.activated(10)  // A
        tryVerify(() => Lookup.byName(view, "modifiers").visible)
        box.activated(39)  // L Shift
        tryVerify(() => !Lookup.byName(view, "modifiers").visible)
    }

    // F5 with a modifier, as a profile may hold it, opens on F-Keys with
    // F5 chosen; the modifier has no place there.
    function test_fKeyWithModifiersOpensFKeys() {
        sub().selectedKey = bench.key("Key_C")
        verify(bench.bindStandardKey("Key_B", "Key_F5", 1))
        sub().selectedKey = bench.key("Key_B")
        compare(sub().selectedFunction, BindingFunction.StandardKeys)
        const loader = Lookup.byName(panel, "functionViewLoader")
        tryVerify(() => loader.item !== null && loader.item.model === sub().functionModel)
        const view = loader.item
        compare(view.model.keyType, StandardKeyType.FKeys)
        compare(Lookup.byName(view, "tabBar").currentIndex, StandardKeyType.FKeys)
        let fKey = null
        tryVerify(() => (fKey = Lookup.byName(view, "fKey_F5")) !== null)
        verify(fKey.checked)
    }
}
