import Nv.ColorEditors 1.0

// The single-colour presets: three rows of eleven 24-pixel tiles.
PresetsViewBase {
    columnsCount: 11
    maxRowsCount: 3
    tileWidth: 24
    tileHeight: 24
}
