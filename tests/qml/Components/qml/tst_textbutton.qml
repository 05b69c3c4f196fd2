import QtQuick
import QtTest
import Nv.Components 1.0
import Nv.Style 1.0

// The text button and the text with information: sizes from their texts,
// clicks only from a press and release inside.
ComponentsCase {
    id: testCase

    name: "TextButton"

    Component {
        id: buttonComponent

        TextButton {
            x: 40
            y: 40
            text: "Change"
        }
    }

    Component {
        id: labelComponent

        TextWithInfo {
            x: 40
            y: 100
            text: "Polling rate"
            tooltipText: "How often"
        }
    }

    Component {
        id: textComponent

        Text {
            font: Fonts.subtitle3
        }
    }

    SignalSpy { id: clickedSpy; signalName: "clicked" }

    function makeButton(properties) {
        park()
        const button = createTemporaryObject(buttonComponent, testCase, properties || {})
        clickedSpy.clear()
        clickedSpy.target = button
        return button
    }

    function test_releaseOutsideEmitsNothing() {
        const button = makeButton()
        mousePress(button, 5, 5)
        mouseMove(testCase, 300, 300)
        mouseRelease(testCase, 300, 300)
        compare(clickedSpy.count, 0)
        mousePress(button, 5, 5)
        mouseMove(testCase, 300, 300)
        mouseMove(button, 6, 5)
        mouseRelease(button, 6, 5)
        compare(clickedSpy.count, 1)
    }

    function test_clicks() {
        const button = makeButton()
        mouseClick(button, 5, 5, Qt.RightButton)
        compare(clickedSpy.count, 0)
        mouseDoubleClickSequence(button, 5, 5)
        compare(clickedSpy.count, 2)
        button.enabled = false
        mouseClick(button, 5, 5)
        compare(clickedSpy.count, 2)
    }

    function test_sizeFollowsText() {
        const button = makeButton()
        const reference = createTemporaryObject(textComponent, testCase, { text: "Change" })
        compare(button.implicitWidth, reference.width)
        button.text = ""
        compare(button.implicitWidth, 0)
        verify(button.implicitHeight > 0)
    }

    function test_textWithInfoWidth() {
        const label = createTemporaryObject(labelComponent, testCase)
        const reference = createTemporaryObject(textComponent, testCase, { text: "Polling rate" })
        // The layout gives the text whole pixels.
        compare(label.implicitWidth, Math.ceil(reference.width) + 22)
        const icon = findByName(label, "infoIcon")
        tryCompare(icon, "x", Math.ceil(reference.width) + 8)
        compare(icon.tooltipText, "How often")
        compare(label.text, "Polling rate")
    }
}
