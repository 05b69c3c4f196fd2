import QtQuick
import QtQuick.Layouts
import Nv.Illumination 1.0

// The general mode's page: one effect editor for the whole device.
Item {
    id: root

    property var model: null

    implicitWidth: layout.implicitWidth
    implicitHeight: layout.implicitHeight

    ColumnLayout {
        id: layout

        anchors.fill: parent
        spacing: 0

        LightingEffectEditor {
            objectName: "generalEditor"
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: root.model
        }

        Item {
            Layout.fillHeight: true
        }
    }
}
