import QtQuick
import QtQuick.Layouts
import Nv.Illumination 1.0
import Nv.Style 1.0
import "panel"

// The lighting panel three times over fake models: a gradient effect with
// the picker open on a stop, three custom layers with the current one's
// editor, and lighting switched off.
Rectangle {
    id: root

    readonly property bool pickerOpen: {
        const loader = findByName(generalPanel, "pickerLoader")
        return loader !== null && loader.item !== null && loader.item.opened
    }

    function closeButtonPlaced() {
        const button = findByName(generalPanel, "closeEditingButton")
        return button !== null && button.visible && button.mapToItem(generalPanel, 0, 0).x > 200
    }

    function findByName(item, name) {
        if (!item)
            return null
        const children = item.children || []
        for (let i = 0; i < children.length; ++i) {
            if (children[i].objectName === name)
                return children[i]
            const found = findByName(children[i], name)
            if (found)
                return found
        }
        return null
    }

    function openPicker() {
        findByName(generalPanel, "changeButton").clicked()
        findByName(generalPanel, "gradientEditor").selectHandle(1)
    }

    width: 3 * 380 + 4 * 24 + 260
    height: 880
    color: Palettes.neutral800

    FakeEffectModel {
        id: gradientEffectModel

        effect: LightingEffect.Tornado
        colorMode: LightingColorMode.Gradient
        availableColorModes: [LightingColorMode.SingleColor, LightingColorMode.DualColor, LightingColorMode.Gradient]
        availableDirections: [LightingDirection.Clockwise, LightingDirection.Counterclockwise]
        direction: LightingDirection.Clockwise
        speed: 70
        brightness: 80
        gradient: bench.gradient([["#ee7f00", 0], ["#f5c518", 0.45], ["#3040ff", 1]])
    }

    FakeEffectModel {
        id: layerEffectModel

        effect: LightingEffect.Static
        colorMode: LightingColorMode.SingleColor
        availableColorModes: [LightingColorMode.SingleColor]
        singleColor: "#12ab34"
        brightness: 60
    }

    FakeCustomModel {
        id: layersDemo

        canUndo: true
        currentLayerModel: layerEffectModel
        layersModel: bench.makeLayersModel(layersDemo)

        Component.onCompleted: {
            layersModel.setLayers([
                { name: "Keys glow", effect: LightingEffect.Static, color: bench.singleColor("#12ab34") },
                { name: "Wave", effect: LightingEffect.ColorWave, color: bench.dualColor("#ee7f00", "#3040ff") },
                { name: "", effect: LightingEffect.Tornado,
                  color: bench.gradientColor([["#ff0000", 0], ["#0000ff", 1]]) },
            ])
            currentLayerId = layersModel.layerIdAt(0)
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 24

        IlluminationPanel {
            id: generalPanel

            Layout.fillHeight: true
            model: FakeIlluminationModel {
                mode: LightingMode.General
                generalModel: gradientEffectModel
            }
        }

        IlluminationPanel {
            Layout.fillHeight: true
            model: FakeIlluminationModel {
                mode: LightingMode.Custom
                customModel: layersDemo
            }
        }

        IlluminationPanel {
            Layout.fillHeight: true
            model: FakeIlluminationModel {
                enabled: false
            }
        }

        Item {
            Layout.fillWidth: true
        }
    }
}
