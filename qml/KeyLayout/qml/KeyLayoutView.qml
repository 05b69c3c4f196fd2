import QtQuick
import Nv.DeviceLayout 1.0
import Nv.KeyLayout 1.0
import Nv.QmlUtils 1.0
import Nv.Style 1.0

// The linter of Qt 6.4 takes delegates and inline components for scopes of
// their own (missing the document's ids, which Qt Quick resolves) and does
// not know the models' C++ property types.
// qmllint disable unqualified type

// The device picture with a tile over every key of the current view, fitted
// and centred together with it; dimmed while the model is disabled. The
// selection is its user's: a click only reports the key. The keys are drawn
// in one multisampled layer, which smooths every tile's outline, instead of
// a layer per tile.
Item {
    id: root

    required property KeyLayoutModel model
    required property var selectedKey
    // Kept free around the picture.
    property int margins: 0

    // Where the device picture is drawn, in this item's coordinates.
    readonly property rect pictureRect: Qt.rect(scaleCalc.xOffset, scaleCalc.yOffset,
                                                deviceView.implicitWidth * scaleCalc.scale,
                                                deviceView.implicitHeight * scaleCalc.scale)

    signal keySelected(var keyId)
    signal clearBindingRequested()

    implicitWidth: deviceView.implicitWidth
    implicitHeight: deviceView.implicitHeight

    QtObject {
        id: internal

        // The key-binding model hands its key as a variant of the key
        // enumeration, which QML does not take for a number by itself.
        function isSelected(keyId: int): bool {
            return root.selectedKey !== undefined && root.selectedKey !== null && Number(root.selectedKey) === keyId
        }
    }

    KeyLayoutProxyModel {
        id: proxyModel

        sourceModel: root.model
        layoutView: root.model ? root.model.layoutView : undefined
    }

    ScaleCalculator {
        id: scaleCalc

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

    Item {
        objectName: "keyLayer"
        anchors.fill: parent
        // The software scene graph draws such a layer again only when a
        // tile's outline changes, not its colours: the tiles would keep the
        // other mode's binding. It does not multisample anyway.
        layer.enabled: keyRepeater.count > 0 && GraphicsInfo.api !== GraphicsInfo.Software
        layer.samples: 4

        Repeater {
            id: keyRepeater

            objectName: "keyRepeater"
            model: proxyModel

            KeyDelegate {
                id: keyDelegate

                xScale: scaleCalc.scale
                yScale: scaleCalc.scale
                xOffset: scaleCalc.xOffset
                yOffset: scaleCalc.yOffset
                ownLayer: false
                enabled: root.model.enabled
                isSelected: internal.isSelected(keyDelegate.keyId)

                onClicked: {
                    if (!keyDelegate.isSelected)
                        root.keySelected(keyDelegate.keyId)
                }
            }
        }
    }

    Rectangle {
        objectName: "disabledOverlay"
        anchors.fill: parent
        visible: !root.model.enabled
        color: Palettes.neutral800
        opacity: 0.8
    }
}
