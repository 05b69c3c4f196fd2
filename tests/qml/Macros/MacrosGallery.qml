import QtQuick
import Nv.Macros 1.0
import Nv.Style 1.0

// The macros tab beside the macro settings, placed as the device settings
// screen places them.
Rectangle {
    id: gallery

    required property MacroListModel listModel
    required property MacroRecordingModel recordingModel

    width: 1280
    height: 840
    color: Palettes.neutral800

    Rectangle {
        width: 380
        height: parent.height
        color: Palettes.neutral700

        MacrosTab {
            objectName: "macrosTab"
            anchors.fill: parent
            anchors.margins: 16
            model: gallery.listModel
        }
    }

    MacroSettings {
        objectName: "macroSettings"
        x: 380
        y: 40
        width: parent.width - 380
        height: parent.height - 40
        visible: gallery.listModel.macrosCount > 0
        model: gallery.recordingModel
    }
}
