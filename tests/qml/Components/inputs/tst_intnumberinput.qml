import QtQuick
import QtTest
import Nv.Components 1.0
import "../qml"

// The number input at 100 … 900 in steps of 50, value 400: what typing and
// leaving the field emits and shows. Only acceptable numbers reach the
// owner; anything else brings the value's text back, a number out of the
// range with a word on the range. Typed at a hand's pace, with an owner
// that stores what the field reports, a refused number brings back the
// value held before the editing, in the field and at the owner, however
// the field is left; Escape brings that value back too.
ComponentsCase {
    id: testCase

    name: "IntNumberInput"

    // The owner of a field taken down, which outlives it, and the screens
    // gone so far.
    property int ownerValue
    property int screensGone: 0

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

    // An owner that stores what the field reports.
    Component {
        id: ownedComponent

        IntNumberInput {
            x: 40
            y: 40
            width: fittingWidth
            onValueSubmitted: (editedValue) => value = editedValue
        }
    }

    // An owner that holds a number near the one reported, as a keyboard
    // holds a macro delay to a few digits: 99999 as 100000.
    Component {
        id: roundingComponent

        IntNumberInput {
            x: 40
            y: 40
            width: fittingWidth
            value: 75
            minValue: 0
            maxValue: 3600000
            onValueSubmitted: (editedValue) => value = editedValue < 10000 ? editedValue
                                                                           : Math.round(editedValue / 10) * 10
        }
    }

    // An owner that stores what it is told only later, as a device does:
    // until then its value stays.
    Component {
        id: slowOwnerComponent

        IntNumberInput {
            x: 40
            y: 40
            width: fittingWidth
            value: 1000
            minValue: 0
            maxValue: 3600000
        }
    }

    // A field well away from the window's origin, as the dock's idle delay
    // is: its own coordinates and the window's differ.
    Component {
        id: farComponent

        IntNumberInput {
            x: 300
            y: 200
            width: fittingWidth
            value: 3
            minValue: 1
            maxValue: 300
            onValueSubmitted: (editedValue) => value = editedValue
        }
    }

    // A screen with a delay field of the owner above: a plain item, as the
    // program's screens are, whose taking down ends no editing on its own.
    Component {
        id: screenComponent

        Item {
            property alias input: screenInput

            anchors.fill: parent
            Component.onDestruction: ++testCase.screensGone

            IntNumberInput {
                id: screenInput

                x: 40
                y: 40
                width: fittingWidth
                value: testCase.ownerValue
                minValue: 0
                maxValue: 3600000
                onValueSubmitted: (editedValue) => testCase.ownerValue = editedValue
            }
        }
    }

    Loader {
        id: screenLoader

        anchors.fill: parent
        active: false
        sourceComponent: screenComponent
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

    // The clipboard holds `text`, as another program's copy leaves it.
    TextInput {
        id: clipboardSource

        visible: false
    }

    // `text` pasted by Ctrl+V over the field's emptied text.
    function pasteInto(input, text) {
        clipboardSource.text = text
        clipboardSource.selectAll()
        clipboardSource.copy()
        const control = field(input)
        control.forceActiveFocus()
        control.selectAll()
        keyClick(Qt.Key_Backspace)
        keyClick(Qt.Key_V, Qt.ControlModifier)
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
            // Every digit typed named, not the three the range's bound has.
            { tag: "a fourth digit", typed: "1234", shown: "400", emitted: [],
              told: "1234 is out of range: from 100 to 900." },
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

    // Types `keys` in turn ("<" a Backspace) into the field, each at a hand's
    // pace: until the field's own half-second report has brought it to the
    // owner, where `reported` lists it.
    function typeAtAHandsPace(input, keys, reported) {
        const control = field(input)
        control.forceActiveFocus()
        control.selectAll()
        keyClick(Qt.Key_Backspace)
        let waited = 0
        for (let i = 0; i < keys.length; ++i) {
            if (keys[i] === "<")
                keyClick(Qt.Key_Backspace)
            else
                keyClick(keys[i])
            const number = Number(control.text)
            if (waited < reported.length && number === reported[waited]) {
                ++waited
                tryCompare(submittedSpy, "count", waited, 5000, `${control.text} reported while typed`)
                compare(input.value, number)
            }
        }
        compare(waited, reported.length)
    }

    // keys: typed at a hand's pace, `reported` reaching the owner. Then the
    // field left by `end`, a key or a press on the ground, which takes no
    // focus; what the field and the owner hold. delay: a macro event's,
    // 0 … 3600000, holding 1000.
    function test_typedAtAHandsPace_data() {
        const delay = { value: 1000, minValue: 0, maxValue: 3600000, step: 1 }
        const refused = [5, 50, 500, 5000, 50000, 500000]
        return [
            { tag: "5000000 after 500000 reached the owner", field: delay, keys: "5000000", reported: refused,
              end: Qt.Key_Return, held: 1000, told: "5000000 is out of range: from 0 to 3600000." },
            { tag: "99999999: all eight digits named", field: delay, keys: "99999999",
              reported: [9, 99, 999, 9999, 99999, 999999], end: Qt.Key_Return, held: 1000,
              told: "99999999 is out of range: from 0 to 3600000." },
            { tag: "emptied after 5 reached the owner", field: delay, keys: "5<", reported: [5],
              end: Qt.Key_Return, held: 1000, told: "" },
            { tag: "lone plus after 5 reached the owner", field: delay, keys: "5<+", reported: [5],
              end: Qt.Key_Return, held: 1000, told: "" },
            { tag: "a number in range still reaches it while typed", field: delay, keys: "2500",
              reported: [2, 25, 250, 2500], end: Qt.Key_Return, held: 2500, told: "" },
            { tag: "Escape brings back the value before, at the owner too", field: delay, keys: "5000000",
              reported: refused, end: Qt.Key_Escape, held: 1000, told: "" },
            { tag: "Escape after a number in range reached the owner", field: delay, keys: "2500",
              reported: [2, 25, 250, 2500], end: Qt.Key_Escape, held: 1000, told: "" },
            { tag: "5000000 left by a press on the ground", field: delay, keys: "5000000", reported: refused,
              end: "press", held: 1000, told: "5000000 is out of range: from 0 to 3600000." },
            { tag: "emptied, left by a press on the ground", field: delay, keys: "5<", reported: [5],
              end: "press", held: 1000, told: "" },
            { tag: "a number in range stays when left by a press", field: delay, keys: "2500",
              reported: [2, 25, 250, 2500], end: "press", held: 2500, told: "" },
            { tag: "DPI on a step grid: 30000 after 3000", keys: "30000", reported: [300, 3000],
              field: { value: 800, minValue: 100, maxValue: 26000, step: 50 }, end: Qt.Key_Return, held: 800,
              told: "30000 is out of range: from 100 to 26000." },
            { tag: "colour component: 999 after 99", keys: "999", reported: [9, 99],
              field: { value: 51, minValue: 0, maxValue: 255, step: 1 }, end: Qt.Key_Return, held: 51,
              told: "999 is out of range: from 0 to 255." },
        ]
    }

    function test_typedAtAHandsPace(data) {
        park()
        const input = createTemporaryObject(ownedComponent, testCase, data.field)
        submittedSpy.clear()
        submittedSpy.target = input
        const control = field(input)
        typeAtAHandsPace(input, data.keys, data.reported)
        if (data.end === "press")
            mouseClick(testCase, testCase.width - 20, testCase.height - 20)
        else
            keyClick(data.end)
        tryCompare(control, "activeFocus", false)
        tryCompare(control, "text", data.held.toString())
        compare(input.value, data.held)
        // Reported on the way, and the value before once more if it was refused.
        const emitted = data.reported.slice()
        if (data.held !== data.reported[data.reported.length - 1])
            emitted.push(data.held)
        compare(submittedSpy.count, emitted.length)
        for (let i = 0; i < emitted.length; ++i)
            compare(submittedSpy.signalArguments[i][0], emitted[i])
        // After a press, once the press is over: opened amid it, the tip
        // would close again at its end.
        const tip = toolTipOf(input)
        if (data.end === "press" && data.told !== "")
            tryVerify(() => tip.visible)
        compare(tip.visible, data.told !== "")
        if (data.told !== "")
            compare(tip.text, data.told)
        // The field follows the owner again.
        input.value = data.held + data.field.step
        compare(control.text, (data.held + data.field.step).toString())
    }

    // An edit that would make a text of no number, in each field that shares
    // the component: refused as a whole with a word that it is not a number,
    // the value before back in the field and at the owner, a number reported
    // on the way taken back, and the keys typed after it reach no field.
    // `pasted`: the keys come at once, as a paste puts them in.
    function test_notANumber_data() {
        const delay = { value: 1000, minValue: 0, maxValue: 3600000, step: 1 }
        const dpi = { value: 800, minValue: 100, maxValue: 26000, step: 50 }
        const dockTime = { value: 60, minValue: 1, maxValue: 240, step: 1 }
        const autoFire = { value: 10, minValue: 1, maxValue: 50, step: 1 }
        const colour = { value: 51, minValue: 0, maxValue: 255, step: 1 }
        return [
            { tag: "delay: a grouping comma", field: delay, keys: "1,000", reported: [1], told: "1," },
            { tag: "delay: commas between numbers", field: delay, keys: "250,13,50", reported: [2, 25, 250],
              told: "250," },
            { tag: "delay: a decimal comma", field: delay, keys: "2,5", reported: [2], told: "2," },
            { tag: "delay: a grouping dot", field: delay, keys: "1.000", reported: [1], told: "1." },
            { tag: "delay: a letter", field: delay, keys: "12a", reported: [1, 12], told: "12a" },
            { tag: "delay: a sign after a digit", field: delay, keys: "5-", reported: [5], told: "5-" },
            { tag: "delay: pasted with a grouping comma", field: delay, keys: "1,000", pasted: true, reported: [],
              told: "1,000" },
            // Blanks around are no part of a number, a blank inside is:
            // the word names the text with its blanks.
            { tag: "delay: a blank between digits", field: delay, keys: "1 000", reported: [1], told: "1 0" },
            { tag: "delay: pasted with blanks around", field: delay, keys: " 1,000 ", pasted: true, reported: [],
              told: " 1,000 " },
            { tag: "DPI: a grouping comma", field: dpi, keys: "1,000", reported: [], told: "1," },
            { tag: "dock time: a decimal comma", field: dockTime, keys: "1,5", reported: [1], told: "1," },
            { tag: "auto-fire rate: a decimal comma", field: autoFire, keys: "2,5", reported: [2], told: "2," },
            { tag: "colour component: a grouping comma", field: colour, keys: "2,55", reported: [2], told: "2," },
        ]
    }

    function test_notANumber(data) {
        park()
        const input = createTemporaryObject(ownedComponent, testCase, data.field)
        submittedSpy.clear()
        submittedSpy.target = input
        const control = field(input)
        if (data.pasted) {
            pasteInto(input, data.keys)
        } else {
            control.forceActiveFocus()
            control.selectAll()
            keyClick(Qt.Key_Backspace)
            // Each number on the way reaches the owner before the next key;
            // the refusal ends the editing before the keys after it.
            let typed = ""
            for (const key of data.keys) {
                keyClick(key)
                if (!control.activeFocus)
                    continue
                typed += key
                if (/^ *[0-9]+ *$/.test(typed)) {
                    if (data.reported.includes(Number(typed)))
                        tryCompare(input, "value", Number(typed), 5000, `${typed} reported while typed`)
                } else {
                    tryCompare(control, "activeFocus", false, 5000, `${typed} still edited`)
                }
            }
        }
        tryCompare(control, "activeFocus", false)
        const held = data.field.value
        compare(control.text, held.toString())
        compare(input.value, held)
        // Reported on the way, then taken back.
        const emitted = data.reported.length > 0 ? data.reported.concat([held]) : []
        compare(submittedSpy.signalArguments.map((args) => args[0]), emitted)
        const tip = toolTipOf(input)
        tryVerify(() => tip.visible)
        compare(tip.text, `${data.told} is not a number.`)
        // The field follows the owner again, and a number is typed anew.
        input.value = held + data.field.step
        compare(control.text, (held + data.field.step).toString())
        const next = data.field.minValue + 2 * data.field.step
        typeInto(input, next.toString())
        keyClick(Qt.Key_Return)
        tryCompare(control, "activeFocus", false)
        compare(input.value, next)
    }

    // What each field that shares the component takes and names of a text
    // typed at a hand's pace or pasted: blanks around a number are no part
    // of it, the number is taken; a number out of range is named as typed,
    // every digit and blank of it, also beyond the digits of the range's
    // bound (2457 where the bound has three). Left by Return: the field and
    // the owner hold `held`, shown in plain digits.
    function test_textNamedAsTyped_data() {
        const delay = { value: 1000, minValue: 0, maxValue: 3600000, step: 1 }
        const dpi = { value: 800, minValue: 100, maxValue: 26000, step: 50 }
        const dockTime = { value: 60, minValue: 1, maxValue: 240, step: 1 }
        const autoFire = { value: 10, minValue: 1, maxValue: 50, step: 1 }
        const colour = { value: 51, minValue: 0, maxValue: 255, step: 1 }
        return [
            { tag: "delay: a blank typed first", field: delay, keys: " 7", reported: [7], held: 7, told: "" },
            { tag: "delay: a blank typed last", field: delay, keys: "7 ", reported: [7], held: 7, told: "" },
            { tag: "delay: pasted with blanks around", field: delay, keys: " 7 ", pasted: true, held: 7, told: "" },
            { tag: "delay: pasted with a tab and a newline", field: delay, keys: "\t250\n", pasted: true, held: 250,
              told: "" },
            { tag: "DPI: a blank typed first", field: dpi, keys: " 150", reported: [150], held: 150, told: "" },
            { tag: "DPI: pasted with blanks around", field: dpi, keys: " 1500 ", pasted: true, held: 1500, told: "" },
            { tag: "auto-fire rate: its own value pasted with blanks", field: autoFire, keys: " 10 ", pasted: true,
              held: 10, told: "" },
            { tag: "dock time: 2457, a digit more than 240 has", field: dockTime, keys: "2457", reported: [2, 24],
              held: 60, told: "2457 is out of range: from 1 to 240." },
            { tag: "dock time: 2457 pasted", field: dockTime, keys: "2457", pasted: true, held: 60,
              told: "2457 is out of range: from 1 to 240." },
            { tag: "dock time: 2457 pasted after a blank", field: dockTime, keys: " 2457", pasted: true, held: 60,
              told: " 2457 is out of range: from 1 to 240." },
            { tag: "dock time: 2457 typed after a blank", field: dockTime, keys: " 2457", reported: [2, 24],
              held: 60, told: " 2457 is out of range: from 1 to 240." },
            { tag: "DPI: 260000", field: dpi, keys: "260000", reported: [2600], held: 800,
              told: "260000 is out of range: from 100 to 26000." },
            { tag: "auto-fire rate: 507", field: autoFire, keys: "507", reported: [5, 50], held: 10,
              told: "507 is out of range: from 1 to 50." },
            { tag: "colour component: 2555", field: colour, keys: "2555", reported: [2, 25, 255], held: 51,
              told: "2555 is out of range: from 0 to 255." },
            { tag: "delay: more digits than a number holds, pasted", field: delay,
              keys: "123456789012345678901234", pasted: true, held: 1000,
              told: "123456789012345678901234 is out of range: from 0 to 3600000." },
        ]
    }

    function test_textNamedAsTyped(data) {
        park()
        const input = createTemporaryObject(ownedComponent, testCase, data.field)
        submittedSpy.clear()
        submittedSpy.target = input
        const control = field(input)
        const reported = data.reported || []
        if (data.pasted)
            pasteInto(input, data.keys)
        else
            typeAtAHandsPace(input, data.keys, reported)
        // A text refused stands as typed or pasted until the field is left.
        if (data.told !== "")
            compare(control.text, data.keys)
        keyClick(Qt.Key_Return)
        tryCompare(control, "activeFocus", false)
        tryCompare(control, "text", data.held.toString())
        compare(input.value, data.held)
        // Reported on the way; a paste taken once; the value before once
        // more where a number reported on the way was refused.
        const emitted = data.pasted && data.held !== data.field.value ? [data.held] : reported.slice()
        if (reported.length > 0 && data.held !== reported[reported.length - 1])
            emitted.push(data.held)
        compare(submittedSpy.signalArguments.map((args) => args[0]), emitted)
        const tip = toolTipOf(input)
        compare(tip.visible, data.told !== "")
        if (data.told !== "")
            compare(tip.text, data.told)
    }

    // Typed at a hand's pace into a field whose owner holds another number
    // than some it is told: the digits typed stay as typed, a refusal brings
    // back the value before the editing, and a number left shows as held.
    function test_ownerHoldsANearNumber_data() {
        return [
            { tag: "9999999 refused after 99999 was held as 100000", keys: "9999999", text: "75", held: 75 },
            { tag: "99999 shown as held once left", keys: "99999", text: "100000", held: 100000 },
        ]
    }

    function test_ownerHoldsANearNumber(data) {
        park()
        const input = createTemporaryObject(roundingComponent, testCase)
        submittedSpy.clear()
        submittedSpy.target = input
        const control = field(input)
        control.forceActiveFocus()
        control.selectAll()
        keyClick(Qt.Key_Backspace)
        let typed = ""
        for (const key of data.keys) {
            keyClick(key)
            typed += key
            if (Number(typed) <= input.maxValue)
                tryVerify(() => submittedSpy.count > 0
                          && submittedSpy.signalArguments[submittedSpy.count - 1][0] === Number(typed),
                          5000, `${typed} reported while typed`)
            compare(control.text, typed)
        }
        mouseClick(testCase, testCase.width - 20, testCase.height - 20)
        tryCompare(control, "activeFocus", false)
        tryCompare(control, "text", data.text)
        compare(input.value, data.held)
    }

    // Taken down amid an editing, as another screen, a closed popup or the
    // window's close to the tray takes it: a refused number gives the owner
    // the value before, a number in range stays.
    function test_takenDown_data() {
        const refused = [5, 50, 500, 5000, 50000, 500000]
        return [
            { tag: "destroyed holding 5000000", keys: "5000000", reported: refused, unload: false, held: 1000 },
            { tag: "its screen unloaded holding 5000000", keys: "5000000", reported: refused, unload: true,
              held: 1000 },
            { tag: "its screen unloaded emptied", keys: "5<", reported: [5], unload: true, held: 1000 },
            { tag: "its screen unloaded holding 2500", keys: "2500", reported: [2, 25, 250, 2500], unload: true,
              held: 2500 },
        ]
    }

    function test_takenDown(data) {
        park()
        ownerValue = 1000
        const gone = screensGone
        let screen
        if (data.unload) {
            screenLoader.active = true
            screen = screenLoader.item
        } else {
            screen = screenComponent.createObject(testCase)
        }
        const input = screen.input
        submittedSpy.clear()
        submittedSpy.target = input
        typeAtAHandsPace(input, data.keys, data.reported)
        verify(field(input).activeFocus)
        // The value before, told once when refused; nothing more.
        const told = []
        input.valueSubmitted.connect((editedValue) => told.push(editedValue))
        if (data.unload)
            screenLoader.active = false
        else
            screen.destroy()
        tryCompare(testCase, "screensGone", gone + 1)
        compare(ownerValue, data.held)
        compare(told, data.held === 1000 ? [1000] : [])
    }

    // A number reported while typing that the owner has not taken yet is
    // taken back all the same: a refusal or Escape tells the value before.
    function test_unansweredReportTakenBack_data() {
        return [
            { tag: "5000000 refused", keys: "5000000", reported: [5, 50, 500, 5000, 50000, 500000], end: Qt.Key_Return },
            { tag: "Escape after 2500", keys: "2500", reported: [2, 25, 250, 2500], end: Qt.Key_Escape },
        ]
    }

    function test_unansweredReportTakenBack(data) {
        park()
        const input = createTemporaryObject(slowOwnerComponent, testCase)
        submittedSpy.clear()
        submittedSpy.target = input
        const control = field(input)
        control.forceActiveFocus()
        control.selectAll()
        keyClick(Qt.Key_Backspace)
        let typed = ""
        for (const key of data.keys) {
            keyClick(key)
            typed += key
            if (data.reported.includes(Number(typed)))
                tryVerify(() => submittedSpy.count > 0
                          && submittedSpy.signalArguments[submittedSpy.count - 1][0] === Number(typed),
                          5000, `${typed} reported while typed`)
        }
        compare(input.value, 1000, "the owner has taken nothing yet")
        keyClick(data.end)
        tryCompare(control, "activeFocus", false)
        tryCompare(control, "text", "1000")
        compare(submittedSpy.signalArguments[submittedSpy.count - 1][0], 1000)
    }

    // A click inside the focused field, to move the cursor, goes on with the
    // editing: 457 corrected to 45 by End and Backspace reaches the owner.
    function test_clickInsideKeepsEditing() {
        park()
        const input = createTemporaryObject(farComponent, testCase)
        submittedSpy.clear()
        submittedSpy.target = input
        const control = field(input)
        typeAtAHandsPace(input, "457", [4, 45])
        mouseClick(control, control.width - 8, control.height / 2)
        verify(control.activeFocus, "the click inside ended the editing")
        keyClick(Qt.Key_End)
        keyClick(Qt.Key_Backspace)
        compare(control.text, "45")
        keyClick(Qt.Key_Return)
        tryCompare(control, "activeFocus", false)
        compare(input.value, 45)
        compare(control.text, "45")
        compare(toolTipOf(input).visible, false)
    }

    // A number refused again in a later editing is told again and put back.
    function test_refusedTwice() {
        const input = makeInput()
        for (let round = 0; round < 2; ++round) {
            typeInto(input, "950")
            keyClick(Qt.Key_Return)
            tryCompare(field(input), "text", "400")
            const tip = toolTipOf(input)
            tryVerify(() => tip.visible, 5000, `round ${round}`)
            compare(tip.text, "950 is out of range: from 100 to 900.")
            tip.close()
            tryVerify(() => !tip.visible)
        }
        compare(submittedSpy.count, 0)
    }

    // The widest number of the range fits the field: the delay's seven
    // digits, whichever they are, are not scrolled.
    function test_fittingWidth_data() {
        return [
            { tag: "3600000", text: "3600000" },
            { tag: "2888888", text: "2888888" },
            { tag: "1000000", text: "1000000" },
        ]
    }

    function test_fittingWidth(data) {
        const input = createTemporaryObject(ownedComponent, testCase,
                                            { value: Number(data.text), minValue: 0, maxValue: 3600000 })
        const control = field(input)
        control.forceActiveFocus()
        control.cursorPosition = control.length
        verify(control.contentWidth <= control.width - control.leftPadding - control.rightPadding,
               `${control.contentWidth} in ${control.width}`)
        // Nothing scrolled away at the front.
        compare(control.positionToRectangle(0).x, 0)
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
