import QtQuick
import Nv.KeyBinding 1.0

// The F keys as radio buttons, three to a row.
Item {
    id: root

    required property QtObject fKeysModel

    implicitHeight: fnKeys.height

    StandardKeysModifiersView {
        id: fnKeys

        objectName: "fnKeys"
        width: root.width
        height: 256
        model: root.fKeysModel
        columnCount: 3
        useRadioButtons: true
    }
}
