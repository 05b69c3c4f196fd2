import QtQuick
import QtQuick.Layouts
import Nv.ColorEditors 1.0
import Nv.Illumination 1.0

// A layer's colours as a small swatch: one square, two halves, or the
// gradient from left to right. The drawn item changes only with the colour's
// type; a new colour of the same type recolours it in place.
Item {
    id: root

    property colorVariant layerColor

    implicitWidth: 20
    implicitHeight: 20

    onLayerColorChanged: internal.colorType = root.layerColor.type

    QtObject {
        id: internal

        property int colorType: -1

        readonly property Component delegateComponent: {
            switch (colorType) {
            case ColorType.SingleColor:
                return singleColorComponent
            case ColorType.DualColor:
                return dualColorComponent
            case ColorType.Gradient:
                return gradientComponent
            }
            console.assert(false)
            return null
        }
    }

    Loader {
        objectName: "swatchLoader"
        anchors.fill: parent
        anchors.margins: 2
        sourceComponent: internal.delegateComponent
    }

    // qmllint disable unqualified
    Component {
        id: singleColorComponent

        Rectangle {
            objectName: "singleSwatch"
            color: root.layerColor.singleColor
        }
    }

    Component {
        id: dualColorComponent

        Row {
            id: halves

            objectName: "dualSwatch"
            spacing: 0

            Rectangle {
                width: halves.width / 2
                height: halves.height
                color: root.layerColor.dualColor1
            }

            Rectangle {
                width: halves.width / 2
                height: halves.height
                color: root.layerColor.dualColor2
            }
        }
    }

    Component {
        id: gradientComponent

        GradientView {
            objectName: "gradientSwatch"
            gradient: root.layerColor.gradient
        }
    }
    // qmllint enable unqualified
}
