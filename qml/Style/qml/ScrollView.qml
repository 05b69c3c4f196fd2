import QtQuick
import QtQuick.Templates as T
// Qt 6.4 takes no types from the folder's one-line qmldir, so the sibling
// ScrollBar comes through the module.
import Nv.Style 1.0

// A scrolling container whose bars lie outside it, along its right and bottom
// edges, shown only while the content does not fit.
T.ScrollView {
    id: root

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    ScrollBar.vertical: ScrollBar {
        parent: root.parent
        anchors.top: root.top
        anchors.bottom: root.bottom
        anchors.left: root.right
        visible: root.contentHeight > root.height
    }

    ScrollBar.horizontal: ScrollBar {
        parent: root.parent
        anchors.top: root.bottom
        anchors.left: root.left
        anchors.right: root.right
        visible: root.contentWidth > root.width
    }
}
