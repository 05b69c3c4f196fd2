import QtQuick
import QtQuick.Controls
import Nv.DeviceLayout 1.0
import Nv.MediaDock 1.0
import Nv.QmlUtils 1.0
import Nv.Style 1.0
import Nv.SvgUtils 1.0

// The keyboard with its media dock: the device picture, the dock's menu icon
// in the menu colour and an invisible overlay per remappable button that
// lights while hovered; a double-click asks for the key-binding page.
Item {
    id: root

    required property MediaDockLayoutModel model
    // Kept free around the picture.
    property int margins: 0

    signal goToRemapRequested(var keyId)

    implicitWidth: deviceView.implicitWidth
    implicitHeight: deviceView.implicitHeight

    ScaleCalculator {
        id: scaler

        anchors.fill: parent
        alignment: Qt.AlignVCenter | Qt.AlignHCenter
        originalSize: Qt.size(deviceView.implicitWidth, deviceView.implicitHeight)
        margins: root.margins
    }

    DeviceLayoutView {
        id: deviceView

        objectName: "deviceLayoutView"
        anchors.fill: parent
        margins: root.margins
        model: root.model.deviceLayout
    }

    SvgIconImage {
        objectName: "menuIcon"
        x: root.model.menuItemGeometry.x * scaler.scale + scaler.xOffset
        y: root.model.menuItemGeometry.y * scaler.scale + scaler.yOffset
        visible: root.model.menuItemGeometry.width > 0
        sourceSize: Qt.size(root.model.menuItemGeometry.width * scaler.scale,
                            root.model.menuItemGeometry.height * scaler.scale)
        source: root.model.menuItemSource
        color: root.model.menuColor
        smoothImage: true
    }

    // The linter of Qt 6.4 misses the document's ids inside a component.
    // qmllint disable unqualified
    Repeater {
        objectName: "buttons"
        model: root.model

        delegate: LayoutItem {
            xScale: scaler.scale
            yScale: scaler.scale
            xOffset: scaler.xOffset
            yOffset: scaler.yOffset
            onActivated: root.goToRemapRequested(keyId)
        }
    }
    // qmllint enable unqualified

    component LayoutItem: Item {
        id: item

        required property SvgPainterHelper svgHelper
        required property var keyId
        required property real xScale
        required property real yScale
        required property real xOffset
        required property real yOffset

        signal activated

        x: item.svgHelper.boundingRect.x * item.xScale + item.xOffset
        y: item.svgHelper.boundingRect.y * item.yScale + item.yOffset
        width: item.svgHelper.boundingRect.width * item.xScale
        height: item.svgHelper.boundingRect.height * item.yScale

        SvgShapePainter {
            id: shape

            objectName: "buttonShape"
            anchors.fill: parent
            svgHelper: item.svgHelper
            xScale: item.xScale
            yScale: item.yScale
            fillColor: Palettes.neutral00
            strokeColor: "transparent"
            opacity: shape.hovered ? 0.3 : 0

            onDoubleClicked: item.activated()

            ToolTip {
                parent: shape
                visible: shape.hovered
                text: qsTr("This button can be remapped only at the Key Binding tab. "
                           + "Double-click to go to the Key Binding tab.<br/>"
                           + "You need to activate the “CUSTOM” mode on the display to use these rebinds be active.")
            }
        }
    }
}
