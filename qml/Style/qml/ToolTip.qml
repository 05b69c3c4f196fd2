import QtQuick
import QtQuick.Templates as T
import Nv.Style 1.0

// A white box 12 above its parent item, with an arrow at the parent's centre.
// It runs to the right of its parent, or, within `bounds`, as far left as it
// must to end there.
T.ToolTip {
    id: root

    // The item the box keeps within across, such as the panel its parent is
    // in, so that it never runs over what lies beside it; none by default.
    property Item bounds: null

    x: {
        if (!parent)
            return 0
        const right = parent.width / 2 - Math.min(width / 2, internal.xOffset)
        // Read anew each time the tip shows: the parent may have been laid
        // out elsewhere since.
        if (!bounds || !visible)
            return right
        const left = bounds.mapToItem(parent, 0, 0).x
        return Math.max(left, Math.min(right, left + bounds.width - width))
    }
    y: -implicitHeight - internal.yOffset
    z: internal.getStackingOrder(parent, T.Overlay.overlay)

    implicitWidth: Math.min(internal.maximumWidth, internal.implicitWidth)
    implicitHeight: internal.implicitHeight

    leftPadding: 4
    rightPadding: 4
    topPadding: 4
    bottomPadding: 4

    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent
    font: Fonts.body2
    delay: 500
    // A tip that repeats a user's name shows it as plain text.
    property int textFormat: Text.AutoText

    // Qt places the pop-up against its parent's place in the scene. Where
    // that is not finite (a layout fitted to a picture of no size), no place
    // equals the one before, and out of a window's bounds each placing asks
    // for another polish, without end: such a parent has no tool tip shown.
    onXChanged: internal.closeWithoutPlace()
    onYChanged: internal.closeWithoutPlace()

    // Qt Quick Controls' attached tool tip of the parent opens with our delay.
    onParentChanged: {
        if (parent)
            parent.ToolTip.delay = delay
    }

    background: Rectangle {
        color: Palettes.neutral00

        // The arrow: half of it shows outside the box.
        Rectangle {
            width: 5
            height: 5
            rotation: 45
            color: Palettes.neutral00
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: internal.arrowHorizontalOffset
            anchors.verticalCenterOffset: root.y > 0 ? -root.height / 2 : root.height / 2
        }
    }

    contentItem: Text {
        text: root.text
        textFormat: root.textFormat
        font: root.font
        color: Palettes.neutral900
        wrapMode: Text.WordWrap
    }

    QtObject {
        id: internal

        readonly property int maximumWidth: 248
        readonly property int xOffset: 7
        readonly property int yOffset: 12
        readonly property int implicitWidth: Math.ceil(Math.max(root.implicitBackgroundWidth + root.leftInset + root.rightInset,
                                                                root.implicitContentWidth + root.leftPadding + root.rightPadding))
        readonly property int implicitHeight: Math.ceil(Math.max(root.implicitBackgroundHeight + root.topInset + root.bottomInset,
                                                                 root.implicitContentHeight + root.topPadding + root.bottomPadding))
        // Without a parent item there is no centre to point at.
        readonly property real arrowHorizontalOffset: root.parent ? root.parent.width / 2 - root.width / 2 - root.x : 0

        function closeWithoutPlace() {
            if (root.visible && !(isFinite(root.x) && isFinite(root.y)))
                root.close()
        }

        // The z of the pop-up item in `overlay` that holds `item`, else 0.
        function getStackingOrder(item, overlay) {
            for (let current = item; current; current = current.parent) {
                if (current.parent === overlay)
                    return current.z
            }
            return 0
        }
    }
}
