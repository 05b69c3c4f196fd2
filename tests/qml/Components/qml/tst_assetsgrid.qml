import QtQuick
import QtTest
import Tavrin.TestBench 1.0
import Nv.Components 1.0
import Nv.Style 1.0

// AssetsGridView and its tiles over the fake models: scrolling the current
// asset into view, static sets, the order of a removal and its replacement,
// imports, the tiles' hover and selection look, touch ignored; and one
// import over a real store's model.
ComponentsCase {
    id: testCase

    name: "AssetsGrid"
    width: 480
    height: 400

    Component {
        id: fakeModelComponent

        FakeAssetsModel {}
    }

    Component {
        id: staticModelComponent

        FakeStaticAssetsModel {}
    }

    Component {
        id: viewComponent

        AssetsGridView {
            id: view

            x: 20
            y: 20
            width: 324
            height: 128
            isStatic: false
            currentAssetUrl: ""
            onAssetSelected: (assetUrl) => {
                if (view.model.note)
                    view.model.note(`assetSelected(${assetUrl})`)
            }
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    property url picture: ""

    function initTestCase() {
        picture = bench.quadrantsPicture("tile", 40, 40, "#ff0000", "#00ff00", "#0000ff", "#ffff00")
    }

    function init() {
        park()
    }

    function assetRows(count, firstRemovable) {
        const rows = []
        for (let i = 0; i < count; ++i)
            rows.push({ assetUrl: `file:///assets/asset${i}.png`, previewUrl: testCase.picture,
                        isRemovable: i >= (firstRemovable || 0) })
        return rows
    }

    function makeView(model, properties) {
        return createTemporaryObject(viewComponent, testCase, Object.assign({ model: model }, properties || {}))
    }

    function tilesOf(view) {
        const grid = view.children[0].contentItem.children[0]
        const tiles = []
        for (let i = 0; i < grid.children.length; ++i) {
            const child = grid.children[i]
            if (child.isSelected !== undefined)
                tiles.push(child)
        }
        tiles.sort((a, b) => a.index - b.index)
        return tiles
    }

    function addTileOf(view) {
        return view.children[0].contentItem.children[0].children[0]
    }

    function fileDialogOf(view) {
        for (let i = 0; i < view.data.length; ++i) {
            if (view.data[i].selectedFile !== undefined)
                return view.data[i]
        }
        return null
    }

    // The worked example: 40 assets behind an add tile, 8 columns, 128 high.
    function test_scrollExample() {
        const model = createTemporaryObject(fakeModelComponent, testCase, { rows: assetRows(40) })
        const view = makeView(model)
        const flickable = view.children[0]
        tryCompare(flickable, "contentHeight", 236)
        verify(flickable.interactive)
        compare(flickable.contentY, -2)
        view.currentAssetUrl = "file:///assets/asset30.png"
        compare(flickable.contentY, 26)
        view.currentAssetUrl = "file:///assets/asset0.png"
        compare(flickable.contentY, -2)
        // A tile inside the band leaves the position alone.
        view.currentAssetUrl = "file:///assets/asset10.png"
        compare(flickable.contentY, -2)
        view.currentAssetUrl = "file:///nowhere.png"
        compare(flickable.contentY, -2)
    }

    function test_sizes_data() {
        return [
            { tag: "empty", count: 0, isStatic: false, height: 36 },
            { tag: "empty, static", count: 0, isStatic: true, height: 0 },
            { tag: "eight, static", count: 8, isStatic: true, height: 36 },
            { tag: "eight", count: 8, isStatic: false, height: 76 },
        ]
    }

    function test_sizes(data) {
        const model = createTemporaryObject(data.isStatic ? staticModelComponent : fakeModelComponent, testCase,
                                            { rows: assetRows(data.count) })
        const view = makeView(model, { isStatic: data.isStatic, height: 200 })
        tryCompare(view, "implicitHeight", data.height)
        compare(view.implicitWidth, 324)
        verify(!view.children[0].interactive)
    }

    // A static set: its first asset in the first cell, no add tile, no
    // filters, and a model without assetAdded is no warning.
    function test_static() {
        bench.clearMessages()
        const model = createTemporaryObject(staticModelComponent, testCase, { rows: assetRows(3, 3) })
        const view = makeView(model, { isStatic: true, currentAssetUrl: "file:///assets/asset1.png" })
        const tiles = tilesOf(view)
        compare(tiles.length, 3)
        tryCompare(tiles[0], "x", 0)
        compare(tiles[1].x, 40)
        verify(!addTileOf(view).visible)
        compare(fileDialogOf(view).nameFilters, [])
        verify(tiles[1].isSelected && !tiles[0].isSelected)
        verify(!tiles[1].children[3].active)
        expectNoWarnings("static view")
    }

    function test_tapSelects() {
        const model = createTemporaryObject(fakeModelComponent, testCase, { rows: assetRows(3) })
        const view = makeView(model, { currentAssetUrl: "file:///assets/asset1.png" })
        const selected = createTemporaryObject(spyComponent, testCase, { target: view, signalName: "assetSelected" })
        const tiles = tilesOf(view)
        tryCompare(tiles[0], "x", 40)
        mouseClick(tiles[2], 18, 18)
        mouseClick(tiles[1], 18, 18)
        compare(selected.count, 2)
        compare(String(selected.signalArguments[0][0]), "file:///assets/asset2.png")
        compare(String(selected.signalArguments[1][0]), "file:///assets/asset1.png")
        compare(String(view.currentAssetUrl), "file:///assets/asset1.png")
    }

    function removeViaButton(view, tile) {
        mouseMove(tile, 18, 18)
        const button = tile.children[3].item
        verify(button)
        mouseClick(button, 6, 6)
    }

    // The replacement is chosen and announced before the removal is asked;
    // it is the first row that is not the removed asset, else none.
    function test_removal_data() {
        return [
            { tag: "built-in first", rows: assetRows(3, 1), remove: 2,
              replacement: "file:///assets/asset0.png", lookups: ["assetAt(0)"] },
            { tag: "removing row 0", rows: assetRows(3), remove: 0,
              replacement: "file:///assets/asset1.png", lookups: ["assetAt(0)", "assetAt(1)"] },
            { tag: "removing the only row", rows: assetRows(1), remove: 0, replacement: "", lookups: ["assetAt(0)"] },
        ]
    }

    function test_removal(data) {
        const model = createTemporaryObject(fakeModelComponent, testCase, { rows: data.rows })
        const removed = `file:///assets/asset${data.remove}.png`
        const view = makeView(model, { currentAssetUrl: removed })
        const tiles = tilesOf(view)
        tryCompare(tiles[0], "x", 40)
        model.clearCalls()
        removeViaButton(view, tiles[data.remove])
        compare(model.calls, data.lookups.concat([`assetSelected(${data.replacement})`, `removeAsset(${removed})`]))
        compare(tilesOf(view).length, data.rows.length)
        model.finishPending()
        compare(tilesOf(view).length, data.rows.length - 1)
    }

    // A built-in asset has no remove button; a user asset's button shows
    // on hover only, yet takes a press while transparent.
    function test_removeButton() {
        const model = createTemporaryObject(fakeModelComponent, testCase, { rows: assetRows(2, 1) })
        const view = makeView(model)
        const tiles = tilesOf(view)
        verify(!tiles[0].children[3].item)
        const button = tiles[1].children[3].item
        verify(button)
        compare(button.opacity, 0)
        verify(button.visible && button.enabled)
        mouseMove(tiles[1], 18, 18)
        tryCompare(button, "opacity", 1)
        // Over the overhanging button the tile stays hovered.
        mouseMove(button, 11, 1)
        tryCompare(tiles[1].children[2], "opacity", 0.5)
        verify(button.hovered)
    }

    // The shade shows on a hovered tile that is not selected; the frame is
    // white on the selected one.
    function test_shade_data() {
        return [
            { tag: "resting", selected: false, hover: false, shade: 0, frame: Palettes.neutral700 },
            { tag: "hovered", selected: false, hover: true, shade: 0.5, frame: Palettes.neutral700 },
            { tag: "selected", selected: true, hover: false, shade: 0, frame: Palettes.neutral00 },
            { tag: "selected, hovered", selected: true, hover: true, shade: 0, frame: Palettes.neutral00 },
        ]
    }

    function test_shade(data) {
        const model = createTemporaryObject(fakeModelComponent, testCase, { rows: assetRows(1) })
        const view = makeView(model, { currentAssetUrl: data.selected ? "file:///assets/asset0.png" : "" })
        const tile = tilesOf(view)[0]
        tryCompare(tile, "x", 40)
        if (data.hover)
            mouseMove(tile, 18, 18)
        tryCompare(tile.children[2], "opacity", data.shade)
        // Top left of the tile is red; the shade darkens it by half.
        const red = data.shade > 0 ? Qt.rgba(0.5, 0, 0, 1) : Qt.rgba(1, 0, 0, 1)
        comparePixels(view, `assets-tile-${data.tag}`, [
            { at: [40 + 8, 8], color: red, what: "preview" },
            { at: [40 - 2, 18], color: data.frame, what: "frame" },
        ], 3)
    }

    function test_touchIgnored() {
        const model = createTemporaryObject(fakeModelComponent, testCase, { rows: assetRows(1) })
        const view = makeView(model)
        const selected = createTemporaryObject(spyComponent, testCase, { target: view, signalName: "assetSelected" })
        const tile = tilesOf(view)[0]
        tryCompare(tile, "x", 40)
        const touch = touchEvent(tile)
        touch.press(0, tile, 18, 18).commit()
        compare(tile.children[2].opacity, 0)
        // After the release only the selection is checked: Qt 6.4 may hover
        // mouse-only handlers at the touch point at a later frame.
        touch.release(0, tile, 18, 18).commit()
        compare(selected.count, 0)
    }

    // Accepting the file dialog imports its file; the model's later
    // assetAdded selects what it names, a new row or a stored duplicate.
    function test_import_data() {
        return [
            { tag: "new image", file: "new", tiles: 3, selected: "file:///fake-store/new.png" },
            { tag: "duplicate", file: "asset1", tiles: 2, selected: "file:///assets/asset1.png" },
        ]
    }

    function test_import(data) {
        const model = createTemporaryObject(fakeModelComponent, testCase, { rows: assetRows(2) })
        const view = makeView(model)
        const selected = createTemporaryObject(spyComponent, testCase, { target: view, signalName: "assetSelected" })
        const dialog = fileDialogOf(view)
        compare(dialog.nameFilters, model.nameFilters)
        compare(dialog.title, "Select Image")
        model.clearCalls()
        const file = bench.quadrantsPicture(data.file, 8, 8, "red", "red", "red", "red")
        dialog.fileAccepted(file)
        compare(model.calls, [`addAsset(${file})`])
        compare(selected.count, 0)
        model.finishPending()
        compare(selected.count, 1)
        compare(String(selected.signalArguments[0][0]), data.selected)
        compare(tilesOf(view).length, data.tiles)
    }

    // A static view does not listen to the model's imports.
    function test_staticIgnoresAssetAdded() {
        const model = createTemporaryObject(fakeModelComponent, testCase, { rows: assetRows(1) })
        const view = makeView(model, { isStatic: true })
        const selected = createTemporaryObject(spyComponent, testCase, { target: view, signalName: "assetSelected" })
        model.assetAdded("file:///assets/asset0.png")
        compare(selected.count, 0)
    }

    // The numpad store's model: a file accepted in the dialog is stored,
    // becomes a tile and is selected.
    function test_importIntoStore() {
        const model = bench.storeAssetsModel()
        tryVerify(() => bench.storeReady())
        const view = makeView(model)
        const selected = createTemporaryObject(spyComponent, testCase, { target: view, signalName: "assetSelected" })
        compare(tilesOf(view).length, 0)
        const dialog = fileDialogOf(view)
        compare(dialog.nameFilters, model.nameFilters)
        dialog.fileAccepted(bench.quadrantsPicture("import", 64, 64, "#ff0000", "#00ff00", "#0000ff", "#ffff00"))
        tryCompare(selected, "count", 1, 10000)
        compare(tilesOf(view).length, 1)
        compare(String(selected.signalArguments[0][0]), String(model.assetAt(0)))
        verify(tilesOf(view)[0].isRemovable)
    }
}
