import QtQuick
import QtQuick.Controls
import QtTest
import Nv.QmlUtils

TestCase {
    id: testCase

    name: "HexCodeInputFilter"
    width: 300
    height: 100
    visible: true
    when: windowShown

    Component {
        id: fieldComponent

        TextField {
            property var swallowed: []
            readonly property alias filter: filter

            width: 200
            focus: true
            Keys.onPressed: (event) => {
                filter.processKeyPress(event)
                if (event.accepted)
                    swallowed.push(event.key)
            }
            Keys.onReleased: (event) => filter.processKeyRelease(event)

            HexCodeInputFilter {
                id: filter
            }
        }
    }

    function test_altCode() {
        const field = createTemporaryObject(fieldComponent, testCase)
        field.forceActiveFocus()
        verify(field.activeFocus)

        keyPress(Qt.Key_Alt)
        for (const key of [Qt.Key_Plus, Qt.Key_2, Qt.Key_0, Qt.Key_A, Qt.Key_C])
            keyClick(key, Qt.AltModifier)
        compare(field.swallowed, [Qt.Key_Plus, Qt.Key_2, Qt.Key_0, Qt.Key_A, Qt.Key_C])
        compare(field.text, "")
        // G is no hexadecimal digit.
        keyClick(Qt.Key_G, Qt.AltModifier)
        compare(field.swallowed.length, 5)
        keyRelease(Qt.Key_Alt)

        keyClick(Qt.Key_A)
        keyClick(Qt.Key_2)
        compare(field.swallowed.length, 5)
        verify(field.text.endsWith("a2"), field.text)
    }

    function test_oneFilterPerField() {
        const first = createTemporaryObject(fieldComponent, testCase)
        const second = createTemporaryObject(fieldComponent, testCase, { y: 50 })
        first.forceActiveFocus()
        keyPress(Qt.Key_Alt)
        second.forceActiveFocus()
        keyClick(Qt.Key_B)
        compare(second.swallowed, [])
        compare(second.text, "b")
        keyRelease(Qt.Key_Alt)
    }

    // An Alt release that another window takes (Alt+Tab) never reaches the
    // filter; reset() brings the keys back.
    function test_resetAfterLostAltRelease() {
        const field = createTemporaryObject(fieldComponent, testCase)
        field.forceActiveFocus()
        keyPress(Qt.Key_Alt)
        keyClick(Qt.Key_1)
        compare(field.swallowed, [Qt.Key_1])
        field.filter.reset()
        keyClick(Qt.Key_1)
        compare(field.swallowed, [Qt.Key_1])
        compare(field.text, "1")
    }
}
