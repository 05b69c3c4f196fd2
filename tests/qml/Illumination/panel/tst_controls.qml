import QtQuick
import QtTest
import Nv.Illumination 1.0
import Nv.Style 1.0

// The slider, the direction bar and the effect tiles on their own: what
// they report, and the tiles' colours by their pixels.
IlluminationCase {
    id: testCase

    name: "Controls"

    Component {
        id: sliderComponent

        SliderControl {
            text: "Speed"
            currentValue: 30
        }
    }

    Component {
        id: directionComponent

        DirectionControl {
            width: 348
            currentDirection: LightingDirection.Up
            model: [LightingDirection.Left, LightingDirection.Up, LightingDirection.Down, LightingDirection.Right]
        }
    }

    Component {
        id: selectorComponent

        EffectSelector {
            availableEffectsModel: ListModel {
                ListElement { effectRole: 1; isEnabledRole: false }
                ListElement { effectRole: 2; isEnabledRole: true }
                ListElement { effectRole: 3; isEnabledRole: true }
                ListElement { effectRole: 4; isEnabledRole: true }
                ListElement { effectRole: 5; isEnabledRole: true }
                ListElement { effectRole: 6; isEnabledRole: true }
            }
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    function spyOn(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }

    // The handle's centre for `value` in the control's coordinates.
    function handlePoint(control, value) {
        const slider = findByName(control, "slider")
        const position = (value - slider.from) / (slider.to - slider.from)
        const x = slider.leftPadding + position * (slider.availableWidth - slider.handle.width) + slider.handle.width / 2
        return slider.mapToItem(control, x, slider.height / 2)
    }

    function test_sliderReportsOnceOnRelease() {
        const control = createTemporaryObject(sliderComponent, testCase)
        settleLayout(control)
        const spy = spyOn(control, "valueChangeRequested")
        const start = handlePoint(control, 30)
        const end = handlePoint(control, 70)
        mousePress(control, start.x, start.y)
        for (let x = start.x; x < end.x; x += 10)
            mouseMove(control, x, start.y)
        mouseMove(control, end.x, start.y)
        compare(spy.count, 0, "nothing while dragging")
        mouseRelease(control, end.x, start.y)
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], 70)
    }

    function test_sliderStillPressReportsShownValue() {
        const control = createTemporaryObject(sliderComponent, testCase, { currentValue: 40 })
        settleLayout(control)
        const spy = spyOn(control, "valueChangeRequested")
        const at = handlePoint(control, 40)
        mouseClick(control, at.x, at.y)
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], 40)
    }

    // Each arrow step is one request; the shown value follows the model.
    function test_sliderArrowKeys() {
        const control = createTemporaryObject(sliderComponent, testCase)
        const slider = findByName(control, "slider")
        slider.forceActiveFocus()
        const spy = spyOn(control, "valueChangeRequested")
        keyClick(Qt.Key_Right)
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], 40)
        control.currentValue = 40
        keyClick(Qt.Key_Right)
        compare(spy.count, 2)
        compare(spy.signalArguments[1][0], 50)
        control.currentValue = 90
        compare(slider.value, 90)
    }

    function test_directions() {
        const control = createTemporaryObject(directionComponent, testCase)
        settleLayout(control)
        compare(control.count, 4)
        const up = findByName(control, "direction_" + LightingDirection.Up)
        const down = findByName(control, "direction_" + LightingDirection.Down)
        verify(up.checked)
        verify(!down.checked)
        control.currentDirection = LightingDirection.Down
        verify(!up.checked, "the check follows the model")
        verify(down.checked)
        const spy = spyOn(control, "directionSelected")
        mouseClick(down)
        mouseClick(up)
        compare(spy.signalArguments.map(args => args[0]), [LightingDirection.Down, LightingDirection.Up])
        control.currentDirection = LightingDirection.Up
        verify(up.checked)
        verify(!down.checked)
        compare(up.text, "Up")
        control.model = []
        compare(control.count, 0)
        expectNoWarnings("directions")
    }

    function tilePoint(selector, index) {
        const area = findByName(selector, "tilesArea")
        return area.mapToItem(selector, 4 + (index % 4) * 85 + 6, 4 + Math.floor(index / 4) * 56 + 6)
    }

    function tileBackground(selector, index) {
        const p = tilePoint(selector, index)
        return [p.x, p.y]
    }

    // Disabled wins over hover, hover over active; a disabled tile takes no
    // click even when it shows the active effect.
    function test_tileColours() {
        const selector = createTemporaryObject(selectorComponent, testCase, { activeEffect: LightingEffect.Static })
        waitForItemPolished(selector)
        const spy = spyOn(selector, "effectSelected")
        comparePixels(selector, "tiles-disabled-active", [
            { at: tileBackground(selector, 0), color: Palettes.neutral600, what: "disabled, active" },
            { at: tileBackground(selector, 1), color: Palettes.neutral600, what: "idle" },
        ])
        const disabled = findByName(selector, "effect_" + LightingEffect.Static)
        compare(disabled.contentColor, Palettes.neutral500)
        const first = tilePoint(selector, 0)
        mouseMove(selector, first.x + 20, first.y + 20)
        mouseClick(selector, first.x + 20, first.y + 20)
        compare(spy.count, 0, "a disabled tile takes no click")
        comparePixels(selector, "tiles-disabled-hovered", [
            { at: tileBackground(selector, 0), color: Palettes.neutral600, what: "disabled, hovered" },
        ])

        selector.activeEffect = LightingEffect.ColorWave
        park()
        comparePixels(selector, "tiles-active", [
            { at: tileBackground(selector, 1), color: Palettes.neutral800, what: "active" },
        ])
        const active = findByName(selector, "effect_" + LightingEffect.ColorWave)
        compare(active.contentColor, Palettes.accent500)
        const second = tilePoint(selector, 1)
        mouseMove(selector, second.x + 20, second.y + 20)
        comparePixels(selector, "tiles-active-hovered", [
            { at: tileBackground(selector, 1), color: Palettes.neutral700, what: "active, hovered" },
        ])
        compare(active.contentColor, Palettes.neutral100)
        mouseClick(selector, second.x + 20, second.y + 20)
        compare(spy.signalArguments.map(args => args[0]), [LightingEffect.ColorWave], "the active tile reports again")
        expectNoWarnings("tiles")
    }

    function test_tileLayoutAndHint() {
        const selector = createTemporaryObject(selectorComponent, testCase)
        waitForItemPolished(selector)
        compare(selector.implicitWidth, 348)
        compare(selector.implicitHeight, 148)
        const sixth = findByName(selector, "effect_" + LightingEffect.Matrix)
        compare(sixth.x, 85)
        compare(sixth.y, 56)
        verify(!findByName(selector, "infoIcon").visible)
        selector.effectsHint = "hint"
        verify(findByName(selector, "infoIcon").visible)
    }
}
