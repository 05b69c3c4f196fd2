import QtQuick
import QtTest
import Nv.QmlUtils 1.0
import Nv.Style 1.0

// Palettes, Fonts and Assets.
TestCase {
    name: "Singletons"

    function test_palettes_data() {
        return [
            { tag: "neutral00", role: "neutral00", value: "#ffffff" },
            { tag: "neutral500", role: "neutral500", value: "#4a4c51" },
            { tag: "neutral900", role: "neutral900", value: "#000000" },
            { tag: "accent100", role: "accent100", value: "#f6bf80" },
            { tag: "accent500", role: "accent500", value: "#ee7f00" },
            { tag: "accent900", role: "accent900", value: "#5f3300" },
            { tag: "error", role: "error", value: "#fa5343" },
            { tag: "success", role: "success", value: "#16a163" },
            { tag: "info", role: "info", value: "#3d8df5" },
            { tag: "warning", role: "warning", value: "#f5c518" },
        ]
    }

    function test_palettes(data) {
        compare(String(Palettes[data.role]), data.value)
        compare(Palettes[data.role].a, 1)
    }

    function test_fonts_data() {
        const upper = Font.AllUppercase
        const mixed = Font.MixedCase
        return [
            { tag: "h1", font: Fonts.h1, size: 24, weight: 900, caps: upper },
            { tag: "h2", font: Fonts.h2, size: 20, weight: 700, caps: upper },
            { tag: "h5", font: Fonts.h5, size: 12, weight: 700, caps: upper },
            { tag: "h5_lowercase", font: Fonts.h5_lowercase, size: 12, weight: 700, caps: Font.AllLowercase },
            { tag: "subtitle1", font: Fonts.subtitle1, size: 14, weight: 600, caps: mixed },
            { tag: "subtitle4", font: Fonts.subtitle4, size: 8, weight: 600, caps: upper },
            { tag: "body1", font: Fonts.body1, size: 14, weight: 400, caps: mixed },
            { tag: "body2", font: Fonts.body2, size: 12, weight: 400, caps: mixed },
            { tag: "body3_semibold", font: Fonts.body3_semibold, size: 10, weight: 600, caps: mixed },
            { tag: "hyperlink", font: Fonts.hyperlink, size: 12, weight: 400, caps: mixed, underline: true },
            { tag: "button", font: Fonts.button, size: 12, weight: 400, caps: mixed },
            { tag: "getBodyFont 12 1", font: Fonts.getBodyFont(12, 1), size: 12, weight: 400, caps: mixed },
            { tag: "getBodyFont 10 2", font: Fonts.getBodyFont(10, 2), size: 20, weight: 400, caps: mixed },
            { tag: "getSubtitleFont 12 mixed", font: Fonts.getSubtitleFont(12, Font.MixedCase), size: 12, weight: 600, caps: mixed },
        ]
    }

    function test_fonts(data) {
        compare(data.font.family, "Inter")
        compare(data.font.pixelSize, data.size)
        compare(data.font.weight, data.weight)
        compare(data.font.capitalization, data.caps)
        compare(data.font.underline, data.underline === true)
        compare(data.font.italic, false)
    }

    function test_bodyEqualsRole() {
        compare(String(Fonts.getBodyFont(12, 1)), String(Fonts.body2))
        compare(Fonts.fontLoader.status, ResourceFont.Ready)
        compare(Fonts.fontLoader.name, "Inter")
    }

    function test_assets_data() {
        const icons = "qrc:/qt/qml/Nv/Style/assets/icons/"
        return [
            { tag: "icon", url: Assets.icon("arrows", "up.svg"), expected: icons + "arrows/up.svg" },
            { tag: "nested folder", url: Assets.icon("popup_image/keyboard", "sync.svg"), expected: icons + "popup_image/keyboard/sync.svg" },
            { tag: "asset", url: Assets.asset("misc", "shadow-right.svg"), expected: "qrc:/qt/qml/Nv/Style/assets/misc/shadow-right.svg" },
            { tag: "empty prefix", url: Assets.icon("", "up.svg"), expected: icons + "/up.svg" },
            { tag: "empty name", url: Assets.icon("arrows", ""), expected: icons + "arrows/" },
        ]
    }

    function test_assets(data) {
        compare(String(data.url), data.expected)
    }

    function test_paths() {
        compare(Assets.assetsPath, "qrc:/qt/qml/Nv/Style/assets/")
        compare(Assets.iconsPath, "qrc:/qt/qml/Nv/Style/assets/icons/")
    }

    // The three icons drawn here load at their canvas sizes.
    function test_icons_data() {
        return [
            { tag: "check-small", url: Assets.icon("other", "check-small.svg"), size: 16 },
            { tag: "up", url: Assets.icon("arrows", "up.svg"), size: 24 },
            { tag: "down", url: Assets.icon("arrows", "down.svg"), size: 24 },
        ]
    }

    Component {
        id: imageComponent

        Image {}
    }

    function test_icons(data) {
        const image = createTemporaryObject(imageComponent, this, { source: data.url })
        compare(image.status, Image.Ready)
        compare(image.implicitWidth, data.size)
        compare(image.implicitHeight, data.size)
    }
}
