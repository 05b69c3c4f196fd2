import QtQuick
import QtTest
import Nv.Components 1.0

// The number input at 100 … 900 in steps of 50, value 400: what typing and
// leaving the field emits and shows. Only acceptable numbers reach the
// owner; anything else brings the value's text back, a number out of the
// range with a word on the range.
ComponentsCase {
    id: testCase

    name: "IntNumberInput"

    Component {
        id: inputComponent

        IntNumberInput {
            x: 40
            y: 40
            width: 64
            value: 400
            minValue: 100
            maxValue: 900
            step: 50
        }
    }

    Component {
        id: otherComponent

        Rectangle {
            x: 200
            y: 40
            width: 40
            height: 40
            activeFocusOnTab: true
        }
    }

    SignalSpy { id: submittedSpy; signalName: "valueSubmitted" }

    function makeInput(properties) {
        park()
        const input = createTemporaryObject(inputComponent, testCase, properties || {})
        submittedSpy.clear()
        submittedSpy.target = input
        return input
    }

    function field(input) {
        return findByName(input, "control")
    }

    function typeInto(input, text) {
        const control = field(input)
        control.forceActiveFocus()
        control.selectAll()
        keyClick(Qt.Key_Backspace)
        for (const c of text)
            keyClick(c)
    }

    function test_returnAfterTyping_data() {
        return [
            { tag: "437", typed: "437", shown: "450", emitted: [450], told: "" },
            { tag: "412", typed: "412", shown: "400", emitted: [], told: "" },
            { tag: "425", typed: "425", shown: "450", emitted: [450], told: "" },
            // Off the grid and out of range: refused, not pulled to a bound.
            { tag: "960", typed: "960", shown: "400", emitted: [], told: "960 is out of range: from 100 to 900." },
            { tag: "55", typed: "55", shown: "400", emitted: [], told: "55 is out of range: from 100 to 900." },
            { tag: "950 on the grid, out of range", typed: "950", shown: "400", emitted: [],
              told: "950 is out of range: from 100 to 900." },
            { tag: "emptied", typed: "", shown: "400", emitted: [], told: "" },
            { tag: "lone plus", typed: "+", shown: "400", emitted: [], told: "" },
            { tag: "equal to the value", typed: "400", shown: "400", emitted: [], told: "" },
            { tag: "fourth digit refused", typed: "1234", shown: "100", emitted: [100], told: "" },
        ]
    }

    function test_returnAfterTyping(data) {
        const input = makeInput()
        typeInto(input, data.typed)
        keyClick(Qt.Key_Return)
        tryCompare(field(input), "activeFocus", false)
        tryCompare(field(input), "text", data.shown)
        compare(submittedSpy.count, data.emitted.length)
        for (let i = 0; i < data.emitted.length; ++i)
            compare(submittedSpy.signalArguments[i][0], data.emitted[i])
        const tip = toolTipOf(input)
        compare(tip.visible, data.told !== "")
        if (data.told !== "")
            compare(tip.text, data.told)
    }

    function test_escapeRestores() {
        const input = makeInput()
        typeInto(input, "555")
        keyClick(Qt.Key_Escape)
        tryCompare(field(input), "activeFocus", false)
        compare(field(input).text, "400")
        compare(submittedSpy.count, 0)
    }

    function test_valueChangeOverwritesTyping() {
        const input = makeInput()
        typeInto(input, "55")
        input.value = 700
        compare(field(input).text, "700")
        keyClick(Qt.Key_Return)
        compare(submittedSpy.count, 0)
    }

    function test_readOnly() {
        const input = makeInput({ readOnly: true })
        // A click takes no focus: no caret, nothing to type into.
        mouseClick(field(input))
        verify(!field(input).activeFocus)
        verify(!field(input).cursorVisible)
        field(input).forceActiveFocus()
        keyClick(Qt.Key_5)
        compare(field(input).text, "400")
        input.value = 650
        compare(field(input).text, "650")
        keyClick(Qt.Key_Return)
        compare(submittedSpy.count, 0)
    }
}
