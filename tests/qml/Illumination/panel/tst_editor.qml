import QtQuick
import QtTest
import Nv.Illumination 1.0

// Which rows the effect editor shows for an effect model's state, and that
// each control's report is written into the model.
IlluminationCase {
    id: testCase

    name: "Editor"

    Component {
        id: fakeComponent

        FakeEffectModel {}
    }

    Component {
        id: editorComponent

        LightingEffectEditor {
            x: 16
            width: 348
            height: 860
        }
    }

    function shownRows(editor) {
        return ["effectSelector", "colorSettings", "directionControl", "brightnessControl", "speedControl"]
            .filter(name => findByName(editor, name).visible)
    }

    function test_rows_data() {
        const all = [LightingColorMode.SingleColor, LightingColorMode.DualColor, LightingColorMode.Gradient]
        return [
            { tag: "no effect", effect: LightingEffect.Unknown, modes: all, directions: [LightingDirection.Left],
              rows: ["effectSelector"] },
            { tag: "colour wave", effect: LightingEffect.ColorWave, modes: all,
              directions: [LightingDirection.Left, LightingDirection.Right],
              rows: ["effectSelector", "colorSettings", "directionControl", "brightnessControl", "speedControl"] },
            { tag: "static", effect: LightingEffect.Static, modes: [LightingColorMode.SingleColor], directions: [],
              rows: ["effectSelector", "colorSettings", "brightnessControl"] },
            { tag: "breathing", effect: LightingEffect.Breathing, modes: all, directions: [],
              rows: ["effectSelector", "colorSettings", "brightnessControl", "speedControl"] },
            { tag: "no colour modes", effect: LightingEffect.Tornado, modes: [],
              directions: [LightingDirection.Clockwise],
              rows: ["effectSelector", "directionControl", "brightnessControl", "speedControl"] },
        ]
    }

    function test_rows(data) {
        const fake = fakeComponent.createObject(testCase, {
            effect: data.effect, availableColorModes: data.modes, availableDirections: data.directions,
            colorMode: data.modes.length > 0 ? data.modes[0] : LightingColorMode.Unknown })
        const editor = createTemporaryObject(editorComponent, testCase, { model: fake })
        settleLayout(editor)
        compare(shownRows(editor), data.rows)
        // The shown rows stand in order, the hidden ones take no room.
        const shown = data.rows.map(name => findByName(editor, name))
        for (let i = 1; i < shown.length; ++i)
            verify(shown[i].y > shown[i - 1].y, data.rows[i])
        expectNoWarnings(data.tag)
    }

    function test_writes() {
        const fake = fakeComponent.createObject(testCase, {
            effect: LightingEffect.ColorWave, colorMode: LightingColorMode.SingleColor,
            availableColorModes: [LightingColorMode.SingleColor],
            availableDirections: [LightingDirection.Left, LightingDirection.Right] })
        const editor = createTemporaryObject(editorComponent, testCase, { model: fake })
        settleLayout(editor)
        fake.watch()
        mouseClick(findByName(editor, "effect_" + LightingEffect.Matrix))
        mouseClick(findByName(editor, "direction_" + LightingDirection.Right))
        findByName(editor, "brightnessControl").valueChangeRequested(40)
        findByName(editor, "speedControl").valueChangeRequested(70)
        compare(fake.writes, [["effect", LightingEffect.Matrix], ["direction", LightingDirection.Right],
                              ["brightness", 40], ["speed", 70]])
        fake.effect = LightingEffect.Static
        verify(!findByName(editor, "speedControl").visible, "a static effect has no speed")
    }

    function test_hintAndScrolling() {
        const fake = fakeComponent.createObject(testCase, {
            effect: LightingEffect.ColorWave, colorMode: LightingColorMode.SingleColor,
            availableColorModes: [LightingColorMode.SingleColor, LightingColorMode.Gradient],
            availableDirections: [LightingDirection.Left] })
        const editor = createTemporaryObject(editorComponent, testCase, { model: fake })
        settleLayout(editor)
        verify(!findByName(editor, "infoIcon").visible, "no hint by default")
        const flickable = findByName(editor, "flickableArea")
        verify(!flickable.interactive)
        verify(!findByName(editor, "scrollBar").visible)
        editor.height = 200
        settleLayout(editor)
        verify(flickable.interactive)
        verify(findByName(editor, "scrollBar").visible)
        editor.effectsHint = "Pick keys first."
        verify(findByName(editor, "infoIcon").visible)
    }
}
