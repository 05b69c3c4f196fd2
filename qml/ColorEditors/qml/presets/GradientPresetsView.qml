import Nv.ColorEditors 1.0

// The gradient presets: three rows of six 51 x 24 tiles.
PresetsViewBase {
    columnsCount: 6
    maxRowsCount: 3
    tileWidth: 51
    tileHeight: 24
}
