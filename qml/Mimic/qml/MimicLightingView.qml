import QtQuick
import Nv.DeviceLayout 1.0
import Nv.Mimic 1.0
import Nv.QmlUtils 1.0
import Nv.Style 1.0

// The linter of Qt 6.4 takes delegates and inline components for scopes of
// their own (missing the document's ids, which Qt Quick resolves) and does
// not know the models' C++ property types.
// qmllint disable unqualified type

// The device picture with every lit key and LED in its current colour, fitted
// and centred; dimmed while disabled. The rows exist only while the preview
// can be seen, so frames cost nothing otherwise.
Item {
    id: root

    property MimicLightingModel model: null
    // Kept free around the picture.
    property int margins: 0

    implicitWidth: deviceView.implicitWidth
    implicitHeight: deviceView.implicitHeight

    QtObject {
        id: internal

        readonly property bool shown: root.enabled && root.visible && root.Window.window !== null
                                      && root.Window.visibility !== Window.Hidden
                                      && root.Window.visibility !== Window.Minimized
    }

    ScaleCalculator {
        id: scaleCalc

        objectName: "scaleCalc"
        anchors.fill: parent
        alignment: Qt.AlignVCenter | Qt.AlignHCenter
        originalSize: Qt.size(deviceView.implicitWidth, deviceView.implicitHeight)
        margins: root.margins
    }

    DeviceLayoutView {
        id: deviceView

        anchors.fill: parent
        margins: root.margins
        model: root.model ? root.model.layoutModel : null
    }

    Repeater {
        objectName: "ledRepeater"
        model: internal.shown ? root.model : null

        MimicLedDelegate {
            xScale: scaleCalc.scale
            yScale: scaleCalc.scale
            xOffset: scaleCalc.xOffset
            yOffset: scaleCalc.yOffset
        }
    }

    Rectangle {
        objectName: "disabledOverlay"
        anchors.fill: parent
        visible: !root.enabled
        color: Palettes.neutral800
        opacity: 0.8
    }
}
