pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Nv.Style 1.0
import Nv.Core 1.0

// The device tiles in a flow: one size and one behaviour for all tiles,
// chosen from the number of devices; scrollable once the rows outgrow it.
Item {
    id: root

    required property var model

    signal deviceSubcreenSelected(var devId, int subscreen)
    signal updateFwRequested(var devId)
    signal resetToDefaultRequested(var devId)

    QtObject {
        id: internal

        readonly property int spacing: 8
        readonly property int count: root.model.sourceModel.count

        readonly property int tileBehavior: {
            if (count < 2)
                return DeviceDelegate.SingleTile
            if (count < 3)
                return DeviceDelegate.DoubleTiles
            if (count < 4)
                return DeviceDelegate.TripleTiles
            return DeviceDelegate.MultipleTiles
        }

        // One to three tiles share the width in one row; more get a fixed
        // size and wrap.
        readonly property size tileSize: {
            if (count < 1)
                return Qt.size(0, 0)
            if (count < 2)
                return Qt.size(root.width, root.height)
            if (count < 4)
                return Qt.size((root.width - spacing * (count - 1)) / count, root.height)
            return Qt.size(312, 296)
        }

        // As many tiles as fit a row, at least one.
        readonly property int columns: count < 4 ? Math.max(count, 1)
                                                 : Math.max(1, Math.floor((root.width + spacing) / (tileSize.width + spacing)))
        readonly property int rows: Math.ceil(count / columns)
    }

    Flickable {
        id: flickableArea

        objectName: "flickableArea"
        anchors.fill: parent
        contentWidth: width
        contentHeight: devicesGrid.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        flickDeceleration: 1000
        pixelAligned: true
        interactive: contentHeight > height

        ScrollBar.vertical: ScrollBar {
            objectName: "scrollBar"
            parent: root
            anchors.top: flickableArea.top
            anchors.bottom: flickableArea.bottom
            anchors.left: flickableArea.right
            visible: flickableArea.interactive
        }

        // Placed by bindings as a flow would place them, left to right in
        // rows: a positioner would move a new tile only when the next frame
        // polishes it, and a change made then asks for one more frame.
        Item {
            id: devicesGrid

            objectName: "devicesGrid"
            width: flickableArea.width
            implicitHeight: internal.rows > 0 ? internal.rows * (internal.tileSize.height + internal.spacing) - internal.spacing : 0

            Repeater {
                model: root.model

                DeviceDelegate {
                    id: tile

                    required property int index

                    x: (index % internal.columns) * (internal.tileSize.width + internal.spacing)
                    y: Math.floor(index / internal.columns) * (internal.tileSize.height + internal.spacing)
                    width: internal.tileSize.width
                    height: internal.tileSize.height
                    tileBehavior: internal.tileBehavior
                    onSubscreenSelected: (subscreen) => root.deviceSubcreenSelected(tile.deviceId, subscreen)
                    onUpdateFwClicked: root.updateFwRequested(tile.deviceId)
                    onResetToDefaultClicked: root.resetToDefaultRequested(tile.deviceId)
                }
            }
        }
    }
}
