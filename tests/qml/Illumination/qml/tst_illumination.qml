import QtQuick
import QtTest
import Nv.Illumination 1.0

TestCase {
    id: testCase
    name: "Illumination"

    property GeneralEffectModel general: bench.illuminationModel.generalModel
    property CustomEffectsModel custom: bench.illuminationModel.customModel

    function init() {
        failOnWarning(/.?/)
    }

    function test_keys_data() {
        return [
            { tag: "LightingDirection.Left", value: LightingDirection.Left, expected: 1 },
            { tag: "LightingDirection.Up", value: LightingDirection.Up, expected: 2 },
            { tag: "LightingMode.Custom", value: LightingMode.Custom, expected: 1 },
            { tag: "LightingMode.DynamicLighting", value: LightingMode.DynamicLighting, expected: 2 },
            { tag: "LightingEffect.Matrix", value: LightingEffect.Matrix, expected: 6 },
            { tag: "LightingColorMode.Gradient", value: LightingColorMode.Gradient, expected: 3 },
        ]
    }

    function test_keys(data) {
        compare(data.value, data.expected)
    }

    function test_modelsReachQml() {
        verify(general !== null)
        verify(custom !== null)
        compare(general.effect, LightingEffect.Unknown)
        compare(general.availableDirections.length, 0)
        compare(custom.layersModel.rowCount(), 0)
        compare(custom.maxLayerNameLength, 25)
        verify(bench.illuminationModel.assignmentController === null)
    }

    function test_supportedModesArray() {
        const modes = bench.illuminationModel.supportedModes
        compare(modes.length, 2)
        compare(modes.indexOf(LightingMode.Custom), 1)
        compare(modes.indexOf(LightingMode.DynamicLighting), -1)
    }

    function test_creatable_data() {
        return ["IlluminationModel", "LightingDirectionModel"].map(name => ({ tag: name, name: name }))
    }

    function test_creatable(data) {
        const created = Qt.createQmlObject("import Nv.Illumination 1.0\n" + data.name + " {}", testCase)
        verify(created !== null)
        created.destroy()
    }

    function test_notCreatable_data() {
        return ["CustomEffectsModel", "GeneralEffectModel", "LightingLayerModel", "LightingLayersModel",
                "LightingEffectsListModel"].map(name => ({ tag: name, name: name }))
    }

    function test_notCreatable(data) {
        let created = null
        let error = ""
        try {
            created = Qt.createQmlObject("import Nv.Illumination 1.0\n" + data.name + " {}", testCase)
        } catch (e) {
            error = e.message
        }
        verify(created === null)
        verify(error.length > 0)
    }
}
