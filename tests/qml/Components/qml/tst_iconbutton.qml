import QtQuick
import QtTest
import Nv.Components 1.0
import Nv.Style 1.0

// IconButton: the icon's tint by state read from the pixels of an opaque
// test square, and the button's implicit size.
ComponentsCase {
    id: testCase

    name: "IconButton"

    readonly property url square: Qt.resolvedUrl("../data/square.svg")

    Component {
        id: buttonComponent

        IconButton {
            x: 40
            y: 40
            icon.source: testCase.square
        }
    }

    function init() {
        park()
    }

    function test_tint_data() {
        return [
            { tag: "rest", color: Palettes.neutral300 },
            { tag: "hovered", hover: true, color: Palettes.neutral00 },
            { tag: "pressed", press: true, color: Palettes.accent500 },
            { tag: "forced down", down: true, color: Palettes.accent500 },
            { tag: "forced down, hovered", down: true, hover: true, color: Palettes.accent500 },
            { tag: "disabled", enabled: false, color: Palettes.neutral500 },
            { tag: "disabled, highlighted, forced down, hovered", enabled: false, highlighted: true, down: true,
              hover: true, color: Palettes.neutral500 },
            { tag: "highlighted", highlighted: true, color: Palettes.accent500 },
            { tag: "highlighted, hovered", highlighted: true, hover: true, color: Palettes.accent400 },
            { tag: "highlighted, pressed", highlighted: true, press: true, color: Palettes.accent700 },
            { tag: "highlighted, forced down", highlighted: true, down: true, color: Palettes.accent500 },
            { tag: "highlighted, forced down, hovered", highlighted: true, down: true, hover: true,
              color: Palettes.accent400 },
        ]
    }

    function test_tint(data) {
        const properties = { highlighted: data.highlighted === true, enabled: data.enabled !== false }
        if (data.down)
            properties.down = true
        const button = createTemporaryObject(buttonComponent, testCase, properties)
        verify(button)
        if (data.hover || data.press)
            mouseMove(button, 12, 12)
        if (data.press)
            mousePress(button, 12, 12)
        comparePixels(button, `iconbutton-${data.tag}`, [{ at: [12, 12], color: data.color, what: "icon" }], 2)
        if (data.press)
            mouseRelease(button, 12, 12)
    }

    Component {
        id: sizedBackground

        Rectangle {
            implicitWidth: 40
            implicitHeight: 30
            color: Palettes.neutral900
        }
    }

    Component {
        id: plainBackground

        Rectangle {
            color: Palettes.neutral900
        }
    }

    function test_implicitSize_data() {
        return [
            { tag: "default icon", size: [24, 24] },
            { tag: "icon 20", icon: 20, size: [20, 20] },
            { tag: "icon 12", icon: 12, size: [12, 12] },
            { tag: "background with a size", background: sizedBackground, size: [40, 30] },
            { tag: "background without a size", background: plainBackground, size: [24, 24] },
        ]
    }

    function test_implicitSize(data) {
        const properties = {}
        if (data.icon) {
            properties["icon.width"] = data.icon
            properties["icon.height"] = data.icon
        }
        const button = createTemporaryObject(buttonComponent, testCase, properties)
        if (data.background)
            button.background = createTemporaryObject(data.background, button)
        compare(button.implicitWidth, data.size[0])
        compare(button.implicitHeight, data.size[1])
    }

    // Stretched, the icon keeps its size in the middle; text and the icon
    // group's colour show nowhere; an empty source still clicks.
    function test_stretchedAndEmpty() {
        const button = createTemporaryObject(buttonComponent, testCase, { width: 56, height: 56, text: "Never shown",
                                                                          "icon.color": "blue" })
        comparePixels(button, "iconbutton-stretched", [
            { at: [28, 28], color: Palettes.neutral300, what: "icon centre" },
            { at: [10, 10], color: Palettes.neutral800, what: "outside the icon" },
        ], 2)
        const empty = createTemporaryObject(buttonComponent, testCase, { x: 140, "icon.source": "" })
        compare(empty.implicitWidth, 24)
        const clicked = createTemporaryObject(signalSpyComponent, testCase, { target: empty, signalName: "clicked" })
        mouseClick(empty, 12, 12)
        compare(clicked.count, 1)
    }

    // A disabled one clicks nothing.
    function test_disabledNoClick() {
        const button = createTemporaryObject(buttonComponent, testCase, { enabled: false })
        const clicked = createTemporaryObject(signalSpyComponent, testCase, { target: button, signalName: "clicked" })
        mouseClick(button, 12, 12)
        compare(clicked.count, 0)
    }

    Component {
        id: signalSpyComponent

        SignalSpy {}
    }
}
