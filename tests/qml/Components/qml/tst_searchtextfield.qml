import QtQuick
import QtTest
import Nv.Components 1.0

// The search field: its close button only asks, and the keys of an Alt
// character code stay out of the query while Alt is held in the field.
ComponentsCase {
    id: testCase

    name: "SearchTextField"

    Component {
        id: fieldComponent

        SearchTextField {
            x: 20
            y: 20
            width: 216
        }
    }

    Component {
        id: otherComponent

        SearchTextField {
            x: 20
            y: 80
            width: 216
        }
    }

    SignalSpy { id: cancelSpy; signalName: "cancelRequested" }

    function makeField() {
        park()
        const field = createTemporaryObject(fieldComponent, testCase)
        cancelSpy.clear()
        cancelSpy.target = field
        mouseClick(field)
        tryCompare(field, "activeFocus", true)
        return field
    }

    function test_looks() {
        const field = createTemporaryObject(fieldComponent, testCase, { text: "abc" })
        compare(field.leftPadding, 36)
        compare(field.rightPadding, 8)
        compare(findByName(field, "searchIcon").visible, true)
        compare(findByName(field, "closeButton").visible, false)
        field.forceActiveFocus()
        compare(field.leftPadding, 8)
        compare(field.rightPadding, 36)
        compare(field.placeholderText, "")
        compare(findByName(field, "searchIcon").visible, false)
        compare(findByName(field, "closeButton").visible, true)
    }

    function test_closeButtonOnlyAsks() {
        const field = makeField()
        keyClick(Qt.Key_Q)
        mouseClick(findByName(field, "closeButton"))
        compare(cancelSpy.count, 1)
        compare(field.text, "q")
        compare(field.activeFocus, true)
    }

    function test_altCodeKeys() {
        const field = makeField()
        keyPress(Qt.Key_Alt)
        keyClick(Qt.Key_1, Qt.AltModifier)
        keyClick(Qt.Key_B, Qt.AltModifier)
        keyClick(Qt.Key_Plus, Qt.AltModifier)
        keyRelease(Qt.Key_Alt)
        compare(field.text, "")
        keyClick(Qt.Key_1)
        keyClick(Qt.Key_B)
        compare(field.text, "1b")
    }

    // Alt pressed in the field and released while another field has the
    // keyboard: the field forgets it when it loses the focus.
    function test_altForgottenOnFocusLoss() {
        const field = makeField()
        const other = createTemporaryObject(otherComponent, testCase)
        keyPress(Qt.Key_Alt)
        keyClick(Qt.Key_1, Qt.AltModifier)
        compare(field.text, "")
        other.forceActiveFocus()
        keyRelease(Qt.Key_Alt)
        field.forceActiveFocus()
        keyClick(Qt.Key_1)
        keyClick(Qt.Key_C)
        compare(field.text, "1c")
    }
}
