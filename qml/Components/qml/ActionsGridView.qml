import QtQuick
import Nv.Components 1.0
import Nv.Style 1.0

// A four-column grid of action cells over a model with the roles nameRole
// and iconSourceRole. It shows `currentIndex` and reports clicks; the owner
// stores the choice. A cell is 56 high, or as high as the cell whose name
// needs the most lines, so that the rows stay even.
Item {
    id: root

    property alias model: cellsRepeater.model
    property int currentIndex: -1

    signal itemSelected(index: int)

    implicitWidth: cellsGrid.implicitWidth + cellsGrid.anchors.leftMargin + cellsGrid.anchors.rightMargin
    implicitHeight: cellsGrid.implicitHeight + cellsGrid.anchors.topMargin + cellsGrid.anchors.bottomMargin

    Rectangle {
        anchors.fill: parent
        color: Palettes.neutral600
    }

    QtObject {
        id: internal

        readonly property real cellHeight: {
            let highest = 56
            for (let i = 0; i < cellsRepeater.count; ++i) {
                const cell = cellsRepeater.itemAt(i)
                if (cell)
                    highest = Math.max(highest, cell.implicitHeight)
            }
            return highest
        }
    }

    Grid {
        id: cellsGrid

        anchors.fill: parent
        anchors.margins: 4
        columns: 4
        spacing: 0

        // qmllint disable unqualified
        Repeater {
            id: cellsRepeater

            delegate: ActionDelegate {
                id: cell

                width: 85
                height: internal.cellHeight
                name: cell.model.nameRole
                iconSource: cell.model.iconSourceRole
                current: cell.index === root.currentIndex
                onClicked: root.itemSelected(cell.index)
            }
        }
        // qmllint enable unqualified
    }
}
