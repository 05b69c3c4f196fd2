import QtQuick
import QtQuick.Controls

// A grid that sizes its cells: one row filling the view while every item can
// be wider than minDelegateWidth, else as many columns of at least that
// width as fit, sharing the width, in rows minDelegateHeight high.
GridView {
    id: root

    property real minDelegateWidth: 200
    property real minDelegateHeight: 200

    clip: true

    onWidthChanged: internal.recalculateCells()
    onHeightChanged: internal.recalculateCells()
    onCountChanged: internal.recalculateCells()

    QtObject {
        id: internal

        function recalculateCells() {
            if (root.count === 0)
                return
            if (root.width / root.count > root.minDelegateWidth) {
                root.cellWidth = root.width / root.count
                root.cellHeight = root.height
                return
            }
            // Narrower than one minimum cell (also 0 before the first
            // layout): one column as wide as the view, never a division by 0.
            const columns = Math.max(1, Math.floor(root.width / root.minDelegateWidth))
            root.cellHeight = root.minDelegateHeight
            root.cellWidth = root.width / columns
        }
    }
}
