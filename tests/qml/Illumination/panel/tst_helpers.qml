import QtQuick
import QtTest
import Nv.Illumination 1.0

// The names and icons of the lighting values, and what an unlisted value
// gives.
IlluminationCase {
    name: "Helpers"

    readonly property string icons: "qrc:/qt/qml/Nv/Style/assets/icons/"

    function test_module() {
        compare(bench.moduleTypes(), ["CustomEffectsTab", "DynamicLightingsTab", "GeneralEffectsTab",
                                      "IlluminationPanel", "LightingEffectEditor", "ColorSettingsControl",
                                      "DirectionControl", "EffectSelector", "SliderControl",
                                      "LightingLayerColorDelegate", "LightingLayerDelegate", "LightingLayersView"])
    }

    function test_table_data() {
        const h = LightingEffectHelpers
        return [
            { tag: "static", call: () => [h.getEffectName(LightingEffect.Static), h.getEffectImageSource(LightingEffect.Static)],
              expected: ["Static", icons + "illumination_effects/static.svg"] },
            { tag: "color wave", call: () => [h.getEffectName(LightingEffect.ColorWave), h.getEffectImageSource(LightingEffect.ColorWave)],
              expected: ["Color wave", icons + "illumination_effects/color-wave.svg"] },
            { tag: "tornado", call: () => [h.getEffectName(LightingEffect.Tornado), h.getEffectImageFilename(LightingEffect.Tornado)],
              expected: ["Tornado", "tornado.svg"] },
            { tag: "breathing", call: () => [h.getEffectName(LightingEffect.Breathing), h.getEffectImageFilename(LightingEffect.Breathing)],
              expected: ["Breathing", "breathing.svg"] },
            { tag: "reactive", call: () => [h.getEffectName(LightingEffect.Reactive), h.getEffectImageFilename(LightingEffect.Reactive)],
              expected: ["Reactive", "reactive.svg"] },
            { tag: "matrix", call: () => [h.getEffectName(LightingEffect.Matrix), h.getEffectImageFilename(LightingEffect.Matrix)],
              expected: ["Matrix", "matrix.svg"] },
            { tag: "up", call: () => [h.getDirectionName(LightingDirection.Up), h.getDirectionImageFilename(LightingDirection.Up)],
              expected: ["Up", "up.svg"] },
            { tag: "down", call: () => [h.getDirectionName(LightingDirection.Down), h.getDirectionImageFilename(LightingDirection.Down)],
              expected: ["Down", "down.svg"] },
            { tag: "left", call: () => [h.getDirectionName(LightingDirection.Left), h.getDirectionImageFilename(LightingDirection.Left)],
              expected: ["Left", "left.svg"] },
            { tag: "right", call: () => [h.getDirectionName(LightingDirection.Right), h.getDirectionImageFilename(LightingDirection.Right)],
              expected: ["Right", "right.svg"] },
            { tag: "clockwise", call: () => [h.getDirectionName(LightingDirection.Clockwise), h.getDirectionImageFilename(LightingDirection.Clockwise)],
              expected: ["Clockwise", "clockwise.svg"] },
            { tag: "counterclockwise", call: () => [h.getDirectionName(LightingDirection.Counterclockwise),
                                                    h.getDirectionImageSource(LightingDirection.Counterclockwise)],
              expected: ["Counterclockwise", icons + "directions/counterclockwise.svg"] },
            { tag: "colour modes", call: () => [h.getColorModeName(LightingColorMode.SingleColor),
                                                h.getColorModeName(LightingColorMode.DualColor),
                                                h.getColorModeName(LightingColorMode.Gradient)],
              expected: ["Single color", "Dual color", "Gradient"] },
        ]
    }

    function test_table(data) {
        compare(data.call().map(value => String(value)), data.expected)
        expectNoWarnings(data.tag)
    }

    function test_unlisted_data() {
        const h = LightingEffectHelpers
        return [
            { tag: "effect name", call: () => h.getEffectName(LightingEffect.Unknown), expected: "", message: "Unhandled effect: 0" },
            { tag: "effect icon", call: () => h.getEffectImageSource(LightingEffect.Unknown),
              expected: icons + "illumination_effects/", message: "Unhandled effect: 0" },
            { tag: "direction name", call: () => h.getDirectionName(LightingDirection.Unknown), expected: "",
              message: "Unhandled direction: 0" },
            { tag: "direction icon", call: () => h.getDirectionImageSource(42), expected: icons + "directions/",
              message: "Unhandled direction: 42" },
            { tag: "colour mode", call: () => h.getColorModeName(LightingColorMode.Unknown), expected: "",
              message: "Unhandled color mode: 0" },
        ]
    }

    function test_unlisted(data) {
        compare(String(data.call()), data.expected)
        compare(bench.countMessages(data.message), 1)
    }
}
