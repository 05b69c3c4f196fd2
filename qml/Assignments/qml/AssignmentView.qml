import QtQuick
import Nv.Assignments
import Nv.QmlUtils

// The selectable keys and LEDs as outlines over the device picture; the
// selection area inside takes the mouse. A screen creates it only while it
// has a controller.
Item {
    id: root

    property alias controller: area.controller
    // Kept free around the picture, as by the picture under it.
    property int margins: 0

    implicitWidth: area.model.boundingRect.width
    implicitHeight: area.model.boundingRect.height

    QtObject {
        id: internal

        readonly property bool picking: root.controller ? root.controller.isEnabled : false
    }

    SelectionArea {
        id: area

        objectName: "selectionArea"
        anchors.fill: parent
        xScale: calculator.scale
        yScale: calculator.scale
        contentOffset: Qt.point(calculator.xOffset, calculator.yOffset)

        SelectionBox {
            objectName: "selectionBox"
            selectionRect: area.selectionRect
        }

        ScaleCalculator {
            id: calculator

            anchors.fill: parent
            alignment: Qt.AlignVCenter | Qt.AlignHCenter
            originalSize: Qt.size(area.model.boundingRect.width, area.model.boundingRect.height)
            margins: root.margins
        }

        // The outlines in one multisampled layer, instead of a layer each.
        // They show only while picking is on, and exist only then. The
        // software scene graph does not multisample, and at a scale factor
        // draws a layer's content too high, by the scale's part above 1 of
        // the layer's height: the outlines are drawn straight there.
        Item {
            objectName: "outlineLayer"
            anchors.fill: parent
            layer.enabled: outlines.count > 0 && GraphicsInfo.api !== GraphicsInfo.Software
            layer.samples: 4

            // The linter of Qt 6.4 takes the delegate for a scope of its own and
            // misses the document's ids, which Qt Quick resolves here.
            // qmllint disable unqualified
            Repeater {
                id: outlines

                model: internal.picking ? area.model : null

                SelectableItemDelegate {
                    enabled: internal.picking
                    xScale: calculator.scale
                    yScale: calculator.scale
                    xOffset: calculator.xOffset
                    yOffset: calculator.yOffset
                    ownLayer: false
                }
            }
            // qmllint enable unqualified
        }
    }
}
