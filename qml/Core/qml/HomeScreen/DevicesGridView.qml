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

        Flow {
            id: devicesGrid

            objectName: "devicesGrid"
            width: flickableArea.width
            spacing: internal.spacing

            Repeater {
                model: root.model

                DeviceDelegate {
                    id: tile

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
