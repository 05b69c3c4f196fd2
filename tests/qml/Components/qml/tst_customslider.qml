import QtQuick
import QtTest
import Nv.Components 1.0

// CustomSlider: a choice is submitted once, at release, as an integer cut
// towards zero, and never for what the owner changes.
ComponentsCase {
    id: testCase

    name: "CustomSlider"

    Component {
        id: sliderComponent

        CustomSlider {
            x: 20
            y: 40
            width: 348
            value: 50
            from: 0
            to: 100
            stepSize: 1
        }
    }

    Component {
        id: spyComponent

        SignalSpy {
            signalName: "valueSubmitted"
        }
    }

    function handleCentre(slider) {
        const inner = slider.children[0]
        return inner.handle.x + inner.handle.width / 2
    }

    function test_dragBackToStartSubmitsNothing() {
        const slider = createTemporaryObject(sliderComponent, testCase)
        const submitted = createTemporaryObject(spyComponent, testCase, { target: slider })
        const start = handleCentre(slider)
        mousePress(slider, start, 8)
        mouseMove(slider, start + 80, 8)
        verify(slider.children[0].value > 50)
        mouseMove(slider, start, 8)
        mouseRelease(slider, start, 8)
        compare(slider.children[0].value, 50)
        compare(submitted.count, 0)
    }

    function test_dragSubmitsOnceAtRelease() {
        const slider = createTemporaryObject(sliderComponent, testCase)
        const submitted = createTemporaryObject(spyComponent, testCase, { target: slider })
        const start = handleCentre(slider)
        mousePress(slider, start, 8)
        mouseMove(slider, start + 40, 8)
        mouseMove(slider, start + 80, 8)
        compare(submitted.count, 0)
        mouseRelease(slider, start + 80, 8)
        compare(submitted.count, 1)
        const moved = slider.children[0].value
        verify(moved > 50)
        compare(submitted.signalArguments[0][0], moved)
        // The owner has not taken the value over: `value` stays.
        compare(slider.value, 50)
    }

    function test_ownerChangesNeverSubmit() {
        const slider = createTemporaryObject(sliderComponent, testCase)
        const submitted = createTemporaryObject(spyComponent, testCase, { target: slider })
        slider.value = 30
        compare(slider.children[0].value, 30)
        slider.to = 20
        slider.from = 25
        slider.value = 120
        compare(submitted.count, 0)
    }

    // The arrow key holds the slider pressed until it is released.
    function test_fractionCutTowardsZero() {
        const slider = createTemporaryObject(sliderComponent, testCase, { from: 0, to: 20, value: 10, stepSize: 0.5 })
        const submitted = createTemporaryObject(spyComponent, testCase, { target: slider })
        slider.children[0].forceActiveFocus()
        keyPress(Qt.Key_Right)
        compare(slider.children[0].value, 10.5)
        compare(submitted.count, 0)
        keyRelease(Qt.Key_Right)
        compare(submitted.count, 1)
        compare(submitted.signalArguments[0][0], 10)
    }
}
