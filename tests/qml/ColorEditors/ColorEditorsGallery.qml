import QtQuick
import QtQuick.Layouts
import Nv.ColorEditors 1.0
import Nv.Style 1.0

// The colour editors as a lighting screen shows them: colour tiles with the
// picker popup beside the active one, the gradient editor with a selected
// stop, and both preset grids with their name editors open.
Rectangle {
    id: root

    // Rows of the preset lists whose name editor openEditors() opens.
    property int singleColorRenameRow: 8
    property int gradientRenameRow: 5
    readonly property bool popupOpen: popup.opened

    function openPopup() {
        popup.open()
    }

    function openEditors() {
        for (const view of [singleColorView, gradientView]) {
            const row = view === singleColorView ? singleColorRenameRow : gradientRenameRow
            const tile = findTile(view, row)
            if (tile)
                tile.renameTriggered()
        }
    }

    function findTile(item, row) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (child.presetIsPredefined !== undefined && child.index === row)
                return child
            const found = findTile(child, row)
            if (found)
                return found
        }
        return null
    }

    color: Palettes.neutral800

    RowLayout {
        x: 24
        y: 24
        spacing: 48

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            // Room for the popup beside the tiles and under them.
            Layout.preferredWidth: 500
            spacing: 200

            Row {
                spacing: 12

                Repeater {
                    model: ["#dc4d00", "#21f1ff", "#ab21ff"]

                    ColorEditTile {
                        id: tile

                        required property string modelData
                        required property int index

                        width: 48
                        color: modelData
                        isActive: index === 1
                        Component.onCompleted: {
                            if (isActive)
                                popup.parent = tile
                        }
                    }
                }
            }

            GradientEditor {
                id: gradientEditor

                handlesVisible: true
                gradient: GradientPresetsListModel.data(GradientPresetsListModel.index(0, 0), 259)
                Component.onCompleted: selectHandle(2)
            }
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 24

            SingleColorPresetsView {
                id: singleColorView

                model: SingleColorPresetsListModel
                activePresetIndex: 3
            }

            GradientPresetsView {
                id: gradientView

                model: GradientPresetsListModel
                activePresetIndex: 1
            }
        }
    }

    ColorPickerPopup {
        id: popup

        color: "#21f1ff"
    }
}
