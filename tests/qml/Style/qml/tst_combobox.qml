import QtQuick
import QtQuick.Controls
import Nv.Style 1.0

// ComboBox: field, arrow and rows by state, the display text, the pop-up's
// place and height by the room below and above the field.
StyleCase {
    id: testCase

    name: "ComboBox"

    ListModel {
        id: fruits

        ListElement { name: "Apple" }
        ListElement { name: "Banana" }
        ListElement { name: "Cherry" }
    }

    ListModel {
        id: empty
    }

    Component {
        id: comboComponent

        ComboBox {
            x: 20
            y: 40
            textRole: "name"
            model: fruits
            currentIndex: 1
        }
    }

    Component {
        id: rowsModel

        ListModel {}
    }

    function modelOf(count) {
        const model = createTemporaryObject(rowsModel, testCase)
        for (let i = 0; i < count; ++i)
            model.append({ name: `Choice ${i}` })
        return model
    }

    function init() {
        park()
    }

    function test_states_data() {
        return [
            { tag: "normal", field: Palettes.neutral600, fg: Palettes.neutral300, arrow: "down.svg" },
            { tag: "hovered", hover: true, field: Palettes.neutral600, fg: Palettes.neutral100, arrow: "down.svg" },
            { tag: "pressed", press: true, field: Palettes.neutral500, fg: Palettes.neutral100, arrow: "up.svg" },
            { tag: "focused", focus: true, field: Palettes.neutral600, fg: Palettes.neutral300, arrow: "down.svg" },
            { tag: "disabled", enabled: false, field: Palettes.neutral600, fg: Palettes.neutral500, arrow: "down.svg" },
            { tag: "disabled hovered", enabled: false, hover: true, field: Palettes.neutral600, fg: Palettes.neutral500, arrow: "down.svg" },
            { tag: "open", open: true, field: Palettes.neutral500, fg: Palettes.neutral100, arrow: "up.svg" },
            { tag: "open, pointer away", open: true, away: true, field: Palettes.neutral500, fg: Palettes.neutral100, arrow: "up.svg" },
        ]
    }

    function test_states(data) {
        const combo = createTemporaryObject(comboComponent, testCase, { enabled: data.enabled !== false })
        verify(combo)
        if (data.focus) {
            combo.forceActiveFocus()
            verify(combo.activeFocus)
        }
        if (data.hover || data.press || data.open)
            mouseMove(combo, 100, 16)
        if (data.press)
            mousePress(combo, 100, 16)
        if (data.open) {
            mouseClick(combo, 100, 16)
            tryVerify(() => combo.popup.opened)
        }
        if (data.away)
            mouseMove(testCase, 600, 20)
        const over = (data.hover || data.press || data.open) && !data.away
        compare(combo.hovered, over === true && data.enabled !== false)
        comparePixels(combo, `combo-${data.tag}`,
                      [{ at: [2, 2], color: data.field, what: "field" },
                       { at: [213, 29], color: data.field, what: "field" }])
        settleColor(combo.contentItem, "color", data.fg, "text")
        settleColor(combo.indicator, "color", data.fg, "arrow")
        compare(combo.indicator.source, Assets.icon("arrows", data.arrow))
        if (data.press)
            mouseRelease(combo, 100, 16)
        if (data.open || data.press)
            combo.popup.close()
    }

    // Rows: the current one in accent text, the highlighted one lighter.
    function test_rows() {
        const combo = createTemporaryObject(comboComponent, testCase)
        combo.popup.open()
        tryVerify(() => combo.popup.opened)
        const list = combo.popup.contentItem
        tryCompare(list, "count", 3)
        tryVerify(() => list.itemAtIndex(2) !== null)
        // Row 2 under the pointer, row 1 current.
        const row2 = list.itemAtIndex(2)
        mouseMove(row2, 50, 20)
        tryCompare(combo, "highlightedIndex", 2)
        const rowsTop = list.mapToItem(testCase, 0, 0)
        comparePixels(testCase, "combo-rows",
                      [{ at: [rowsTop.x + 4, rowsTop.y + 20], color: Palettes.neutral600, what: "row 0" },
                       { at: [rowsTop.x + 4, rowsTop.y + 60], color: Palettes.neutral600, what: "current row" },
                       { at: [rowsTop.x + 4, rowsTop.y + 100], color: Palettes.neutral500, what: "highlighted row" }])
        settleColor(list.itemAtIndex(0).contentItem, "color", Palettes.neutral300, "row 0 text")
        settleColor(list.itemAtIndex(1).contentItem, "color", Palettes.accent500, "current row text")
        settleColor(row2.contentItem, "color", Palettes.neutral100, "highlighted row text")
        compare(row2.height, 40)
        // The current row keeps its accent text while highlighted.
        mouseMove(list.itemAtIndex(1), 50, 20)
        tryCompare(combo, "highlightedIndex", 1)
        settleColor(list.itemAtIndex(1).contentItem, "color", Palettes.accent500, "highlighted current row text")
        compare(list.itemAtIndex(1).background.color, Palettes.neutral500)
        combo.popup.close()
        tryVerify(() => !combo.popup.visible)
        compare(list.count, 0)
    }

    // A row whose text is cut shows it in full while hovered.
    function test_rowToolTip() {
        const model = modelOf(2)
        model.setProperty(1, "name", "A choice far wider than the rows of a combo box")
        const combo = createTemporaryObject(comboComponent, testCase, { model: model, currentIndex: 0, width: 120 })
        combo.popup.open()
        const list = combo.popup.contentItem
        tryVerify(() => list.itemAtIndex(1) !== null)
        const row = list.itemAtIndex(1)
        verify(row.contentItem.truncated)
        const tip = toolTipOf(row.contentItem)
        mouseMove(row, 20, 20)
        tryVerify(() => tip.opened)
        compare(tip.text, model.get(1).name)
        compare(tip.parent, row)
        mouseMove(list.itemAtIndex(0), 20, 20)
        tryVerify(() => !tip.visible)
    }

    function test_displayText_data() {
        return [
            { tag: "empty model", model: empty, index: -1, text: "Empty" },
            { tag: "empty model, index set", model: empty, index: 2, text: "Empty" },
            { tag: "nothing chosen", model: fruits, index: -1, text: "Select" },
            { tag: "chosen", model: fruits, index: 2, text: "Cherry" },
        ]
    }

    function test_displayText(data) {
        const combo = createTemporaryObject(comboComponent, testCase, { model: data.model, currentIndex: data.index })
        compare(combo.displayText, data.text)
        compare(combo.contentItem.text, data.text)
    }

    // The two texts from the program's catalogues, again on each change of
    // the language under documents already made.
    function test_displayTextTranslated_data() {
        return [
            { tag: "de", language: "de", empty: "Leer", select: "Auswählen" },
            { tag: "fr", language: "fr", empty: "Ce champ est vide", select: "Sélectionner" },
            { tag: "en", language: "en", empty: "Empty", select: "Select" },
        ]
    }

    function test_displayTextTranslated(data) {
        const emptyCombo = createTemporaryObject(comboComponent, testCase, { model: empty })
        const unchosen = createTemporaryObject(comboComponent, testCase, { currentIndex: -1 })
        verify(bench.setLanguage(data.language))
        compare(emptyCombo.displayText, data.empty)
        compare(unchosen.displayText, data.select)
        compare(unchosen.contentItem.text, data.select)
        verify(bench.setLanguage(""))
        compare(emptyCombo.displayText, "Empty")
    }

    TextMetrics {
        id: metrics

        font: Fonts.body2
    }

    // 216 x 32 at least, wider with a wider choice; a cut text shows in full
    // in a tool tip while the field is hovered.
    function test_size() {
        const combo = createTemporaryObject(comboComponent, testCase)
        compare(combo.implicitWidth, 216)
        compare(combo.implicitHeight, 32)
        compare(combo.indicator.width, 20)
        compare(combo.indicator.x, 216 - 20 - 4)
        compare(combo.indicator.y, 6)
        compare(combo.contentItem.rightPadding, 28)
        const longChoices = modelOf(1)
        longChoices.setProperty(0, "name", "A choice far wider than the field of a combo box")
        combo.model = longChoices
        combo.currentIndex = 0
        metrics.text = longChoices.get(0).name
        fuzzyCompare(combo.implicitWidth, metrics.advanceWidth + 28 + 12 + 4, 1)

        combo.width = 92
        compare(combo.contentItem.width - combo.contentItem.rightPadding, 48)
        verify(combo.contentItem.truncated)
        const tip = toolTipOf(combo.contentItem)
        verify(!tip.visible)
        mouseMove(combo, 20, 16)
        tryVerify(() => tip.opened)
        compare(tip.text, longChoices.get(0).name)
        compare(tip.parent, combo)
    }

    // Fields 32 high in the 480 high window: below one at `y` there is room
    // for 428 - y, above it for y - 20 (the 4 gap and the 16 margin). The
    // list opens below where its rows fit there or there is no more room
    // above, as tall as they fit; else above, its foot 4 above the field.
    function test_popupPlacement_data() {
        return [
            { tag: "five rows fit below", rows: 5, y: 228, height: 200, above: false, bar: false },
            { tag: "two rows fit below", rows: 2, y: 228, height: 80, above: false, bar: false },
            { tag: "no rows", rows: 0, y: 228, height: 0, above: false, bar: false },
            { tag: "eight rows, more room below", rows: 8, y: 150, height: 278, above: false, bar: true },
            { tag: "eight rows, as much room above", rows: 8, y: 224, height: 204, above: false, bar: true },
            { tag: "eight rows, more room above", rows: 8, y: 300, height: 280, above: true, bar: true },
            { tag: "four rows, two would show below", rows: 4, y: 340, height: 160, above: true, bar: false },
            { tag: "eight rows at the bottom", rows: 8, y: 440, height: 320, above: true, bar: false },
            { tag: "eight rows below the window", rows: 8, y: 464, height: 320, above: true, bar: false },
        ]
    }

    function test_popupPlacement(data) {
        const combo = createTemporaryObject(comboComponent, testCase, {
            y: data.y, model: modelOf(data.rows), currentIndex: -1 })
        combo.popup.open()
        tryVerify(() => combo.popup.opened)
        const list = combo.popup.contentItem
        compare(combo.popup.height, data.height)
        compare(list.boundsBehavior, Flickable.StopAtBounds)
        compare(list.ScrollBar.vertical.visible, data.bar)
        const top = list.mapToItem(testCase, 0, 0).y
        if (data.above)
            compare(top + list.height, data.y - 4)
        else
            compare(top, data.y + 36)
        verify(top >= 16 && top + list.height <= testCase.height - 16, `rows at ${top} to ${top + list.height}`)
        combo.popup.close()
    }
}
