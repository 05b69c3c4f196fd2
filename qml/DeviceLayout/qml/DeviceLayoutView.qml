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
    // misses the document's ids, which Qt Quick resolves here, and takes a
    // size for no source size.
    // qmllint disable unqualified type
    Repeater {
        objectName: "imageRepeater"
        model: root.model ? root.model.images : []

        Image {
            id: picture

            required property moduleImage modelData
            // Drawn at the size shown, not scaled from its natural size (Qt
            // Quick adds the screen's pixel ratio); unknown while the view
            // has no size.
            readonly property size wanted: width > 0 && height > 0 ? Qt.size(Math.ceil(width), Math.ceil(height))
                                                                   : Qt.size(-1, -1)
            // The size decoded: the wanted one until the first decode is
            // shown, then each one that the hidden image decoded, which this
            // one takes from the cache at once. Asynchronous decoding shows
            // nothing until it ends, so a resized view would blink otherwise.
            property size drawn: wanted

            x: modelData.topLeft.x * calculator.scale + calculator.xOffset
            y: modelData.topLeft.y * calculator.scale + calculator.yOffset
            width: modelData.size.width * calculator.scale
            height: modelData.size.height * calculator.scale
            source: modelData.source
            // As one size: a width and a height set in turn would decode twice.
            sourceSize: Qt.size(drawn.width, drawn.height)
            asynchronous: true

            onStatusChanged: {
                if (status === Image.Ready)
                    drawn = sourceSize
            }

            Image {
                readonly property bool needed: picture.status === Image.Ready && picture.wanted.width > 0
                                               && (picture.wanted.width !== picture.drawn.width
                                                   || picture.wanted.height !== picture.drawn.height)

                visible: false
                asynchronous: true
                source: needed ? picture.source : ""
                sourceSize: Qt.size(picture.wanted.width, picture.wanted.height)

                onStatusChanged: {
                    if (status === Image.Ready && needed)
                        picture.drawn = sourceSize
                }
            }
        }
    }
    // qmllint enable unqualified type
}
