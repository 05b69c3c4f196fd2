import QtQuick
import QtTest
import Nv.Components 1.0

// DynamicGridView: the cell size from width, height and item count, and one
// finite column at widths below the minimum.
ComponentsCase {
    id: testCase

    name: "DynamicGridView"

    Component {
        id: gridComponent

        DynamicGridView {
            model: 0
            delegate: Item {}
        }
    }

    function test_cells_data() {
        return [
            { tag: "one row", width: 1000, height: 300, count: 3, cell: [1000 / 3, 300] },
            { tag: "exactly the minimum wraps", width: 600, height: 300, count: 3, cell: [200, 200] },
            { tag: "10 items in 1000", width: 1000, height: 300, count: 10, cell: [200, 200] },
            { tag: "10 items in 1100", width: 1100, height: 300, count: 10, cell: [220, 200] },
            { tag: "one row follows the height", width: 1000, height: 300, count: 3, thenHeight: 400,
              cell: [1000 / 3, 400] },
            { tag: "wrapping ignores the height", width: 1000, height: 300, count: 10, thenHeight: 400,
              cell: [200, 200] },
            { tag: "fewer items switch to one row", width: 1000, height: 300, count: 10, thenCount: 4,
              cell: [250, 300] },
            { tag: "narrower than the minimum", width: 150, height: 300, count: 3, cell: [150, 200] },
            // The grid refuses a cell width of 0 and keeps its default 100.
            { tag: "width 0", width: 0, height: 300, count: 3, cell: [100, 200] },
        ]
    }

    function test_cells(data) {
        const grid = createTemporaryObject(gridComponent, testCase, { width: data.width, height: data.height })
        grid.model = data.count
        if (data.thenHeight !== undefined)
            grid.height = data.thenHeight
        if (data.thenCount !== undefined)
            grid.model = data.thenCount
        verify(isFinite(grid.cellWidth) && isFinite(grid.cellHeight), `${grid.cellWidth} x ${grid.cellHeight}`)
        fuzzyCompare(grid.cellWidth, data.cell[0], 1e-9)
        fuzzyCompare(grid.cellHeight, data.cell[1], 1e-9)
    }

    function test_emptyKeepsTheCells() {
        const grid = createTemporaryObject(gridComponent, testCase, { width: 1000, height: 300 })
        const cell = [grid.cellWidth, grid.cellHeight]
        grid.width = 500
        grid.height = 50
        compare([grid.cellWidth, grid.cellHeight], cell)
        grid.model = 2
        compare([grid.cellWidth, grid.cellHeight], [250, 50])
        grid.model = 0
        grid.width = 900
        compare([grid.cellWidth, grid.cellHeight], [250, 50])
    }

    // Before its first layout the view is 0 wide: the cells are finite and
    // the grid lays its items in one column once it has a width.
    function test_itemsBeforeLayout() {
        const grid = createTemporaryObject(gridComponent, testCase, { model: 3 })
        verify(isFinite(grid.cellWidth))
        grid.width = 120
        grid.height = 500
        compare(grid.cellWidth, 120)
        waitForItemPolished(grid)
        compare(grid.itemAtIndex(1).x, 0)
        compare(grid.itemAtIndex(1).y, 200)
    }
}
