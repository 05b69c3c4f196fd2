import QtQuick
import Nv.Assignments
import Nv.QmlUtils

// The selectable keys and LEDs as outlines over the device picture; the
// selection area inside takes the mouse. A screen creates it only while it
// has a controller.
Item {
    id: root

    property alias controller: area.controller

    implicitWidth: area.model.boundingRect.width
    implicitHeight: area.model.boundingRect.height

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
        }

        // The outlines in one multisampled layer, instead of a layer each.
        Item {
            objectName: "outlineLayer"
            anchors.fill: parent
            layer.enabled: outlines.count > 0
            layer.samples: 4

            // The linter of Qt 6.4 takes the delegate for a scope of its own and
            // misses the document's ids, which Qt Quick resolves here.
            // qmllint disable unqualified
            Repeater {
                id: outlines

                model: area.model

                SelectableItemDelegate {
                    enabled: root.controller ? root.controller.isEnabled : false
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
