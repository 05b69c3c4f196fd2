import QtQuick
import Nv.Components 1.0
import Nv.Style 1.0

// A four-column grid of action cells over a model with the roles nameRole
// and iconSourceRole. It shows `currentIndex` and reports clicks; the owner
// stores the choice.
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
                height: 56
                name: cell.model.nameRole
                iconSource: cell.model.iconSourceRole
                current: cell.index === root.currentIndex
                onClicked: root.itemSelected(cell.index)
            }
        }
        // qmllint enable unqualified
    }
}
