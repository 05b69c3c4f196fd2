import QtQuick
import QtTest
import Nv.Components 1.0
import Nv.Style 1.0

// CustomComboBox over a ListModel and over Ui::ComboBoxModel: the alert of
// the current row follows the model, the closed box's icon does not while
// the rows' icons do, and no click or key chooses a disabled row.
ComponentsCase {
    id: testCase

    name: "CustomComboBox"
    width: 640
    height: 480

    readonly property url square: Qt.resolvedUrl("../data/square.svg")
    readonly property url otherIcon: Qt.resolvedUrl("../data/other.svg")

    Component {
        id: listModelComponent

        ListModel {}
    }

    Component {
        id: comboComponent

        CustomComboBox {
            id: combo

            property var activations: []

            x: 20
            y: 20
            textRole: "name"
            onActivated: (index) => activations.push(index)
        }
    }

    function rowsModel(rows) {
        const model = listModelComponent.createObject(testCase)
        for (const row of rows)
            model.append(Object.assign({ name: "", icon: "", alerted: false, message: "", enabled: true }, row))
        return model
    }

    function contentAlertOf(combo) {
        return findChild(combo.contentItem, child => child.iconType !== undefined)
    }

    function contentIconOf(combo) {
        return combo.contentItem.children[0].children[0]
    }

    function rowsOf(combo) {
        const list = combo.popup.contentItem
        const rows = []
        for (let i = 0; i < list.contentItem.children.length; ++i) {
            const child = list.contentItem.children[i]
            if (child.active !== undefined)
                rows.push(child)
        }
        rows.sort((a, b) => a.index - b.index)
        return rows
    }

    function openPopup(combo) {
        combo.popup.open()
        tryVerify(() => combo.popup.opened)
        tryVerify(() => rowsOf(combo).length === combo.count)
    }

    function init() {
        park()
    }

    // The style's field text, left behind by the replaced content item,
    // never shows beside the custom one.
    function test_onlyOwnContentShows() {
        const model = rowsModel([{ name: "Macro 1" }])
        const combo = createTemporaryObject(comboComponent, testCase, { model: model, currentIndex: 0 })
        for (let i = 0; i < combo.children.length; ++i) {
            const child = combo.children[i]
            if (child !== combo.contentItem && child instanceof Text)
                verify(!child.visible, `a stray text shows "${child.text}"`)
        }
        compare(combo.contentItem.text, "Macro 1")
        model.destroy()
    }

    // The current row's alert and message follow the model's data changes
    // of their roles, without a change of the current index.
    function test_alertFollowsModel() {
        const model = rowsModel([{ name: "Macro 1", alerted: true, message: "Incomplete" }, { name: "Macro 2" }])
        const combo = createTemporaryObject(comboComponent, testCase, { model: model, currentIndex: 0,
                                                                        isAlertedRole: "alerted",
                                                                        alertMessageRole: "message" })
        const alert = contentAlertOf(combo)
        verify(alert.visible)
        compare(alert.iconType, InfoIcon.IconType.Error)
        compare(alert.tooltipText, "Incomplete")
        model.setProperty(0, "message", "Events missing")
        compare(alert.tooltipText, "Events missing")
        model.setProperty(0, "alerted", false)
        verify(!alert.visible)
        combo.currentIndex = -1
        compare(combo.displayText, "Select")
        verify(!alert.visible)
        compare(alert.tooltipText, "")
        model.destroy()
    }

    function test_closedIconIgnoresIconChanges() {
        const model = rowsModel([{ name: "A", icon: String(testCase.square) }, { name: "B", icon: String(testCase.square) }])
        const combo = createTemporaryObject(comboComponent, testCase, { model: model, currentIndex: 0,
                                                                        iconSourceRole: "icon" })
        compare(combo.contentItem.iconSource, String(testCase.square))
        verify(contentIconOf(combo).visible)
        model.setProperty(0, "icon", String(testCase.otherIcon))
        compare(combo.contentItem.iconSource, String(testCase.square))
        openPopup(combo)
        compare(rowsOf(combo)[0].iconSource, String(testCase.otherIcon))
        combo.popup.close()
        combo.currentIndex = 1
        combo.currentIndex = 0
        compare(combo.contentItem.iconSource, String(testCase.otherIcon))
        combo.iconSourceRole = ""
        compare(combo.contentItem.iconSource, "")
        verify(!contentIconOf(combo).visible)
        model.destroy()
    }

    // Over the users' choice list: a disabled row is drawn disabled and a
    // click on it neither chooses it nor closes the list.
    function test_disabledRowTakesNoClick() {
        const choices = bench.comboBoxModel([{ value: 125, name: "125 Hz" }, { value: 500, name: "500 Hz", enabled: false },
                                             { value: 1000, name: "1000 Hz" }])
        const combo = createTemporaryObject(comboComponent, testCase, { model: choices, textRole: "nameRole",
                                                                        valueRole: "valueRole",
                                                                        enabledRole: "enabledRole", currentIndex: 0 })
        openPopup(combo)
        const rows = rowsOf(combo)
        verify(!rows[1].enabled)
        compare(rows[1].contentItem.children[0].children[1].children[0].color, Palettes.neutral500)
        mouseClick(rows[1])
        verify(combo.popup.opened)
        compare(combo.activations, [])
        mouseClick(rows[2])
        compare(combo.activations, [2])
        compare(combo.currentValue, 1000)
        tryVerify(() => !combo.popup.visible)
    }

    // A, B (disabled), C, D (disabled): keys never choose B or D; in the
    // open list the highlight passes over them.
    function test_keysSkipDisabledRows_data() {
        return [
            { tag: "down onto a disabled row", current: 0, keys: [Qt.Key_Down], activations: [], index: 0 },
            { tag: "up onto a disabled row", current: 2, keys: [Qt.Key_Up], activations: [], index: 2 },
            { tag: "end on a disabled row", current: 2, keys: [Qt.Key_End], activations: [], index: 2 },
            { tag: "page down on a disabled row", current: 2, keys: [Qt.Key_PageDown], activations: [], index: 2 },
            { tag: "home on an enabled row", current: 2, keys: [Qt.Key_Home], activations: [0], index: 0 },
            { tag: "type-ahead to a disabled row", current: 0, keys: ["b"], activations: [], index: 0 },
            { tag: "type-ahead to an enabled row", current: 0, keys: ["c"], activations: [2], index: 2 },
            { tag: "list: down passes over", current: 0, open: true, keys: [Qt.Key_Down, Qt.Key_Return],
              activations: [2], index: 2 },
            { tag: "list: end goes to the last enabled row", current: 0, open: true, keys: [Qt.Key_End, Qt.Key_Return],
              activations: [2], index: 2 },
            { tag: "list: type-ahead passes over", current: 2, open: true, keys: ["d", Qt.Key_Return],
              activations: [2], index: 2 },
            { tag: "list: return on a disabled current row", current: 1, open: true, keys: [Qt.Key_Return],
              activations: [], index: 1, staysOpen: true },
            { tag: "list: space on a disabled current row", current: 1, open: true, keys: [Qt.Key_Space],
              activations: [], index: 1, staysOpen: true },
            { tag: "no enabled role: down", current: 0, keys: [Qt.Key_Down], activations: [1], index: 1,
              noEnabledRole: true },
        ]
    }

    function test_keysSkipDisabledRows(data) {
        const model = rowsModel([{ name: "Alpha" }, { name: "Bravo", enabled: false }, { name: "Charlie" },
                                 { name: "Delta", enabled: false }])
        const combo = createTemporaryObject(comboComponent, testCase, {
            model: model, currentIndex: data.current, enabledRole: data.noEnabledRole ? "" : "enabled" })
        combo.forceActiveFocus()
        if (data.open)
            openPopup(combo)
        for (const key of data.keys)
            keyClick(key)
        compare(combo.activations, data.activations)
        compare(combo.currentIndex, data.index)
        if (data.open)
            compare(combo.popup.visible, data.staysOpen === true)
        combo.popup.close()
        model.destroy()
    }
}
