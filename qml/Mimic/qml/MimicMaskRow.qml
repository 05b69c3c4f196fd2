import QtQuick
import Nv.Mimic 1.0

// The linter of Qt 6.4 does not know the models' C++ property types.
// qmllint disable type

// A key or LED drawn as its mask image in its colour, under the picture.
MimicLedDelegate {
    id: root

    MaskedMimicDelegate {
        objectName: "mask"
        anchors.fill: parent
        source: root.delegateData
        color: root.color
    }
}
