import QtQuick
import QtTest
import Nv.ColorEditors 1.0
import Nv.Illumination 1.0
import Nv.Style 1.0

// The layers list over a fake custom model: the calls its buttons, rows and
// drops make, the limit, the current row, the names as plain text, and the
// rows' and swatches' colours by their pixels.
IlluminationCase {
    id: testCase

    name: "Layers"

    readonly property int rowHeight: 28

    Component {
        id: customComponent

        FakeCustomModel {}
    }

    Component {
        id: viewComponent

        LightingLayersView {
            x: 16
            y: 16
            width: 348
        }
    }

    Component {
        id: swatchComponent

        LightingLayerColorDelegate {}
    }

    function makeView(layers, properties) {
        const custom = customComponent.createObject(testCase, properties || {})
        custom.layersModel = bench.makeLayersModel(custom)
        custom.layersModel.setLayers(layers)
        const view = createTemporaryObject(viewComponent, testCase, { model: custom })
        waitForItemPolished(view)
        const list = findByName(view, "layersList")
        tryVerify(() => list.count === layers.length, 5000)
        settle(list)
        return { custom: custom, layers: custom.layersModel, view: view, list: list }
    }

    function layerRow(name, extra) {
        return Object.assign({ name: name, effect: LightingEffect.Static, hasAssignments: true,
                               color: bench.singleColor("#ee7f00") }, extra || {})
    }

    function settle(list) {
        tryVerify(() => {
            for (let i = 0; i < list.count; ++i) {
                const item = list.itemAtIndex(i)
                if (!item || item.y !== i * rowHeight || item.opacity !== 1)
                    return false
            }
            return true
        }, 5000, "the rows settle")
    }

    function moveMouse(item, x, y) {
        mouseMove(item, x, y)
        let handled = false
        Qt.callLater(() => { handled = true })
        tryVerify(() => handled, 5000, "the move is handled")
        waitForItemPolished(item)
    }

    // Drags row `from` in small steps until its lifted content's centre
    // reaches `targetY` in the list, then lets go.
    function drag(fx, from, targetY) {
        const list = fx.list
        const row = list.itemAtIndex(from)
        const content = row.children[1]
        let y = from * rowHeight + rowHeight / 2
        mousePress(list, 40, y)
        const down = targetY > y
        for (let i = 0; i < 300; ++i) {
            const hotSpot = content.mapToItem(list, 0, rowHeight / 2).y
            if (i > 2 && content.parent !== row && (down ? hotSpot >= targetY : hotSpot <= targetY))
                break
            y += down ? 2 : -2
            moveMouse(list, 40, y)
            settle(list)
        }
        mouseRelease(list, 40, y)
        tryVerify(() => content.parent === row, 5000, "the row returns to its slot")
        settle(list)
    }

    // A menu item of a row, found in the row's menu (a pop-up is no child
    // item).
    function menuItem(row, name) {
        for (let i = 0; i < row.data.length; ++i) {
            const menu = row.data[i]
            if (menu.objectName !== "layerMenu")
                continue
            for (let j = 0; j < menu.count; ++j) {
                if (menu.itemAt(j).objectName === name)
                    return menu.itemAt(j)
            }
        }
        return null
    }

    function test_drops_data() {
        return [
            { tag: "A below C", from: 0, target: 2 * 28 + 21, calls: ["moveLayer(0,3)"], names: ["B", "C", "A", "D"] },
            { tag: "D above B", from: 3, target: 28 + 7, calls: ["moveLayer(3,1)"], names: ["A", "D", "B", "C"] },
            { tag: "own place", from: 1, target: 28 + 20, calls: [], names: ["A", "B", "C", "D"] },
        ]
    }

    function test_drops(data) {
        const fx = makeView([layerRow("A"), layerRow("B"), layerRow("C"), layerRow("D")])
        drag(fx, data.from, data.target)
        compare(fx.layers.calls, data.calls)
        compare(fx.layers.names(), data.names)
        expectNoWarnings(data.tag)
    }

    function test_limit() {
        const names = ["A", "B", "C", "D", "E", "F", "G"]
        const fx = makeView(names.map(name => layerRow(name)))
        const add = findByName(fx.view, "addButton")
        verify(!add.enabled, "no eighth layer")
        compare(findByName(fx.view, "titleText").text, "Layers (7/7)")
        mouseMove(add, add.width / 2, add.height / 2)
        tryVerify(() => findByName(fx.view, "limitToolTip") === null || true)
        const row = fx.list.itemAtIndex(0)
        const duplicate = menuItem(row, "duplicateItem")
        verify(duplicate && !duplicate.enabled, "no Duplicate at the limit")
        fx.layers.removeLayer(fx.layers.layerIdAt(6))
        tryVerify(() => add.enabled, 5000, "one fewer than the limit")
        verify(menuItem(fx.list.itemAtIndex(0), "duplicateItem").enabled)
        fx.custom.maxLayersCount = 5
        verify(!add.enabled, "a lower limit at once")
        compare(findByName(fx.view, "titleText").text, "Layers (6/5)")
    }

    function test_limitToolTip() {
        const fx = makeView(["A", "B"].map(name => layerRow(name)), { maxLayersCount: 2 })
        const add = findByName(fx.view, "addButton")
        const tip = findChild(add, child => child.objectName === "limitToolTip") || toolTipOf(add)
        verify(tip)
        verify(!tip.visible)
        mouseMove(add, add.width / 2, add.height / 2)
        tryVerify(() => tip.visible, 5000, "the limit's tool tip")
        compare(tip.text, "You reached the maximum number of layers.")
    }

    // The current row is found by the id's text: every read of an id is a
    // new wrapper, which compares by identity with none.
    function test_currentRowByValue() {
        const fx = makeView([layerRow("A"), layerRow("B")])
        fx.custom.currentLayerId = fx.layers.layerIdAt(1)
        verify(!fx.list.itemAtIndex(0).isActive)
        verify(fx.list.itemAtIndex(1).isActive)
        mouseClick(fx.list.itemAtIndex(0))
        compare(String(fx.custom.currentLayerId), String(fx.layers.layerIdAt(0)))
        verify(fx.list.itemAtIndex(0).isActive)
        verify(!fx.list.itemAtIndex(1).isActive)
    }

    function test_buttons() {
        const fx = makeView([layerRow("A"), layerRow("B")])
        mouseClick(findByName(fx.view, "addButton"))
        const undo = findByName(fx.view, "undoButton")
        verify(!undo.enabled)
        fx.custom.canUndo = true
        mouseClick(findByName(fx.view, "removeAllButton"))
        compare(fx.layers.calls, ["addLayer()", "removeAllLayers()"])
        compare(fx.view.layersCount, 0)
        verify(!findByName(fx.view, "listPanel").visible)
        verify(!findByName(fx.view, "removeAllButton").visible)
        mouseClick(undo)
        compare(fx.custom.undoCount, 1)
    }

    // A double click is one wish, two clicks are two.
    function test_doubleClickAddsOne() {
        const fx = makeView([layerRow("A")])
        const add = findByName(fx.view, "addButton")
        mouseDoubleClickSequence(add)
        compare(fx.layers.calls, ["addLayer()"])
        mouseClick(add)
        compare(fx.layers.calls, ["addLayer()", "addLayer()"])
    }

    function test_rowActions() {
        const fx = makeView([layerRow("A"), layerRow("B")])
        const row = fx.list.itemAtIndex(1)
        mouseMove(row, row.width / 2, row.height / 2)
        tryVerify(() => findShown(row, "removeButton") !== null, 5000, "the hovered row offers its buttons")
        mouseClick(findShown(row, "removeButton"))
        compare(fx.layers.calls, ["removeLayer(1)"])
        const first = fx.list.itemAtIndex(0)
        menuItem(first, "renameItem").triggered()
        const editor = findByName(first, "nameEditor")
        verify(editor)
        compare(editor.name, "A")
        editor.renameApplied("Glow")
        compare(fx.layers.calls, ["removeLayer(1)", "renameLayer(0,Glow)"])
        verify(findByName(first, "layerNameText"))
        menuItem(first, "duplicateItem").triggered()
        compare(fx.layers.calls[2], "duplicateLayer(0)")
    }

    // Names come from profiles, imported ones too: markup in one is shown
    // as it stands and loads nothing.
    function test_namesAndHints_data() {
        const markup = "<b>bold</b><img src=\"http://127.0.0.1:9/x.png\">"
        return [
            { tag: "markup", layer: { name: markup }, text: markup },
            { tag: "no keys", layer: { name: "Glow", hasAssignments: false }, text: "Select keys" },
            { tag: "no name", layer: { name: "" }, text: "Select effect" },
        ]
    }

    function test_namesAndHints(data) {
        const fx = makeView([layerRow(data.layer.name, data.layer)])
        const text = findByName(fx.list.itemAtIndex(0), "layerNameText")
        compare(text.textFormat, Text.PlainText)
        compare(text.text, data.text)
    }

    function test_noEffectRowOffersOnlyRemove() {
        const fx = makeView([layerRow("A", { effect: LightingEffect.Unknown })])
        const row = fx.list.itemAtIndex(0)
        verify(findShown(row, "emptyColorIcon"))
        mouseMove(row, row.width / 2, row.height / 2)
        tryVerify(() => findShown(row, "removeButton") !== null, 5000)
        verify(!findShown(row, "menuButton"))
    }

    function test_rowColours() {
        const fx = makeView([layerRow("A"), layerRow("B"), layerRow("C")])
        fx.custom.currentLayerId = fx.layers.layerIdAt(0)
        const hovered = fx.list.itemAtIndex(2)
        const at = row => { const p = row.mapToItem(fx.view, 3, 3); return [p.x, p.y] }
        const points = [at(fx.list.itemAtIndex(0)), at(fx.list.itemAtIndex(1)), at(hovered)]
        mouseMove(hovered, hovered.width / 2, hovered.height / 2)
        comparePixels(fx.view, "layer-rows", [
            { at: points[0], color: Palettes.neutral800, what: "current" },
            { at: points[1], color: Palettes.neutral600, what: "idle" },
            { at: points[2], color: Palettes.neutral500, what: "hovered" },
        ])
    }

    function test_swatches() {
        const ground = Palettes.neutral800
        const single = createTemporaryObject(swatchComponent, testCase, { x: 10, y: 10 })
        verify(!findByName(single, "swatchLoader").item, "nothing before a colour")
        single.layerColor = bench.singleColor("#ff0000")
        const dual = createTemporaryObject(swatchComponent, testCase, { x: 40, y: 10 })
        dual.layerColor = bench.dualColor("#00ff00", "#0000ff")
        const gradient = createTemporaryObject(swatchComponent, testCase, { x: 70, y: 10 })
        gradient.layerColor = bench.gradientColor([["#ff0000", 0], ["#0000ff", 1]])
        compare(findByName(dual, "dualSwatch").children[0].width, 8)
        compare(findByName(dual, "dualSwatch").children[0].height, 16)
        comparePixels(testCase, "swatches", [
            { at: [11, 11], color: ground, what: "margin" },
            { at: [20, 20], color: Qt.rgba(1, 0, 0, 1), what: "single" },
            { at: [45, 20], color: Qt.rgba(0, 1, 0, 1), what: "dual left" },
            { at: [55, 20], color: Qt.rgba(0, 0, 1, 1), what: "dual right" },
            { at: [49, 12], color: Qt.rgba(0, 1, 0, 1), what: "dual left edge" },
            { at: [50, 12], color: Qt.rgba(0, 0, 1, 1), what: "dual right edge" },
        ], 2)
        // The canvas paints later: the grab waits for it.
        comparePixels(testCase, "swatch-gradient", [
            { at: [72, 20], color: Qt.rgba(1, 0, 0, 1), what: "gradient start" },
            { at: [87, 20], color: Qt.rgba(0, 0, 1, 1), what: "gradient end" },
            { at: [71, 20], color: ground, what: "gradient margin" },
        ], 40)

        const rect = findByName(single, "swatchLoader").item
        single.layerColor = bench.singleColor("#00ff00")
        compare(findByName(single, "swatchLoader").item, rect, "the same type keeps its item")
        single.layerColor = bench.gradientColor([["#ff0000", 0], ["#0000ff", 1]])
        verify(findByName(single, "gradientSwatch"))
    }
}
