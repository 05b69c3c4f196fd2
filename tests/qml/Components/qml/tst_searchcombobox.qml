import QtQuick
import QtQuick.Controls
import QtTest
import Tavrin.TestBench 1.0
import Nv.Components 1.0
import Nv.QmlUtils 1.0

// The search chain over Alpha, Beta, Gamma (source rows 0, 1, 2), as an
// item model whose proxy the item model tester watches and as a ListModel
// (which the tester cannot watch in Qt 6.4): every pick is a source row, a
// cancel empties the filter before it ends the search, the drop-down opens
// above the field near the window's bottom, and a model that changes under
// the open drop-down neither crashes nor warns.
ComponentsCase {
    id: testCase

    name: "SearchComboBox"

    ListModel {
        id: letters

        ListElement { name: "Alpha"; note: "first"; code: 10 }
        ListElement { name: "Beta"; note: "second"; code: 20 }
        ListElement { name: "Gamma"; note: "third"; code: 30 }
    }

    readonly property var letterRows: [{ name: "Alpha", note: "first", code: 10 },
                                       { name: "Beta", note: "second", code: 20 },
                                       { name: "Gamma", note: "third", code: 30 }]

    RowsModel {
        id: rowsModel
    }

    Component {
        id: comboComponent

        SearchComboBox {
            x: 20
            y: 20
            width: 216
            model: rowsModel
            textRole: "name"
            valueRole: "code"
            filterRoleNames: ["name"]
        }
    }

    ModelTester {
        id: tester
    }

    SignalSpy { id: activatedSpy; signalName: "activated" }
    SignalSpy { id: searchSpy; signalName: "searchRequested" }

    property var searchLog: []

    Connections {
        id: searchWatcher

        ignoreUnknownSignals: true

        function onSearchRequested(query) {
            testCase.searchLog.push({ query: query, active: searchWatcher.target.searchActive })
        }
    }

    function init() {
        rowsModel.rows = letterRows
        letters.clear()
        for (const row of letterRows)
            letters.append(row)
    }

    function cleanup() {
        tester.model = null
        searchWatcher.target = null
    }

    function makeCombo(properties) {
        park()
        const combo = createTemporaryObject(comboComponent, testCase, properties || {})
        if (combo.model !== letters)
            tester.model = proxy(combo)
        activatedSpy.clear()
        activatedSpy.target = combo
        const popup = inner(combo).popup
        searchSpy.clear()
        searchSpy.target = popup
        searchLog = []
        searchWatcher.target = popup
        bench.clearMessages()
        return combo
    }

    function proxy(combo) {
        for (let i = 0; i < combo.data.length; ++i) {
            if (combo.data[i].objectName === "searchModel")
                return combo.data[i]
        }
        return null
    }

    function inner(combo) {
        return findByName(combo, "innerComboBox")
    }

    function field(combo) {
        return findByName(inner(combo).popup.contentItem, "searchInput")
    }

    function list(combo) {
        return findByName(inner(combo).popup.contentItem, "itemsView")
    }

    function open(combo) {
        mouseClick(combo)
        const popup = inner(combo).popup
        tryCompare(popup, "opened", true)
        mouseClick(field(combo))
        tryCompare(field(combo), "activeFocus", true)
    }

    function type(text) {
        for (const c of text)
            keyClick(c)
    }

    function shownNames(combo) {
        const view = list(combo)
        // A filter's change reaches the delegates at the view's next layout.
        tryVerify(() => !isPolishScheduled(view), 5000, "the list laid out")
        tryVerify(() => {
            for (let i = 0; i < view.count; ++i) {
                if (!view.itemAtIndex(i))
                    return false
            }
            return true
        }, 5000, "the list's delegates")
        const names = []
        for (let i = 0; i < view.count; ++i)
            names.push(view.itemAtIndex(i).text)
        return names
    }

    function test_search_data() {
        return [
            { tag: "g, starts with", query: "g", policy: SearchProxyModel.StartsWith, shown: ["Gamma"], pick: 2 },
            { tag: "ta, contains", query: "ta", policy: SearchProxyModel.Contains, shown: ["Beta"], pick: 1 },
            { tag: "ta, starts with", query: "ta", policy: SearchProxyModel.StartsWith, shown: [] },
            { tag: "GAM, starts with", query: "GAM", policy: SearchProxyModel.StartsWith, shown: ["Gamma"], pick: 2 },
            { tag: "GAM, contains", query: "GAM", policy: SearchProxyModel.Contains, shown: ["Gamma"], pick: 2 },
            { tag: "a, contains", query: "a", policy: SearchProxyModel.Contains, shown: ["Alpha", "Beta", "Gamma"], pick: 2, row: 2 },
            { tag: "x", query: "x", policy: SearchProxyModel.StartsWith, shown: [] },
            { tag: "unnamed role is not searched", query: "th", policy: SearchProxyModel.StartsWith, shown: [] },
            { tag: "any named role", query: "th", policy: SearchProxyModel.StartsWith, roles: ["name", "note"], shown: ["Gamma"], pick: 2 },
        ]
    }

    // Each row once over the item model and once over the ListModel.
    function test_search(data) {
        for (const source of [rowsModel, letters])
            searchOnce(data, source)
    }

    function searchOnce(data, source) {
        const combo = makeCombo({ model: source, matchPolicy: data.policy, filterRoleNames: data.roles || ["name"] })
        open(combo)
        type(data.query)
        compare(inner(combo).popup.searchActive, true)
        compare(shownNames(combo), data.shown)
        const noResults = findByName(inner(combo).popup.contentItem, "noResultsLabel")
        compare(noResults.visible, data.shown.length === 0)
        compare(list(combo).visible, data.shown.length > 0)
        compare(inner(combo).currentIndex, -1, "no current row while searching")
        if (data.pick !== undefined) {
            const row = data.row === undefined ? 0 : data.row
            mouseClick(list(combo).itemAtIndex(row))
            compare(activatedSpy.count, 1)
            compare(activatedSpy.signalArguments[0][0], data.pick)
            tryCompare(inner(combo).popup, "visible", false)
            compare(inner(combo).popup.searchActive, false)
            compare(proxy(combo).filterString, "")
        }
        expectNoWarnings(data.tag)
    }

    function test_deletingTheQueryKeepsTheSearch() {
        const combo = makeCombo()
        open(combo)
        type("g")
        keyClick(Qt.Key_Backspace)
        compare(inner(combo).popup.searchActive, true)
        compare(searchSpy.signalArguments[searchSpy.count - 1][0], "")
        compare(shownNames(combo), ["Alpha", "Beta", "Gamma"])
        compare(inner(combo).currentIndex, -1)
    }

    // Return cancels: the empty query while the search is still active,
    // then the search ends, the field empties and the current row is marked.
    function test_returnCancels() {
        const combo = makeCombo({ currentIndex: 1 })
        compare(inner(combo).currentIndex, 1)
        open(combo)
        type("ga")
        keyClick(Qt.Key_Return)
        compare(activatedSpy.count, 0)
        const last = searchLog[searchLog.length - 1]
        compare(last.query, "")
        compare(last.active, true, "the empty query comes first")
        compare(inner(combo).popup.searchActive, false)
        compare(field(combo).text, "")
        compare(shownNames(combo), ["Alpha", "Beta", "Gamma"])
        compare(inner(combo).currentIndex, 1)
        compare(combo.currentText, "Beta")
        compare(combo.currentValue, 20)
        expectNoWarnings("cancel")
    }

    function test_closeButtonCancels() {
        const combo = makeCombo({ currentIndex: 2 })
        open(combo)
        type("al")
        mouseClick(findByName(field(combo), "closeButton"))
        compare(inner(combo).popup.searchActive, false)
        compare(field(combo).text, "")
        compare(proxy(combo).filterString, "")
        compare(inner(combo).currentIndex, 2)
    }

    function test_current_data() {
        return [
            { tag: "none", index: -1, display: "Select", text: "", value: undefined, inner: -1 },
            { tag: "row 1", index: 1, display: "Beta", text: "Beta", value: 20, inner: 1 },
            { tag: "no text role", index: 1, textRole: "", display: "", text: "", value: 20, inner: 1 },
            { tag: "no value role", index: 1, valueRole: "", display: "Beta", text: "Beta", value: undefined, inner: 1 },
            { tag: "beyond the rows", index: 3, display: "", text: "", value: undefined, inner: -1 },
            { tag: "no model", index: 1, noModel: true, display: "", text: "", value: undefined, inner: -1 },
        ]
    }

    function test_current(data) {
        const properties = { currentIndex: data.index }
        if (data.textRole !== undefined)
            properties.textRole = data.textRole
        if (data.valueRole !== undefined)
            properties.valueRole = data.valueRole
        park()
        bench.clearMessages()
        const combo = createTemporaryObject(comboComponent, testCase, properties)
        if (data.noModel)
            combo.model = null
        compare(inner(combo).displayText, data.display)
        compare(combo.currentText, data.text)
        compare(combo.currentValue, data.value)
        compare(inner(combo).currentIndex, data.inner)
        expectNoWarnings(data.tag)
    }

    // Near the window's bottom the drop-down opens above the field with its
    // search field and every row; a search keeps it there, its foot at the
    // field, also once the rows left would fit below.
    function test_placement_data() {
        return [
            { tag: "room below", room: "all", above: false },
            { tag: "room below for one row", room: "one row", above: true },
            { tag: "at the bottom", room: "none", above: true },
        ]
    }

    function test_placement(data) {
        const combo = makeCombo()
        const popup = inner(combo).popup
        // The drop-down's height with every row and with one.
        open(combo)
        compare(shownNames(combo), ["Alpha", "Beta", "Gamma"])
        const full = popup.implicitContentHeight
        type("g")
        compare(shownNames(combo), ["Gamma"])
        const oneRow = popup.implicitContentHeight
        popup.close()
        tryCompare(popup, "visible", false)
        // Room below the field: 16 above the window's bottom, 4 below it.
        const room = { "all": full, "one row": oneRow + 8, "none": 0 }[data.room]
        combo.y = testCase.height - 16 - room - 4 - combo.height
        const fieldTop = combo.y
        const foot = () => popup.contentItem.mapToItem(testCase, 0, popup.height).y
        const top = () => popup.contentItem.mapToItem(testCase, 0, 0).y
        const placed = () => data.above ? foot() === fieldTop - 4 : top() === fieldTop + combo.height + 4
        open(combo)
        compare(shownNames(combo), ["Alpha", "Beta", "Gamma"])
        compare(popup.height, full)
        verify(placed(), `from ${top()} to ${foot()} by the field at ${fieldTop}`)
        type("g")
        compare(shownNames(combo), ["Gamma"])
        compare(popup.height, oneRow)
        verify(placed(), `from ${top()} to ${foot()} by the field at ${fieldTop}`)
        popup.close()
        tryCompare(popup, "visible", false)
    }

    function test_modelChangesWhileOpen_data() {
        return [
            { tag: "nulled" },
            { tag: "emptied" },
            { tag: "reset" },
        ]
    }

    function test_modelChangesWhileOpen(data) {
        const combo = makeCombo({ currentIndex: 2 })
        compare(combo.currentText, "Gamma")
        open(combo)
        type("g")
        if (data.tag === "nulled")
            combo.model = null
        else if (data.tag === "emptied")
            verify(rowsModel.removeRows(0, 3))
        else
            rowsModel.rows = [{ name: "Delta", note: "fourth", code: 40 }]
        compare(combo.currentText, "")
        compare(combo.currentValue, undefined)
        keyClick(Qt.Key_Backspace)
        keyClick(Qt.Key_Return)
        compare(inner(combo).currentIndex, -1)
        keyClick(Qt.Key_Escape)
        tryCompare(inner(combo).popup, "visible", false)
        compare(activatedSpy.count, 0)
        expectNoWarnings(data.tag)
    }
}
