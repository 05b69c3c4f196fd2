import QtQuick
import Nv.KeyBinding 1.0
import Nv.Style 1.0

// The key-binding panel over the bench's models, enabled or not.
Rectangle {
    id: gallery

    required property KeyBindingModel model
    property bool controlsEnabled: true

    width: 380
    height: 840
    color: Palettes.neutral800

    KeyBindingPanel {
        objectName: "galleryPanel"
        anchors.fill: parent
        model: gallery.model
        macroModel: null
        numpadModel: null
        controlsEnabled: gallery.controlsEnabled
    }
}
