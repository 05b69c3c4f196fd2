import QtQuick
import QtQuick.Controls
import Nv.Components 1.0
import Nv.Macros 1.0
import Nv.Style 1.0

// The macros in their stored order, one row each; every wish of a row
// becomes one call of the model.
Item {
    id: root

    // The delegate below reaches this file's ids.
    // qmllint disable unqualified

    property MacroListModel model

    Rectangle {
        anchors.fill: parent
        anchors.bottomMargin: 16
        color: Palettes.neutral600

        ScrollView {
            id: scrollView

            objectName: "scrollView"
            anchors.fill: parent
            anchors.margins: 4
            clip: true

            DroppableListView {
                id: macroListView

                objectName: "macroListView"
                width: scrollView.width
                spacing: 0
                model: root.model
                delegate: MacroDelegate {
                    id: row

                    width: macroListView.width
                    isSelected: row.macroId === root.model.selectedMacroId
                    canAddMacro: internal.canAddMacro
                    maxMacroNameLength: root.model.maxMacroNameLength
                    dragParent: root
                    onClicked: root.model.selectedMacroId = row.macroId
                    onRemoveClicked: root.model.removeMacro(row.macroId)
                    onDuplicateClicked: root.model.duplicateMacro(row.macroId)
                    onRenameApplied: name => root.model.renameMacro(row.macroId, name)
                    onDropped: (from, to) => root.model.moveMacro(from, to)
                }
            }
        }
    }

    QtObject {
        id: internal

        readonly property bool canAddMacro: root.model !== null && root.model.macrosCount < root.model.maxMacrosCount
    }
}
