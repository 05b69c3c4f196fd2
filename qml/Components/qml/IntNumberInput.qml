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
// typed on the way has already reached the owner; so does Escape. However
// the field is left (a key, a press anywhere else, the field taken down
// with its screen, popup or window), a refused number goes back that way.
// An edit that would make a text of no number ("1,000", "2,5", a letter) is
// refused as a whole: the value held before comes back with a word that it
// is not a number, and the editing ends, so that the keys typed after it
// make no other number of what was meant. Blanks around a number are no part
// of it; every word names the text as it was typed or pasted, blanks and
// every digit of a number too long for the range included.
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
        // The owner's answer to a report with a number it holds otherwise
        // (the nearest it can keep) stays out of the text being typed.
        if (internal.reporting) {
            internal.answered = true
            if (value !== internal.lastReported)
                return
        }
        internal.followValue()
        // The text being typed already stands for it: it stays as typed
        // (blanks around, 007) until the field is left.
        if (internal.editing && numberValidator.numberOf(control.text) === value)
            return
        internal.restoreText(value)
    }
    Component.onCompleted: internal.restoreText(value)
    // Taken down amid an editing (another screen, a closed popup or window,
    // the quit): no focus change ends it, and the owner outlives the field.
    Component.onDestruction: internal.settle(true)

    CustomTextInput {
        id: control

        objectName: "control"
        anchors.fill: parent
        descriptionSide: CustomTextInput.DescriptionSide.Right
        validator: StepIntValidator {
            id: numberValidator

            bottom: root.minValue
            top: root.maxValue
            step: root.step
            clampsOutOfRange: false
            onNotANumberRefused: (text) => internal.notANumber(text)
        }
        onInputSubmitted: (text) => internal.submit(text)
        onInputDiscarded: internal.restoreBefore()
        // An emptied field is never reported: its text comes back here, once
        // the toolkit's fix-up has run.
        onActiveFocusChanged: {
            if (activeFocus)
                internal.beginEditing()
            else
                restoreTimer.start()
        }
    }

    // A press on what takes no focus (a title, a picture, the panel's
    // ground) leaves the field as a press on another field does.
    OutsidePressWatcher {
        item: control
        enabled: control.activeFocus
        onPressedOutside: {
            internal.leftByPress = true
            control.focus = false
            internal.leftByPress = false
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

    // The word on the range after a press that left the field: opened amid
    // the press, the tip would close again at its end.
    Timer {
        id: refusalTimer

        interval: 0
        onTriggered: refusalToolTip.open()
    }

    // Out of the validation that refused the edit, which is still undoing it.
    Timer {
        id: notANumberTimer

        interval: 0
        onTriggered: internal.refuseNotANumber()
    }

    // Runs on the next turn of the event loop.
    Timer {
        id: restoreTimer

        interval: 0
        onTriggered: internal.settle(false)
    }

    QtObject {
        id: internal

        // The owner's value when the field took the focus, or later from
        // elsewhere; and the number this editing last reported, NaN before.
        property int valueBeforeEditing: root.value
        property real lastReported: NaN
        // From the focus taken until the leave has been settled.
        property bool editing: false
        property bool leftByPress: false
        // While the owner takes a reported number, and whether it changed
        // its value then.
        property bool reporting: false
        property bool answered: false
        // The text of no number an edit would have made.
        property string notANumberText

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
            editing = true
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
            const number = numberValidator.numberOf(text)
            // The value before, put back a moment ago, is not told twice.
            if (number !== root.value && number !== lastReported)
                report(number)
        }

        function report(number) {
            lastReported = number
            answered = false
            reporting = true
            root.valueSubmitted(number)
            reporting = false
        }

        // What the fix-up leaves unacceptable is out of the range, told as it
        // stands; an emptied field (or one of blanks or a lone sign) only
        // comes back. A number reported while typing (5 and 50 on the way to
        // 5000000) is taken back, also before the owner has fed it back.
        function refuse(text, quietly) {
            if (!quietly && /[0-9]/.test(text)) {
                refusalToolTip.text = qsTr("%1 is out of range: from %2 to %3.").arg(text).arg(root.minValue)
                                          .arg(root.maxValue)
                if (leftByPress)
                    refusalTimer.start()
                else
                    refusalToolTip.open()
            }
            restoreBefore()
        }

        function notANumber(text) {
            if (!editing || !control.activeFocus)
                return
            notANumberText = text
            notANumberTimer.start()
        }

        function refuseNotANumber() {
            if (!editing)
                return
            restoreBefore()
            control.focus = false
            refusalToolTip.text = qsTr("%1 is not a number.").arg(notANumberText)
            refusalToolTip.open()
        }

        // The value held when the editing began, in the field and at the
        // owner: also a number reported while typing is taken back.
        function restoreBefore() {
            const before = valueBeforeEditing
            if (root.value !== before || (!isNaN(lastReported) && lastReported !== before))
                report(before)
            restoreText(before)
        }

        // The end of an editing once the field is left: a text left
        // unacceptable without a report (emptied with nothing reported, the
        // very text refused last time, or a field taken down) is refused
        // here, without a word when the field is going. A number left shows
        // in plain digits, as the owner holds it.
        function settle(going) {
            if (!editing || (control.activeFocus && !going))
                return
            editing = false
            if (!control.acceptableInput) {
                refuse(control.text, going)
                return
            }
            const number = numberValidator.numberOf(control.text)
            if (!going && (number === root.value || (answered && number === lastReported)))
                restoreText(root.value)
        }

        function restoreText(number) {
            control.text = numberToString(number)
        }
    }
}
