import QtQuick
import Nv.Components 1.0
import Nv.QmlUtils 1.0

// A field for one whole number in a range and on a step grid. It shows the
// owner's `value`, checks every keystroke and reports a typed number that
// differs from `value`; the owner stores it and feeds it back.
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
