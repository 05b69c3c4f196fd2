import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Illumination 1.0
import Nv.Style 1.0

// The custom layers: a header with the count, remove-all, undo and add, and
// the reorderable list of rows. Every action is one call on the custom
// effects model or its layers model, and so one step of its undo stack.
Item {
    id: root

    property var model: null
    readonly property int layersCount: layersList.count

    implicitWidth: layout.implicitWidth
    implicitHeight: layout.implicitHeight

    QtObject {
        id: internal

        readonly property bool canAddLayer: root.layersCount < root.model.maxLayersCount

        // A layer id reaches QML as a wrapped value that compares by
        // identity; its text names the layer.
        function sameLayer(first, second): bool {
            if (first === undefined || first === null || second === undefined || second === null)
                return false
            return String(first) === String(second)
        }
    }

    ColumnLayout {
        id: layout

        anchors.fill: parent

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Text {
                objectName: "titleText"
                Layout.fillWidth: true
                Layout.preferredHeight: 28
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                color: Palettes.neutral100
                font: Fonts.subtitle3
                text: qsTr("Layers") + " (%1/%2)".arg(layersList.count).arg(root.model.maxLayersCount)
            }

            IconButton {
                objectName: "removeAllButton"
                visible: root.layersCount > 0
                icon.source: Assets.icon("other", "trash.svg")
                Keys.onPressed: (event) => {
                    if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                        event.accepted = true
                        clicked()
                    }
                }
                onClicked: root.model.layersModel.removeAllLayers()
            }

            IconButton {
                objectName: "undoButton"
                enabled: root.model.canUndo
                icon.source: Assets.icon("other", "undo.svg")
                Keys.onPressed: (event) => {
                    if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                        event.accepted = true
                        clicked()
                    }
                }
                onClicked: root.model.undo()
            }

            IconButton {
                id: addButton

                objectName: "addButton"
                enabled: internal.canAddLayer
                icon.source: Assets.icon("other", "plus.svg")
                Keys.onPressed: (event) => {
                    if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                        event.accepted = true
                        clicked()
                    }
                }
                onClicked: root.model.layersModel.addLayer()
                // The button makes no click of a double click's second press only while
                // doubleClicked is handled: one layer per double click.
                onDoubleClicked: {}

                // A disabled button takes no hover of its own.
                HoverHandler {
                    id: addHover

                    acceptedDevices: PointerDevice.Mouse
                }

                ToolTip {
                    objectName: "limitToolTip"
                    text: qsTr("You reached the maximum number of layers.")
                    visible: !internal.canAddLayer && addHover.hovered
                }
            }
        }

        Rectangle {
            objectName: "listPanel"
            Layout.fillWidth: true
            Layout.minimumHeight: 92
            Layout.maximumHeight: 148
            Layout.preferredHeight: layersList.contentHeight + 2 * 4
            visible: root.layersCount > 0
            color: Palettes.neutral600

            ScrollView {
                id: scrollView

                anchors.fill: parent
                anchors.margins: 4
                clip: true

                DroppableListView {
                    id: layersList

                    objectName: "layersList"
                    width: scrollView.width
                    spacing: 0
                    model: root.model.layersModel

                    // qmllint disable unqualified
                    delegate: LightingLayerDelegate {
                        id: row

                        width: layersList.width
                        dragParent: root
                        isActive: internal.sameLayer(row.layerId, root.model.currentLayerId)
                        canAddLayer: internal.canAddLayer
                        maxLayerNameLength: root.model.maxLayerNameLength
                        onClicked: root.model.currentLayerId = row.layerId
                        onDuplicateClicked: root.model.layersModel.duplicateLayer(row.layerId)
                        onRemoveClicked: root.model.layersModel.removeLayer(row.layerId)
                        onRenameApplied: (name) => root.model.layersModel.renameLayer(row.layerId, name)
                        onDropped: (from, to) => {
                            if (from !== to)
                                root.model.layersModel.moveLayer(from, to)
                        }
                    }
                    // qmllint enable unqualified
                }
            }
        }
    }
}
