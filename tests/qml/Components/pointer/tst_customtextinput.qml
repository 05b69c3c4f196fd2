import QtQuick
import QtTest
import Nv.Components 1.0
import Nv.Style 1.0
import Tavrin.TestBench 1.0
import "../qml"

// CustomTextInput: what it submits and when, its colours, its paddings, when
// it warns, a click on its warning mark, the Alt+hex filter (also after an
// Alt release that another window took), the cursor's blinking and a field
// taken down while focused.
ComponentsCase {
    id: testCase

    name: "CustomTextInput"

    // A field that logs its signals; `restored`, when set, is what an
    // inputDiscarded handler puts back. Each log entry of a submission also
    // says whether the field found the submitted text acceptable.
    Component {
        id: fieldComponent

        CustomTextInput {
            property var log: []
            property var restored: undefined

            x: 20
            y: 20
            width: 200
            onInputSubmitted: (text) => log.push(`submitted:${text}:${acceptableInput}`)
            onInputDiscarded: {
                log.push("discarded")
                if (restored !== undefined)
                    text = restored
            }
        }
    }

    Component {
        id: otherComponent

        CustomTextInput {
            x: 20
            y: 100
            width: 200
        }
    }

    Component {
        id: hexValidator

        RegularExpressionValidator {
            regularExpression: /[0-9A-Fa-f]{6}/
        }
    }

    Component {
        id: holderComponent

        Item {
            property alias field: heldField

            CustomTextInput {
                id: heldField

                width: 100
                text: "7"
                Component.onDestruction: ++testCase.fieldsDestroyed
            }
        }
    }

    property int fieldsDestroyed: 0

    function init() {
        bench.clearMessages()
    }

    function typeText(text) {
        for (const character of text)
            keyClick(character)
    }

    function waitForLog(field, length) {
        tryVerify(() => field.log.length >= length, 2000, `log: ${field.log}`)
    }

    function test_submission_data() {
        return [
            // Untouched "5": the last submission starts empty.
            { tag: "untouched, tick", text: "5", steps: ["wait"], log: ["submitted:5:true"] },
            { tag: "untouched, focus loss", text: "5", steps: ["leave"], log: ["submitted:5:true"] },
            { tag: "empty, never", text: "", steps: ["leave"], log: [] },
            // Only the text at a tick or at the focus loss counts.
            { tag: "12, 123, 12 between ticks", text: "", steps: ["type:12", "wait", "type:3", "back", "leave"],
              log: ["submitted:12:true"] },
            { tag: "Escape restored", text: "9", restored: "9", steps: ["type:1", "escape"],
              afterDiscard: ["submitted:9:true"] },
            { tag: "Escape restored to the last submission", text: "9", restored: "9",
              steps: ["wait", "type:1", "escape"], afterDiscard: [] },
            { tag: "Escape not restored", text: "9", steps: ["type:1", "escape"],
              afterDiscard: ["submitted:91:true"] },
            // Enter submits an unacceptable text; acceptableInput tells the handler.
            { tag: "Enter, unacceptable", text: "123456", hex: true,
              steps: ["wait", "back", "back", "back", "back", "enter"],
              log: ["submitted:123456:true", "submitted:12:false"] },
            { tag: "Return, acceptable", text: "", steps: ["type:ab", "return"], log: ["submitted:ab:true"] },
        ]
    }

    function test_submission(data) {
        const field = createTemporaryObject(fieldComponent, testCase, { text: data.text, restored: data.restored })
        if (data.hex)
            field.validator = createTemporaryObject(hexValidator, testCase)
        field.forceActiveFocus()
        field.cursorPosition = field.length
        let expectedLength = 0
        for (const step of data.steps) {
            if (step === "wait") {
                waitForLog(field, ++expectedLength)
            } else if (step.startsWith("type:")) {
                typeText(step.slice(5))
            } else if (step === "back") {
                keyClick(Qt.Key_Backspace)
            } else if (step === "leave") {
                field.focus = false
            } else if (step === "escape") {
                keyClick(Qt.Key_Escape)
            } else if (step === "enter") {
                keyClick(Qt.Key_Enter)
            } else if (step === "return") {
                keyClick(Qt.Key_Return)
            }
        }
        if (data.steps[data.steps.length - 1] !== "wait")
            verify(!field.activeFocus)
        if (data.log !== undefined)
            compare(field.log, data.log)
        if (data.afterDiscard !== undefined) {
            const discard = field.log.indexOf("discarded")
            verify(discard >= 0, `log: ${field.log}`)
            compare(field.log.slice(discard + 1), data.afterDiscard)
            compare(field.log.filter(entry => entry === "discarded").length, 1)
        }
    }

    // A text set from outside is not a submission: showing the last one again submits nothing.
    function test_outsideTextIsNoSubmission() {
        const field = createTemporaryObject(fieldComponent, testCase, { text: "9" })
        field.forceActiveFocus()
        waitForLog(field, 1)
        field.text = "7"
        field.text = "9"
        field.focus = false
        compare(field.log, ["submitted:9:true"])
        field.forceActiveFocus()
        field.text = "7"
        field.focus = false
        compare(field.log, ["submitted:9:true", "submitted:7:true"])
    }

    function test_consumedKeysNeverEdit() {
        const field = createTemporaryObject(fieldComponent, testCase, { text: "ab" })
        let accepted = 0
        field.accepted.connect(() => ++accepted)
        field.forceActiveFocus()
        keyClick(Qt.Key_Return)
        verify(!field.activeFocus)
        compare(accepted, 0)
        compare(field.text, "ab")
    }

    function test_colours_data() {
        return [
            { tag: "resting", background: Palettes.neutral600, border: Palettes.neutral600, text: Palettes.neutral100 },
            { tag: "hovered", hover: true, background: Palettes.neutral500, border: Palettes.neutral500,
              text: Palettes.neutral100 },
            { tag: "focused, border unchanged", focus: true, background: Palettes.neutral900,
              border: Palettes.neutral600, text: Palettes.neutral100 },
            { tag: "unacceptable, no hint", bad: true, background: Palettes.neutral600, border: Palettes.error,
              text: Palettes.neutral100 },
            { tag: "unacceptable, hovered", bad: true, hover: true, background: Palettes.neutral500,
              border: Palettes.error, text: Palettes.neutral100 },
            { tag: "read-only beats focus, hover, error", readOnly: true, bad: true, focus: true, hover: true,
              background: Palettes.neutral600, border: Palettes.neutral600, text: Palettes.neutral100 },
            { tag: "disabled", enabled: false, bad: true, background: Palettes.neutral800,
              border: Palettes.neutral800, text: Palettes.neutral500, placeholder: Palettes.neutral500 },
        ]
    }

    function test_colours(data) {
        park()
        const field = createTemporaryObject(fieldComponent, testCase, {
            text: data.bad ? "12" : "", placeholderText: "Enter URL", descriptionText: "HEX",
            readOnly: !!data.readOnly, enabled: data.enabled !== false })
        if (data.bad)
            field.validator = createTemporaryObject(hexValidator, testCase)
        if (data.focus)
            field.forceActiveFocus()
        if (data.hover)
            mouseMove(field, 150, 18)
        tryVerify(() => sameColor(field.background.color, data.background), 1000,
                  `background ${field.background.color}`)
        tryVerify(() => sameColor(field.background.border.color, data.border), 1000,
                  `border ${field.background.border.color}`)
        tryVerify(() => sameColor(field.color, data.text), 1000, `text ${field.color}`)
        const description = findChild(field, child => child.text === "HEX")
        tryVerify(() => sameColor(description.color, data.placeholder || Palettes.neutral300), 1000,
                  `description ${description.color}`)
        // The resting background shows on screen as well.
        if (!data.focus && !data.hover)
            comparePixels(field, `textinput-${data.tag}`, [{ at: [100, 2], color: data.background, what: "background" },
                                                            { at: [100, 0], color: data.border, what: "border" }])
        park()
    }

    function test_userColoursReplaceTheRules() {
        const field = createTemporaryObject(fieldComponent, testCase, { backgroundColor: "transparent",
                                                                         borderColor: "transparent" })
        field.validator = createTemporaryObject(hexValidator, testCase)
        field.forceActiveFocus()
        // Still animated, then kept in every state.
        tryCompare(field.background, "color", Qt.color("transparent"), 1000)
        tryCompare(field.background.border, "color", Qt.color("transparent"), 1000)
        field.focus = false
        field.text = "12"
        tryCompare(field.background, "color", Qt.color("transparent"), 1000)
        compare(field.background.border.color, Qt.color("transparent"))
    }

    function test_paddings_data() {
        return [
            { tag: "plain", left: 8, right: 8 },
            { tag: "description left", description: "HEX", side: CustomTextInput.DescriptionSide.Left, descriptionX: 8,
              leftFromWidth: true, right: 8 },
            { tag: "side 2 is left", description: "HEX", side: 2, descriptionX: 8, leftFromWidth: true, right: 8 },
            { tag: "description right", description: "sec", side: CustomTextInput.DescriptionSide.Right, left: 8, right: 8,
              descriptionAtRight: true },
            { tag: "unacceptable, no hint", bad: true, left: 8, right: 8, icon: false },
            { tag: "unacceptable with hint", bad: true, hint: "Too short", left: 8, right: 32, icon: true },
            { tag: "hint, acceptable", hint: "Too short", left: 8, right: 8, icon: false },
            { tag: "right description and icon", description: "sec", side: CustomTextInput.DescriptionSide.Right, bad: true,
              hint: "Too short", left: 8, right: 32, icon: true, descriptionAtRight: true },
        ]
    }

    function test_paddings(data) {
        const field = createTemporaryObject(fieldComponent, testCase, {
            text: data.bad ? "12" : "", descriptionText: data.description || "",
            descriptionSide: data.side || 0, unacceptableInputHint: data.hint || "" })
        if (data.bad || data.hint)
            field.validator = createTemporaryObject(hexValidator, testCase)
        if (data.hint && !data.bad)
            field.text = "abcdef"
        const description = data.description ? findChild(field, child => child.text === data.description) : null
        if (data.leftFromWidth)
            compare(field.leftPadding, Math.trunc(8 + description.width + 4))
        else
            compare(field.leftPadding, data.left)
        compare(field.rightPadding, data.right)
        if (data.descriptionX !== undefined)
            compare(description.x, data.descriptionX)
        if (data.descriptionAtRight)
            compare(description.x, Math.trunc(field.width - description.width - 8))
        const icon = findChild(field, child => child instanceof InfoIcon)
        if (data.icon !== undefined)
            compare(icon.visible, data.icon)
        if (data.icon) {
            compare(icon.x, field.width - 8 - 16)
            compare(icon.width, 16)
            compare(icon.tooltipText, data.hint)
        }
    }

    // An empty field is not yet filled in: it warns (red border, mark) only
    // once the user has typed in it or left it; a bad text warns at once.
    function test_warnsOnceTypedOrLeft_data() {
        return [
            { tag: "empty", steps: [], warns: false },
            { tag: "empty, focused", steps: ["focus"], warns: false },
            { tag: "empty, left", steps: ["focus", "leave"], warns: true },
            { tag: "typed, then emptied", steps: ["focus", "type:1", "back"], warns: true },
            { tag: "typed, bad", steps: ["focus", "type:12"], warns: true },
            { tag: "typed, good", steps: ["focus", "type:abcdef"], warns: false },
            { tag: "bad text from outside", text: "12", steps: [], warns: true },
            { tag: "emptied from outside", text: "12", steps: ["clear"], warns: false },
        ]
    }

    function test_warnsOnceTypedOrLeft(data) {
        park()
        const field = createTemporaryObject(fieldComponent, testCase, { text: data.text || "",
                                                                         unacceptableInputHint: "Too short" })
        field.validator = createTemporaryObject(hexValidator, testCase)
        for (const step of data.steps) {
            if (step === "focus")
                field.forceActiveFocus()
            else if (step === "leave")
                field.focus = false
            else if (step.startsWith("type:"))
                typeText(step.slice(5))
            else if (step === "back")
                keyClick(Qt.Key_Backspace)
            else if (step === "clear")
                field.text = ""
        }
        const icon = findChild(field, child => child instanceof InfoIcon)
        compare(icon.visible, data.warns)
        compare(field.rightPadding, data.warns ? 32 : 8)
        const border = data.warns ? Palettes.error : Palettes.neutral600
        tryVerify(() => sameColor(field.background.border.color, border), 1000, `border ${field.background.border.color}`)
    }

    // A press on the mark goes into the field, which takes the focus with
    // the cursor at the end; the mark still explains itself on hover.
    function test_clickOnTheMarkFocuses() {
        park()
        const field = createTemporaryObject(fieldComponent, testCase, { text: "12", unacceptableInputHint: "Too short" })
        field.validator = createTemporaryObject(hexValidator, testCase)
        const icon = findChild(field, child => child instanceof InfoIcon)
        verify(icon.visible)
        mouseMove(icon, icon.width / 2, icon.height / 2)
        const tip = toolTipOf(findChild(icon, child => toolTipOf(child) !== null))
        tryVerify(() => tip.visible, 2000)
        mouseClick(icon, icon.width / 2, icon.height / 2)
        verify(field.activeFocus)
        compare(field.cursorPosition, 2)
        typeText("3")
        compare(field.text, "123")
    }

    function test_placeholderHidesWhileFocused() {
        const field = createTemporaryObject(fieldComponent, testCase, { placeholderText: "Enter URL" })
        const placeholder = findChild(field, child => child.text === "Enter URL")
        verify(placeholder.visible)
        compare(placeholder.x, 8)
        field.forceActiveFocus()
        verify(!placeholder.visible)
        field.focus = false
        verify(placeholder.visible)
        field.text = "x"
        verify(!placeholder.visible)
    }

    function test_altHexCodes_data() {
        return [
            { tag: "hex keys swallowed", keys: [Qt.Key_Plus, Qt.Key_Equal, Qt.Key_2, Qt.Key_0, Qt.Key_A, Qt.Key_F],
              alt: true, text: "" },
            { tag: "same keys without Alt", keys: [Qt.Key_2, Qt.Key_0, Qt.Key_A], alt: false, text: "20a" },
        ]
    }

    function test_altHexCodes(data) {
        const field = createTemporaryObject(fieldComponent, testCase)
        field.forceActiveFocus()
        if (data.alt)
            keyPress(Qt.Key_Alt)
        for (const key of data.keys)
            keyClick(key, data.alt ? Qt.AltModifier : Qt.NoModifier)
        if (data.alt)
            keyRelease(Qt.Key_Alt)
        compare(field.text, data.text)
    }

    // Alt+Tab: Alt goes down in the field, the release lands elsewhere.
    function test_altReleasedElsewhere() {
        const field = createTemporaryObject(fieldComponent, testCase)
        const other = createTemporaryObject(otherComponent, testCase)
        field.forceActiveFocus()
        keyPress(Qt.Key_Alt)
        other.forceActiveFocus()
        keyRelease(Qt.Key_Alt)
        field.forceActiveFocus()
        keyClick(Qt.Key_1)
        keyClick(Qt.Key_B)
        compare(field.text, "1b")
    }

    function cursorOf(field) {
        return findChild(field, child => child.width === 1 && sameColor(child.color, Palettes.accent500))
    }

    function test_cursorBlinking() {
        const hints = createTemporaryObject(recorderComponent, testCase)
        const saved = hints.cursorFlashTime()
        hints.setCursorFlashTime(800)
        const field = createTemporaryObject(fieldComponent, testCase)
        field.forceActiveFocus()
        const cursor = cursorOf(field)
        verify(cursor)
        // Half the flash time per phase: shown, then hidden, while focused.
        tryVerify(() => cursor.opacity === 1, 2000)
        tryVerify(() => cursor.opacity === 0 && !cursor.visible, 2000)
        tryVerify(() => cursor.opacity === 1, 2000)
        field.focus = false
        tryVerify(() => cursor.opacity === 0, 2000)
        hints.setCursorFlashTime(saved)
    }

    function test_cursorShownWithoutBlinking() {
        const hints = createTemporaryObject(recorderComponent, testCase)
        const saved = hints.cursorFlashTime()
        hints.setCursorFlashTime(0)
        const field = createTemporaryObject(fieldComponent, testCase)
        field.forceActiveFocus()
        const cursor = cursorOf(field)
        tryVerify(() => cursor.opacity === 1, 2000)
        // Still shown after what any blink phase would take, and after a tick of the field.
        const log = field.log.length
        field.text = "1"
        waitForLog(field, log + 1)
        compare(cursor.opacity, 1)
        hints.setCursorFlashTime(saved)
    }

    Component {
        id: recorderComponent

        UrlRecorder {}
    }

    function test_destroyedWhileFocusedSubmitsNothing_data() {
        return [{ tag: "its holder destroyed", holder: true }, { tag: "itself destroyed", holder: false }]
    }

    function test_destroyedWhileFocusedSubmitsNothing(data) {
        const holder = holderComponent.createObject(testCase)
        const destroyed = fieldsDestroyed
        const field = holder.field
        let submissions = 0
        field.inputSubmitted.connect(() => ++submissions)
        field.forceActiveFocus()
        verify(field.activeFocus)
        if (data.holder)
            holder.destroy()
        else
            field.destroy()
        tryVerify(() => fieldsDestroyed === destroyed + 1, 2000)
        compare(submissions, 0)
        if (!data.holder)
            holder.destroy()
        expectNoWarnings("destroyed while focused")
    }
}
