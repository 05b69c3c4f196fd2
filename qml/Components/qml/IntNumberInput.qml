import QtQuick
import QtQuick.Controls
import Nv.Components 1.0
import Nv.QmlUtils 1.0
import Nv.Style 1.0

// A field for one whole number in a range and on a step grid. It shows the
// owner's `value`, checks every keystroke and reports a typed number that
// differs from `value`; the owner stores it and feeds it back. A number out
// of the range, also one off the step grid, is put back with a word on the
// range, for a while: it is never pulled to a bound. What it puts back is
// the value held when the editing began, reported again where a number
// typed on the way has already reached the owner.
Item {
    id: root

    required property int value
    required property int minValue
    required property int maxValue
    property int step: 1
    property alias description: control.descriptionText
    property alias descriptionSide: control.descriptionSide
    property alias readOnly: control.readOnly
    // The width at which the widest number of the range shows uncut, the
    // cursor after it.
    readonly property int fittingWidth: Math.ceil(control.leftPadding + internal.widestNumberWidth
                                                  + control.rightPadding + 1)

    signal valueSubmitted(int editedValue)

    implicitWidth: control.implicitWidth
    implicitHeight: control.implicitHeight

    // Written, not bound: the field's own writes (Escape, a refusal) would
    // take a binding away, and the field would stop following the owner.
    onValueChanged: {
        internal.followValue()
        internal.restoreText(value)
    }
    Component.onCompleted: internal.restoreText(value)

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
        onInputDiscarded: internal.restoreText(root.value)
        // An emptied field is never reported: its text comes back here, once
        // the toolkit's fix-up has run.
        onActiveFocusChanged: {
            if (activeFocus)
                internal.beginEditing()
            else
                restoreTimer.start()
        }
    }

    FontMetrics {
        id: metrics

        font: control.font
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

        // The owner's value when the field took the focus, or later from
        // elsewhere; and the number this editing last reported, NaN before.
        property int valueBeforeEditing: root.value
        property real lastReported: NaN

        // As wide as the widest digit repeated, over the longer bound.
        readonly property real widestNumberWidth: {
            const digits = Math.max(numberToString(Math.abs(root.minValue)).length,
                                    numberToString(Math.abs(root.maxValue)).length)
            let widest = 0
            for (let digit = 0; digit <= 9; ++digit)
                widest = Math.max(widest, metrics.advanceWidth(digit.toString().repeat(digits)))
            return widest + (root.minValue < 0 ? metrics.advanceWidth("-") : 0)
        }

        // Plain decimal digits, whatever the locale.
        function numberToString(number) {
            return Math.trunc(number).toString()
        }

        function beginEditing() {
            valueBeforeEditing = root.value
            lastReported = NaN
        }

        // Another change than the echo of a reported number comes from
        // elsewhere (a profile switched, the device): an editing starts over
        // from it.
        function followValue() {
            if (root.value === lastReported)
                return
            valueBeforeEditing = root.value
            lastReported = NaN
        }

        // A text that is not acceptable even after the fix-up (empty, a lone
        // sign, a grid number out of range) would reach the owner as 0 or as
        // an out-of-range number: it is refused instead.
        function submit(text) {
            if (!control.acceptableInput) {
                refuse(text)
                return
            }
            const number = Number(text)
            if (number !== root.value)
                report(number)
        }

        function report(number) {
            lastReported = number
            root.valueSubmitted(number)
        }

        // What the fix-up leaves unacceptable is out of the range; an
        // emptied field only comes back. A number reported while typing
        // (5 and 50 on the way to 5000000) is taken back, also before the
        // owner has fed it back.
        function refuse(text) {
            if (text !== "" && text !== "+" && text !== "-") {
                refusalToolTip.text = qsTr("%1 is out of range: from %2 to %3.").arg(text).arg(root.minValue)
                                          .arg(root.maxValue)
                refusalToolTip.open()
            }
            const before = valueBeforeEditing
            if (root.value !== before || (!isNaN(lastReported) && lastReported !== before))
                report(before)
            restoreText(before)
        }

        // A text left unacceptable without a report (emptied with nothing
        // reported, or the very text refused last time) is refused here.
        function restoreUnacceptable() {
            if (!control.activeFocus && !control.acceptableInput)
                refuse(control.text)
        }

        function restoreText(number) {
            control.text = numberToString(number)
        }
    }
}
