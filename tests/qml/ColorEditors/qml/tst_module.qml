import QtQuick
import QtTest
import Nv.ColorEditors 1.0
import "../../Components/qml"

// Every name the module registers: the native types and value types, the
// enumerations, one preset list per engine, and every document of the
// qmldir made from a table of its required properties (a type without a
// row fails).
ComponentsCase {
    id: testCase

    name: "Module"

    readonly property var requiredProperties: ({
        "ColorChannelControl": "colorChannel: 0; colorModel: ColorModel {}",
        "ColorEditTile": "color: \"red\"; isActive: false",
        "ColorPicker": "",
        "ColorPickerPopup": "",
        "GradientEditor": "",
        "GradientStopHandle": "relativeX: 0.5; handleAreaRect: Qt.rect(0, 0, 348, 15)",
        "GradientView": "",
        "GradientPresetsView": "model: SingleColorPresetsListModel",
        "PresetDelegate": "index: 0; model: null; presetName: \"n\"; presetType: 0; presetColors: \"red\"; presetIsPredefined: true",
        "PresetsViewBase": "model: SingleColorPresetsListModel; columnsCount: 2; maxRowsCount: 2; tileWidth: 24; tileHeight: 24",
        "SingleColorPresetsView": "model: SingleColorPresetsListModel",
    })

    function create(text) {
        bench.clearMessages()
        const object = Qt.createQmlObject(`import QtQuick\nimport Nv.ColorEditors 1.0\n${text}`, testCase, "created")
        verify(object, text)
        return object
    }

    function test_everyTypeCreates_data() {
        const types = bench.moduleTypes()
        compare(types.length, 11)
        return types.map(type => ({ tag: type, type: type }))
    }

    function test_everyTypeCreates(data) {
        verify(data.type in requiredProperties, `${data.type} has no row in the table of required properties`)
        const object = create(`${data.type} { ${requiredProperties[data.type]} }`)
        object.destroy()
        expectNoWarnings(data.type)
    }

    function test_nativeTypesAndValues() {
        const object = create(`Item {
            property colorVariant variant
            property gradientPoint point
            property ColorModel colorModel: ColorModel {}
            property GradientModel gradientModel: GradientModel {}
        }`)
        compare(object.variant.type, ColorType.SingleColor)
        compare(object.point.time, 0)
        compare(object.colorModel.hexName, "#000000")
        compare(object.gradientModel.rowCount(), 0)
        object.gradientModel.gradient = bench.gradient([["#ff0000", 0], ["#0000ff", 1]])
        compare(object.gradientModel.gradient.length, 2)
        compare(object.gradientModel.gradient[1].time, 1)
        object.destroy()
        expectNoWarnings("native types")
    }

    function test_enumerations() {
        compare(ColorType.SingleColor, 0)
        compare(ColorType.DualColor, 1)
        compare(ColorType.Gradient, 2)
        compare(Preset.SingleColor, 0)
        compare(Preset.Gradient, 1)
        compare(ColorChannelControl.Channel.Brightness, 5)
    }

    function test_oneListPerEngine() {
        const first = create("QtObject { readonly property var model: SingleColorPresetsListModel }")
        const second = create("QtObject { readonly property var model: SingleColorPresetsListModel }")
        verify(first.model === second.model)
        verify(first.model === SingleColorPresetsListModel)
        verify(GradientPresetsListModel === GradientPresetsListModel)
        verify(SingleColorPresetsListModel !== GradientPresetsListModel)
        first.destroy()
        second.destroy()
    }
}
