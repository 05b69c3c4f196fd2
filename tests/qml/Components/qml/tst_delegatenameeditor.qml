import QtQuick
import QtTest
import Nv.Components 1.0

// DelegateNameEditor: what a name is trimmed to, and the signals a delegate
// receives, in order, for each way of ending the editing.
ComponentsCase {
    id: testCase

    name: "DelegateNameEditor"

    Component {
        id: editorComponent

        DelegateNameEditor {
            property var log: []

            x: 20
            y: 20
            width: 240
            name: "Name"
            onRenameApplied: (name) => log.push(`applied:${name}`)
            onRenameDiscarded: log.push("discarded")
        }
    }

    Component {
        id: otherComponent

        CustomTextInput {
            x: 20
            y: 100
        }
    }

    // The clipboard holds what it is given, as another program's copy leaves it.
    TextInput {
        id: clipboardSource

        visible: false
    }

    function fieldOf(editor) {
        return findChild(editor, child => child instanceof CustomTextInput)
    }

    function buttonOf(editor, icon) {
        return findChild(editor, child => child instanceof IconButton && child.icon.source.toString().endsWith(icon))
    }

    function test_createdFocusedWithoutBox() {
        const editor = createTemporaryObject(editorComponent, testCase)
        const field = fieldOf(editor)
        verify(field.activeFocus)
        compare(field.selectedText, "")
        compare(editor.implicitHeight, 28)
        compare(field.leftPadding, 0)
        tryCompare(field.background, "color", Qt.color("transparent"), 1000)
        tryCompare(field.background.border, "color", Qt.color("transparent"), 1000)
        compare(editor.log, [])
    }

    function test_trimming_data() {
        return [
            { tag: "outer spaces and tab", text: "  Name\t", applied: "Name" },
            { tag: "inner tab joined", text: "Pro\tfile", applied: "Profile" },
            { tag: "inner newline joined", text: "Pro\nfile", applied: "Profile" },
            { tag: "inner carriage return joined", text: "Pro\r\nfile", applied: "Profile" },
            { tag: "inner spaces kept", text: " a  b ", applied: "a  b" },
            { tag: "no-break space trimmed", text: "\u00a0Name\u00a0", applied: "Name" },
            { tag: "unchanged name still applied", text: "Name", applied: "Name" },
            { tag: "inner NUL dropped", text: "nul\u0000after", applied: "nulafter" },
            { tag: "other controls dropped", text: "a\u0001b\u001bc\u007fd\u0085e\u009f", applied: "abcde" },
            { tag: "blanks beside a control trimmed", text: " \u0000 Name \u0007", applied: "Name" },
            { tag: "joiners and marks kept", text: "\u{1F468}\u200D\u{1F469} e\u0301", applied: "\u{1F468}\u200D\u{1F469} e\u0301" },
            { tag: "only white space", text: " \t  ", applied: null },
            { tag: "only a NUL", text: "\u0000", applied: null },
            { tag: "empty", text: "", applied: null },
            // Drawn as nothing: taken as empty, and kept before the letter
            // typed next.
            { tag: "only a zero-width space", text: "\u200B", applied: null, then: "\u200Bn" },
            { tag: "a word joiner and a soft hyphen", text: "\u2060\u00AD", applied: null, then: "\u2060\u00ADn" },
            { tag: "a lone LRM", text: "\u200E", applied: null, then: "\u200En" },
            { tag: "the braille blank", text: "\u2800", applied: null, then: "\u2800n" },
            { tag: "a lone accent", text: "\u0301", applied: null, then: "\u0301n" },
            { tag: "a letter among them", text: "\u200Bx\u2060", applied: "\u200Bx\u2060" },
        ]
    }

    function test_trimming(data) {
        const editor = createTemporaryObject(editorComponent, testCase)
        const field = fieldOf(editor)
        field.text = data.text
        compare(buttonOf(editor, "check.svg").enabled, data.applied !== null)
        keyClick(Qt.Key_Return)
        if (data.applied === null) {
            // Refused on the field, which stays open for another name.
            compare(editor.log, [])
            verify(field.activeFocus)
            const tip = toolTipOf(field)
            tryCompare(tip, "visible", true)
            compare(tip.text, "A name cannot be empty.")
            tryVerify(() => tip.opened)
            // Kept as grabs/name-editor-empty-<tag>.png.
            pixels(testCase, "name-editor-empty-" + data.tag, [[1, 1]])
            keyClick(Qt.Key_N)
            tryCompare(tip, "visible", false)
            keyClick(Qt.Key_Enter)
            compare(editor.log, [`applied:${data.then ?? "n"}`, "discarded"])
        } else {
            compare(editor.log, [`applied:${data.applied}`, "discarded"])
        }
    }

    function test_maximumLengthCutsTheName() {
        const editor = createTemporaryObject(editorComponent, testCase, { name: "A name far too long", maximumNameLength: 6 })
        compare(fieldOf(editor).text, "A name")
        keyClick(Qt.Key_Enter)
        compare(editor.log, ["applied:A name", "discarded"])
    }

    // Pasted at the cursor, or set, past the bound: what fits is kept up to
    // its last whole character, never half of a surrogate pair (which would
    // be stored as "?"), and the limit is told; the name applied is the
    // name shown, and Ctrl+Z takes the whole paste back.
    function test_cutKeepsWholeCharacters_data() {
        const pad = "\u{1F3AE}"
        return [
            { tag: "14 pads into an empty field", name: "", cursor: 0, pasted: pad.repeat(14), kept: pad.repeat(12) },
            { tag: "a pad after 24 letters", name: "a".repeat(24), cursor: 24, pasted: pad, kept: "a".repeat(24) },
            { tag: "a pad after 23 letters", name: "a".repeat(23), cursor: 23, pasted: pad, kept: "a".repeat(23) + pad },
            { tag: "pads into the middle", name: "a".repeat(22), cursor: 1, pasted: pad.repeat(3),
              kept: "a" + pad + "a".repeat(21) },
            { tag: "a letter and a pad into the middle", name: "a".repeat(23), cursor: 2, pasted: "b" + pad,
              kept: "aab" + "a".repeat(21) },
            { tag: "set too long", name: "a".repeat(24) + pad, cursor: -1, pasted: "", kept: "a".repeat(24) },
            // A character the user sees as one, of several code points.
            { tag: "an accented e after 24 letters", name: "a".repeat(24), cursor: 24, pasted: "e\u0301",
              kept: "a".repeat(24) },
            { tag: "a flag after 22 letters", name: "a".repeat(22), cursor: 22, pasted: "\u{1F1E9}\u{1F1EA}",
              kept: "a".repeat(22) },
            { tag: "a family after 16 letters", name: "a".repeat(16), cursor: 16,
              pasted: "\u{1F468}\u200D\u{1F469}\u200D\u{1F467}\u200D\u{1F466}", kept: "a".repeat(16) },
            { tag: "a letter and a flag into the middle", name: "a".repeat(22), cursor: 1, pasted: "b\u{1F1E9}\u{1F1EA}",
              kept: "ab" + "a".repeat(21) },
            // Controls, which the name drops, take nothing of the bound.
            { tag: "letters among controls that fit", name: "", cursor: 0,
              pasted: "Night \u2028racing at\u202E the lake!", kept: "Night \u2028racing at\u202E the lake!",
              applied: "Night racing at the lake!" },
            { tag: "letters among controls past the bound", name: "", cursor: 0,
              pasted: "Night \u2028racing at\u202E the lake!!!", kept: "Night \u2028racing at\u202E the lake!",
              applied: "Night racing at the lake!" },
            { tag: "controls past the bound into the middle", name: "a".repeat(24), cursor: 1,
              pasted: "\u0007b\u2029c", kept: "a\u0007b\u2029" + "a".repeat(23), applied: "ab" + "a".repeat(23) },
        ]
    }

    function test_cutKeepsWholeCharacters(data) {
        const editor = createTemporaryObject(editorComponent, testCase, { name: data.name, maximumNameLength: 25 })
        const field = fieldOf(editor)
        const tip = toolTipOf(field)
        if (data.cursor >= 0) {
            clipboardSource.text = data.pasted
            clipboardSource.selectAll()
            clipboardSource.copy()
            field.forceActiveFocus()
            field.cursorPosition = data.cursor
            keyClick(Qt.Key_V, Qt.ControlModifier)
        }
        compare(field.text, data.kept)
        // Whole characters only: it goes to UTF-8 and back as it is.
        compare(decodeURIComponent(encodeURIComponent(field.text)), field.text)
        tryCompare(tip, "visible", true)
        compare(tip.text, "Names have at most 25 characters; emoji and some accented letters count as more than one.")
        if (data.cursor >= 0) {
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            compare(field.text, data.name)
            keyClick(Qt.Key_V, Qt.ControlModifier)
            compare(field.text, data.kept)
        }
        keyClick(Qt.Key_Return)
        compare(editor.log, [`applied:${data.applied ?? data.kept}`, "discarded"])
    }

    // Typing up to the limit tells it while the field takes no more; a
    // shorter name says nothing.
    function test_limitIsTold() {
        const editor = createTemporaryObject(editorComponent, testCase, { name: "Nam", maximumNameLength: 5 })
        const field = fieldOf(editor)
        const tip = toolTipOf(field)
        field.cursorPosition = field.length
        keyClick(Qt.Key_E)
        verify(!tip.visible)
        keyClick(Qt.Key_S)
        tryCompare(tip, "visible", true)
        compare(tip.text, "Names have at most 5 characters; emoji and some accented letters count as more than one.")
        keyClick(Qt.Key_X)
        compare(field.text, "Names")
        keyClick(Qt.Key_Backspace)
        tryCompare(tip, "visible", false)
        compare(editor.log, [])
    }

    function test_signalOrder_data() {
        return [
            { tag: "apply click", action: "apply", log: ["applied:Name"], keepsFocus: true },
            { tag: "Return", action: "return", log: ["applied:Name", "discarded"], keepsFocus: false },
            { tag: "Enter", action: "enter", log: ["applied:Name", "discarded"], keepsFocus: false },
            { tag: "Escape", action: "escape", log: ["discarded", "discarded"], keepsFocus: false },
            { tag: "cancel click", action: "cancel", log: ["discarded"], keepsFocus: true },
            { tag: "focus loss", action: "leave", log: ["discarded"], keepsFocus: false },
        ]
    }

    function test_signalOrder(data) {
        const editor = createTemporaryObject(editorComponent, testCase)
        const other = createTemporaryObject(otherComponent, testCase)
        const field = fieldOf(editor)
        switch (data.action) {
        case "apply":
            mouseClick(buttonOf(editor, "check.svg"))
            break
        case "cancel":
            mouseClick(buttonOf(editor, "close.svg"))
            break
        case "return":
            keyClick(Qt.Key_Return)
            break
        case "enter":
            keyClick(Qt.Key_Enter)
            break
        case "escape":
            keyClick(Qt.Key_Escape)
            break
        case "leave":
            other.forceActiveFocus()
            break
        }
        compare(editor.log, data.log)
        compare(field.activeFocus, data.keepsFocus)
        // A button click leaves the focus in the field; its later loss discards.
        if (data.keepsFocus) {
            other.forceActiveFocus()
            compare(editor.log, data.log.concat(["discarded"]))
        }
    }
}
