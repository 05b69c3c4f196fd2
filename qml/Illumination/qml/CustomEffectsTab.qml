import QtQuick
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Illumination 1.0

// The custom mode's page: the layers and, while a layer is current, its
// effect editor.
Item {
    id: root

    property var model: null

    implicitWidth: layout.implicitWidth
    implicitHeight: layout.implicitHeight

    ColumnLayout {
        id: layout

        anchors.fill: parent
        spacing: 16

        LightingLayersView {
            id: layersView

            objectName: "layersView"
            Layout.fillWidth: true
            model: root.model
        }

        Loader {
            objectName: "layerEditorLoader"
            Layout.fillWidth: true
            Layout.fillHeight: true
            active: root.model.currentLayerModel !== null
            sourceComponent: layerEditorComponent
        }
    }

    // Over the layout; it takes no input, so the add button under it stays
    // usable.
    EmptyPanelPlaceholder {
        objectName: "emptyLayersPlaceholder"
        anchors.fill: parent
        visible: layersView.layersCount <= 0
        icon: "empty-items-list.svg"
        text: qsTr("Click + icon<br/>to create<br/>the first layer")
        // The text's own width counts its lines as one; the tab bounds it.
        maximumWidth: width
    }

    // qmllint disable unqualified
    Component {
        id: layerEditorComponent

        LightingEffectEditor {
            objectName: "layerEditor"
            model: root.model.currentLayerModel
            effectsHint: qsTr("The effect selection becomes available when at least 1 LED is selected.")
        }
    }
    // qmllint enable unqualified
}
