import QtQuick
import QtQuick.Controls
import Nv.Components 1.0
import Nv.QmlUtils 1.0
import Nv.Style 1.0

// A field for one whole number in a range and on a step grid. It shows the
// owner's `value`, checks every keystroke and reports a typed number that
// differs from `value`; the owner stores it and feeds it back. A number out
// of the range, also one off the step grid, is put back with a word on the
// range, for a while: it is never pulled to a bound.
Item {
    id: root

    required property int value
    required property int minValue
    required property int maxValue
    property int step: 1
    property alias description: control.descriptionText
    property alias descriptionSide: control.descriptionSide
    property alias readOnly: control.readOnly

    signal valueSubmitted(int editedValue)

    implicitWidth: control.implicitWidth
    implicitHeight: control.implicitHeight

    CustomTextInput {
        id: control

        objectName: "control"
        anchors.fill: parent
        descriptionSide: CustomTextInput.DescriptionSide.Right
        validator: StepIntValidator {
            bottom: root.minValue
            top: root.maxValue
            step: root.step
            clampsOutOfRange: false
        }
        onInputSubmitted: (text) => internal.submit(text)
        onInputDiscarded: internal.restoreText()
        // An emptied field is never reported: its text comes back here, once
        // the toolkit's fix-up has run.
        onActiveFocusChanged: {
            if (!activeFocus)
                restoreTimer.start()
        }

        Binding {
            control.text: internal.numberToString(root.value)
        }
    }

    ToolTip {
        id: refusalToolTip

        objectName: "refusalToolTip"
        parent: control
        delay: 0
        timeout: 5000
    }

    // Runs on the next turn of the event loop.
    Timer {
        id: restoreTimer

        interval: 0
        onTriggered: internal.restoreUnacceptable()
    }

    QtObject {
        id: internal

        // Plain decimal digits, whatever the locale.
        function numberToString(number) {
            return Math.trunc(number).toString()
        }

        // A text that is not acceptable even after the fix-up (empty, a lone
        // sign, a grid number out of range) would reach the owner as 0 or as
        // an out-of-range number: the value's text comes back instead.
        function submit(text) {
            if (!control.acceptableInput) {
                // What the fix-up leaves unacceptable is out of the range;
                // an emptied field only comes back.
                if (text !== "" && text !== "+" && text !== "-") {
                    refusalToolTip.text = qsTr("%1 is out of range: from %2 to %3.").arg(text).arg(root.minValue)
                                              .arg(root.maxValue)
                    refusalToolTip.open()
                }
                restoreText()
                return
            }
            const number = Number(text)
            if (number !== root.value)
                root.valueSubmitted(number)
        }

        function restoreUnacceptable() {
            if (!control.activeFocus && !control.acceptableInput)
                restoreText()
        }

        function restoreText() {
            control.text = numberToString(root.value)
        }
    }
}
