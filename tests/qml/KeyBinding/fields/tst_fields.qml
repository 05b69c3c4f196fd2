import QtQuick
import QtTest
import Nv.KeyBinding 1.0
import Nv.Style 1.0
import "../qml/KeyLookup.js" as Lookup

// The key selector's and the keys combo box's fields as drawn, over a small
// list, and their crosses.
TestCase {
    id: testCase

    name: "Fields"
    when: windowShown
    visible: true
    width: 400
    height: 200

    ListModel {
        id: symbols

        ListElement { symbolRole: "µ"; descriptionRole: "micro" }
        ListElement { symbolRole: "ß"; descriptionRole: "sharp s" }
    }

    Component {
        id: selectorComponent

        KeySelector {
            width: 348
            height: 36
            labelText: "Key"
        }
    }

    Component {
        id: comboComponent

        KeysComboBox {
            width: 232
            height: 36
            model: symbols
            textRole: "symbolRole"
            valueRole: "symbolRole"
            descriptionRole: "descriptionRole"
            filterRoleNames: ["symbolRole", "descriptionRole"]
        }
    }

    function init() {
        failOnWarning(/\.qml:\d+/)
    }

    function fieldColor(item, x) {
        waitForRendering(item)
        return bench.grabber.colorsAt(item, [Qt.point(x, 4)])[0]
    }

    function test_selector_data() {
        return [
            { tag: "no key", key: undefined, name: "", color: Palettes.neutral600, hint: true, cross: false },
            { tag: "None", key: 0, name: "", color: Palettes.neutral600, hint: true, cross: false },
            { tag: "key without a name", key: bench.key("Key_A"), name: "", color: Palettes.neutral800, hint: false, cross: false },
            { tag: "key with a name", key: bench.key("Key_A"), name: "A", color: Palettes.neutral800, hint: false, cross: true },
        ]
    }

    function test_selector(data) {
        const selector = createTemporaryObject(selectorComponent, testCase, { selectedKey: data.key, selectedKeyName: data.name })
        compare(Qt.colorEqual(fieldColor(selector, 348 - 8), data.color), true)
        compare(Lookup.byName(selector, "selectKeyLabel").visible, data.hint)
        compare(Lookup.byName(selector, "resetButton").visible, data.cross)
    }

    function test_selectorCrossEmitsOnce() {
        const selector = createTemporaryObject(selectorComponent, testCase, { selectedKey: bench.key("Key_A"), selectedKeyName: "A" })
        const spy = createTemporaryObject(signalSpyComponent, testCase, { target: selector, signalName: "clearBindingRequested" })
        mouseClick(Lookup.byName(selector, "resetButton"))
        compare(spy.count, 1)
        compare(selector.selectedKeyName, "A")
    }

    function test_combo_data() {
        return [
            { tag: "none", index: -1, hover: false, color: Palettes.neutral600 },
            { tag: "none hovered", index: -1, hover: true, color: Palettes.neutral500 },
            { tag: "chosen", index: 1, hover: false, color: Palettes.neutral800 },
            { tag: "chosen hovered", index: 1, hover: true, color: Palettes.neutral800 },
        ]
    }

    function test_combo(data) {
        const combo = createTemporaryObject(comboComponent, testCase, { currentIndex: data.index })
        if (data.hover)
            mouseMove(combo, 20, 18)
        tryVerify(() => Qt.colorEqual(fieldColor(combo, 8), data.color), 5000, data.tag)
    }

    function test_microInLowerCase_data() {
        return [
            { tag: "µ", index: 0, font: Fonts.h5_lowercase },
            { tag: "ß", index: 1, font: Fonts.h5 },
        ]
    }

    function test_microInLowerCase(data) {
        const combo = createTemporaryObject(comboComponent, testCase, { currentIndex: data.index })
        compare(Lookup.byName(combo, "chosenText").font.capitalization, data.font.capitalization)
    }

    function test_comboCrossKeepsFocus() {
        const combo = createTemporaryObject(comboComponent, testCase, { currentIndex: 1 })
        const other = createTemporaryObject(selectorComponent, testCase, { y: 100 })
        other.forceActiveFocus()
        const spy = createTemporaryObject(signalSpyComponent, testCase, { target: combo, signalName: "activated" })
        mouseClick(Lookup.byName(combo, "clearButton"))
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], -1)
        verify(other.activeFocus)
    }

    // A real pointer hovers a row before it clicks it: every row of the
    // open list stays drawn, the hovered one highlighted, and the click
    // chooses it.
    function test_comboRowByPointer_data() {
        return [
            { tag: "first row", row: 0 },
            { tag: "second row", row: 1 },
        ]
    }

    function test_comboRowByPointer(data) {
        const combo = createTemporaryObject(comboComponent, testCase)
        const spy = createTemporaryObject(signalSpyComponent, testCase, { target: combo, signalName: "activated" })
        const inner = Lookup.byName(combo, "innerComboBox")
        mouseClick(combo)
        tryCompare(inner.popup, "opened", true)
        const rows = Lookup.byName(inner.popup.contentItem, "itemsView")
        tryVerify(() => rows.count === 2 && rows.itemAtIndex(0) !== null && rows.itemAtIndex(1) !== null)
        const middle = row => rows.itemAtIndex(row).y + rows.itemAtIndex(row).height / 2
        mouseMove(rows, rows.width / 2, middle(data.row))
        tryCompare(inner, "highlightedIndex", data.row)
        const points = [Qt.point(4, middle(0)), Qt.point(4, middle(1))]
        const expected = [0, 1].map(row => row === data.row ? Palettes.neutral500 : Palettes.neutral600)
        tryVerify(() => bench.grabber.colorsAt(rows, points).every((colour, row) => Qt.colorEqual(colour, expected[row])),
                  5000, "both rows drawn")
        mouseClick(rows, rows.width / 2, middle(data.row))
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], data.row)
        tryCompare(inner.popup, "visible", false)
    }

    Component {
        id: signalSpyComponent

        SignalSpy {}
    }
}
