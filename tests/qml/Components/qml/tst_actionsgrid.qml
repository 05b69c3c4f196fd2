import QtQuick
import QtTest
import Nv.Components 1.0
import Nv.Style 1.0

// ActionsGridView and ActionDelegate: sizes by entry count, clicks that
// report and change nothing, the colour rule (hover before current), long
// names that wrap and cells that follow the model's rows.
ComponentsCase {
    id: testCase

    name: "ActionsGrid"
    width: 480
    height: 360

    readonly property url square: Qt.resolvedUrl("../data/square.svg")

    Component {
        id: gridComponent

        ActionsGridView {
            x: 10
            y: 10
        }
    }

    Component {
        id: listModelComponent

        ListModel {}
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    function entries(count) {
        const list = []
        for (let i = 0; i < count; ++i)
            list.push({ value: i, name: `Action ${i}`, icon: testCase.square })
        return list
    }

    function cellsOf(grid) {
        const positioner = grid.children[1]
        const cells = []
        for (let i = 0; i < positioner.children.length; ++i) {
            const child = positioner.children[i]
            if (child.current !== undefined)
                cells.push(child)
        }
        cells.sort((a, b) => a.index - b.index)
        return cells
    }

    function labelOf(cell) {
        return findChild(cell.contentItem, child => child instanceof Text)
    }

    function init() {
        park()
    }

    function test_implicitSize_data() {
        return [
            { tag: "empty", count: 0, size: [8, 8] },
            { tag: "one", count: 1, size: [93, 64] },
            { tag: "four", count: 4, size: [348, 64] },
            { tag: "five", count: 5, size: [348, 120] },
            { tag: "twelve", count: 12, size: [348, 176] },
        ]
    }

    // Over the users' model type; cells 85 × 56 in row order.
    function test_implicitSize(data) {
        const grid = createTemporaryObject(gridComponent, testCase, { model: bench.comboBoxModel(entries(data.count)) })
        compare(grid.implicitWidth, data.size[0])
        compare(grid.implicitHeight, data.size[1])
        const cells = cellsOf(grid)
        compare(cells.length, data.count)
        if (data.count === 5) {
            compare([cells[4].x, cells[4].y, cells[4].width, cells[4].height], [0, 56, 85, 56])
            compare([cells[3].x, cells[3].y], [255, 0])
        }
    }

    function test_clickReportsOnly() {
        const grid = createTemporaryObject(gridComponent, testCase, { model: bench.comboBoxModel(entries(5)), currentIndex: 1 })
        const selected = createTemporaryObject(spyComponent, testCase, { target: grid, signalName: "itemSelected" })
        const cells = cellsOf(grid)
        mouseClick(cells[3], 40, 28)
        mouseClick(cells[1], 40, 28)
        compare(selected.count, 2)
        compare(selected.signalArguments[0][0], 3)
        compare(selected.signalArguments[1][0], 1)
        compare(grid.currentIndex, 1)
        verify(cells[1].current)
        verify(!cells[3].current)

        // Only the owner moves the current cell, and that emits nothing.
        grid.currentIndex = 4
        verify(cells[4].current && !cells[1].current)
        compare(selected.count, 2)
        grid.currentIndex = 9
        verify(cells.every(cell => !cell.current))
    }

    // Background and content colours; hover wins over current.
    function test_colours() {
        const grid = createTemporaryObject(gridComponent, testCase, { model: bench.comboBoxModel(entries(3)), currentIndex: 0 })
        const cells = cellsOf(grid)
        const check = (cell, background, content, what) => {
            settleColor(cell.background, "color", background, `${what} background`)
            settleColor(labelOf(cell), "color", content, `${what} name`)
        }
        check(cells[0], Palettes.neutral800, Palettes.accent500, "current")
        check(cells[1], Palettes.neutral600, Palettes.neutral300, "resting")
        mouseMove(cells[0], 40, 28)
        check(cells[0], Palettes.neutral700, Palettes.neutral100, "current, hovered")
        comparePixels(cells[0], "actiongrid-current-hovered", [{ at: [42, 2], color: Palettes.neutral700, what: "cell" }])
        mouseMove(cells[1], 40, 28)
        check(cells[0], Palettes.neutral800, Palettes.accent500, "current, left")
        check(cells[1], Palettes.neutral700, Palettes.neutral100, "hovered")
    }

    function settleColor(object, property, expected, what) {
        tryVerify(() => Qt.colorEqual(object[property], expected), 3000, `${what}: ${object[property]}, expected ${expected}`)
    }

    // A name too long for one line takes more lines, never cut, and every
    // cell grows to the highest one so that the rows stay even; a grid of
    // short names keeps its 56-high cells.
    function test_longNameWraps() {
        const model = listModelComponent.createObject(testCase)
        model.append({ nameRole: "A very long action name indeed", iconSourceRole: "" })
        model.append({ nameRole: "Fits", iconSourceRole: "" })
        model.append({ nameRole: "Unbreakablelongwordwithoutspaces", iconSourceRole: "" })
        const grid = createTemporaryObject(gridComponent, testCase, { model: model })
        const cells = cellsOf(grid)
        for (const cell of cells) {
            const label = labelOf(cell)
            verify(!label.truncated, cell.name)
            verify(label.width <= cell.width, cell.name)
            // Once laid out: the cell holds all of its name.
            tryVerify(() => label.mapToItem(cell, 0, 0).y >= 0
                            && label.mapToItem(cell, 0, 0).y + label.contentHeight <= cell.height, 3000, cell.name)
        }
        verify(labelOf(cells[0]).lineCount > 1)
        compare(labelOf(cells[1]).lineCount, 1)
        verify(labelOf(cells[2]).lineCount > 1)
        verify(cells[0].height > 56)
        compare(cells[1].height, cells[0].height)
        tryCompare(grid, "implicitHeight", cells[0].height + 8)
        model.remove(0)
        model.remove(1)
        tryCompare(cellsOf(grid)[0], "height", 56)
        tryCompare(grid, "implicitHeight", 64)
        model.destroy()
    }

    // Inserted, removed and reset rows: the cells follow, names by row.
    function test_rowsFollow() {
        const model = listModelComponent.createObject(testCase)
        for (const name of ["A", "B", "C"])
            model.append({ nameRole: name, iconSourceRole: "" })
        const grid = createTemporaryObject(gridComponent, testCase, { model: model, currentIndex: 1 })
        compare(cellsOf(grid).map(cell => cell.name), ["A", "B", "C"])
        model.insert(1, { nameRole: "X", iconSourceRole: "" })
        compare(cellsOf(grid).map(cell => cell.name), ["A", "X", "B", "C"])
        verify(cellsOf(grid)[1].current)
        model.remove(0)
        compare(cellsOf(grid).map(cell => cell.name), ["X", "B", "C"])
        tryCompare(grid, "implicitWidth", 263)

        const choices = bench.comboBoxModel(entries(2))
        grid.model = choices
        compare(cellsOf(grid).map(cell => cell.name), ["Action 0", "Action 1"])
        bench.resetComboBoxModel(choices, entries(6))
        compare(cellsOf(grid).length, 6)
        tryCompare(grid, "implicitHeight", 120)
        model.destroy()
    }
}
