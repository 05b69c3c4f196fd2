import QtQuick
import Nv.DeviceLayout
import Nv.QmlUtils

// The device picture, scaled to fit at one scale and centred, `margins` in
// from every edge. Screens lay their key delegates over it with a
// ScaleCalculator of the same size and margins.
Item {
    id: root

    required property DeviceLayoutModel model
    property int margins: 0

    implicitWidth: root.model ? root.model.boundingRect.width : 0
    implicitHeight: root.model ? root.model.boundingRect.height : 0

    ScaleCalculator {
        id: calculator

        anchors.fill: parent
        alignment: Qt.AlignHCenter | Qt.AlignVCenter
        originalSize: Qt.size(root.implicitWidth, root.implicitHeight)
        margins: root.margins
    }

    // The linter of Qt 6.4 takes the delegate for a scope of its own and
    // misses the document's ids, which Qt Quick resolves here.
    // qmllint disable unqualified
    Repeater {
        objectName: "imageRepeater"
        model: root.model ? root.model.images : []

        Image {
            required property moduleImage modelData

            x: modelData.topLeft.x * calculator.scale + calculator.xOffset
            y: modelData.topLeft.y * calculator.scale + calculator.yOffset
            width: sourceSize.width * calculator.scale
            height: sourceSize.height * calculator.scale
            source: modelData.source
            asynchronous: true
        }
    }
    // qmllint enable unqualified
}
