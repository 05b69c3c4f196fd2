import QtQml
import Nv.Components 1.0

// The crop of the image crop editor as four edges relative to the picture
// (0 … 1 on each axis). Every change stays within the picture and above the
// minimum size; a resize keeps the crop's shape, `aspectRatio` (its width
// over its height in these units), so width − aspectRatio × height never
// changes.
QtObject {
    id: root

    enum ExpandOrigin {
        Center,
        Left,
        Top,
        Right,
        Bottom,
        TopLeft,
        TopRight,
        BottomLeft,
        BottomRight
    }

    required property real left
    required property real top
    required property real right
    required property real bottom
    property real minWidth: 0.5
    property real minHeight: 0.5
    // 1 where the picture has the shape of what shows it; a far wide picture
    // on a square key has a narrow crop.
    property real aspectRatio: 1

    function toRect(): rect {
        return Qt.rect(left, top, width(), height())
    }

    function width(): real {
        return right - left
    }

    function height(): real {
        return bottom - top
    }

    function translate(dx: real, dy: real) {
        // A delta that is no number would spread into every edge.
        if (isNaN(dx) || isNaN(dy))
            return
        dx = dx < 0 ? Math.max(dx, -left) : Math.min(dx, 1 - right)
        dy = dy < 0 ? Math.max(dy, -top) : Math.min(dy, 1 - bottom)
        left = left + dx
        right = right + dx
        top = top + dy
        bottom = bottom + dy
    }

    function moveToCenter() {
        const w = width()
        const h = height()
        left = 0.5 - w / 2
        right = 0.5 + w / 2
        top = 0.5 - h / 2
        bottom = 0.5 + h / 2
    }

    // The largest crop of its shape, in the middle: the whole picture where
    // the shape is the picture's.
    function reset() {
        const w = Math.min(1, aspectRatio)
        const h = Math.min(1, 1 / aspectRatio)
        top = (1 - h) / 2
        left = (1 - w) / 2
        right = (1 + w) / 2
        bottom = (1 + h) / 2
    }

    function resize(ds: real, origin: int) {
        if (isNaN(ds))
            return
        ds = internalObject.adjustedResizeDelta(ds, origin)
        // An origin outside the enumeration gives no number: nothing moves.
        if (isNaN(ds) || Math.abs(ds) < 0.00001)
            return
        internalObject.applyResize(ds, origin)
    }

    // A resize by ds changes the width by ds and the height by ds / q: the
    // terms of the height (and its shrink) are taken in width units, q times.
    readonly property QtObject internal: QtObject {
        id: internalObject

        function adjustedResizeDelta(ds: real, origin: int): real {
            const q = root.aspectRatio
            const w = root.width()
            const h = root.height()
            const centerShrink = [(root.minWidth - w) / 2, q * (root.minHeight - h) / 2]
            const cornerShrink = [root.minWidth - w, q * (root.minHeight - h)]
            let grow
            let shrink
            switch (origin) {
            case ImageCropModel.ExpandOrigin.Center:
                grow = [root.left, q * root.top, 1 - root.right, q * (1 - root.bottom)]
                shrink = centerShrink
                break
            case ImageCropModel.ExpandOrigin.Left:
                grow = [q * root.top, (1 - root.right) / 2, q * (1 - root.bottom)]
                shrink = centerShrink
                break
            case ImageCropModel.ExpandOrigin.Top:
                grow = [root.left, 1 - root.right, q * (1 - root.bottom) / 2]
                shrink = centerShrink
                break
            case ImageCropModel.ExpandOrigin.Right:
                grow = [root.left / 2, q * root.top, q * (1 - root.bottom)]
                shrink = centerShrink
                break
            case ImageCropModel.ExpandOrigin.Bottom:
                grow = [root.left, 1 - root.right, q * root.top / 2]
                shrink = centerShrink
                break
            case ImageCropModel.ExpandOrigin.TopLeft:
                grow = [1 - root.right, q * (1 - root.bottom)]
                shrink = cornerShrink
                break
            case ImageCropModel.ExpandOrigin.TopRight:
                grow = [root.left, q * (1 - root.bottom)]
                shrink = cornerShrink
                break
            case ImageCropModel.ExpandOrigin.BottomLeft:
                grow = [1 - root.right, q * root.top]
                shrink = cornerShrink
                break
            case ImageCropModel.ExpandOrigin.BottomRight:
                grow = [root.left, q * root.top]
                shrink = cornerShrink
                break
            default:
                return NaN
            }
            if (origin <= ImageCropModel.ExpandOrigin.Bottom)
                ds = ds / 2
            return ds > 0 ? Math.min(ds, ...grow) : Math.max(ds, ...shrink)
        }

        function applyResize(s: real, origin: int) {
            const v = s / root.aspectRatio
            switch (origin) {
            case ImageCropModel.ExpandOrigin.Center:
                root.left -= s
                root.right += s
                root.top -= v
                root.bottom += v
                break
            case ImageCropModel.ExpandOrigin.Left:
                root.right += 2 * s
                root.top -= v
                root.bottom += v
                break
            case ImageCropModel.ExpandOrigin.Top:
                root.left -= s
                root.right += s
                root.bottom += 2 * v
                break
            case ImageCropModel.ExpandOrigin.Right:
                root.left -= 2 * s
                root.top -= v
                root.bottom += v
                break
            case ImageCropModel.ExpandOrigin.Bottom:
                root.left -= s
                root.right += s
                root.top -= 2 * v
                break
            case ImageCropModel.ExpandOrigin.TopLeft:
                root.right += s
                root.bottom += v
                break
            case ImageCropModel.ExpandOrigin.TopRight:
                root.left -= s
                root.bottom += v
                break
            case ImageCropModel.ExpandOrigin.BottomLeft:
                root.right += s
                root.top -= v
                break
            case ImageCropModel.ExpandOrigin.BottomRight:
                root.left -= s
                root.top -= v
                break
            }
        }
    }
}
