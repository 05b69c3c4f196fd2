import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Nv.Style 1.0

// The context menu of a list row: opened beside the row by openMenu(), with
// an arrow at the row's middle.
T.Menu {
    id: root

    implicitWidth: internal.menuImplicitWidth
    implicitHeight: internal.menuImplicitHeight

    margins: 0
    topPadding: internal.contentMargin
    bottomPadding: internal.contentMargin
    overlap: 1
    dim: true

    delegate: MenuItem {}

    contentItem: ListView {
        model: root.contentModel
        currentIndex: root.currentIndex
        interactive: false
        clip: true
        implicitWidth: contentWidth
        implicitHeight: Math.min(contentHeight, internal.maxHeight)
    }

    background: Rectangle {
        implicitWidth: 160
        implicitHeight: 20
        color: Palettes.neutral600

        // The arrow, pointing left at the middle of the parent item.
        Rectangle {
            width: 5
            height: width
            rotation: 45
            color: Palettes.neutral600
            anchors.horizontalCenter: parent.left
            anchors.verticalCenter: parent.top
            anchors.verticalCenterOffset: internal.arrowOffset
        }

        BoxShadow {
            z: -1
            anchors.fill: parent
        }
    }

    function openMenu() {
        popup(parent, parent.width + 8, 0)
    }

    QtObject {
        id: internal

        readonly property int minWidth: 98
        readonly property int maxWidth: 360
        readonly property int itemHeight: 27
        readonly property int maxHeight: itemHeight * 15
        readonly property real contentMargin: 4
        readonly property real arrowOffset: root.parent ? root.parent.height / 2 : 0

        readonly property int menuImplicitWidth: {
            let width = 0
            let padding = 0
            for (let i = 0; i < root.count; ++i) {
                const item = root.itemAt(i)
                if (item) {
                    width = Math.max(item.implicitWidth, width)
                    padding = Math.max(item.padding, padding)
                }
            }
            width = Math.max(minWidth, width + 2 * padding)
            return Math.min(maxWidth, width + 2 * padding)
        }

        readonly property int menuImplicitHeight: Math.max(root.implicitBackgroundHeight + root.topInset + root.bottomInset,
                                                           root.implicitContentHeight + root.topPadding + root.bottomPadding)
    }
}
