import QtQuick
import QtQuick.Templates as T
import Nv.Components 1.0
import Nv.QmlUtils 1.0
import Nv.Style 1.0

// The single-line text field of the screens: a description inside the field,
// its own placeholder, an error icon with the reason in a tool tip, and a
// submission protocol. While focused it offers an acceptable, new text every
// 500 ms and once more, acceptable or not, when it loses the focus; Escape is
// reported first. A handler of inputSubmitted that must refuse bad text reads
// acceptableInput: it still describes the submitted text. An empty field
// says nothing against itself until the user has typed in it or left it:
// it has not been filled in yet. A bounded one (maximumTextLength) keeps
// whole characters as the user sees them.
T.TextField {
    id: root

    enum DescriptionSide {
        Left,
        Right
    }

    property string descriptionText
    // Reached as CustomTextInput.DescriptionSide.Right: the bare names Left
    // and Right are Item's transform origins (3 and 5) on this type.
    property int descriptionSide: CustomTextInput.DescriptionSide.Left
    property string unacceptableInputHint
    // The rules unless a user writes its own colours; changes still animate.
    property color backgroundColor: internal.backgroundColor
    property color borderColor: internal.borderColor
    // At most this many UTF-16 units, never part of a character as the user
    // sees it: an edit past it keeps what fits of what it brought, up to its
    // last whole one, as the stored names are cut (the field's own
    // maximumLength would keep half of a surrogate pair, an accent's letter
    // without it or part of a flag). Control characters, which a name drops,
    // count for nothing. 0: no bound.
    property int maximumTextLength: 0
    // The text reaches the bound, or the last edit was cut to it.
    readonly property bool textAtBound: maximumTextLength > 0
                                        && (TextUtils.withoutControls(text).length >= maximumTextLength
                                            || internal.editCut)

    signal inputSubmitted(string text)
    signal inputDiscarded

    implicitWidth: 60
    implicitHeight: 36

    font: Fonts.body2
    color: internal.textColor
    selectionColor: Palettes.accent500
    selectedTextColor: Palettes.neutral900
    leftPadding: internal.textLeftPadding
    rightPadding: internal.textRightPadding
    topPadding: internal.verticalPadding
    bottomPadding: internal.verticalPadding
    verticalAlignment: TextInput.AlignVCenter
    // A read-only field only shows its text: no focus, caret or selection
    // by the mouse, and no text pointer over it.
    activeFocusOnPress: !readOnly
    selectByMouse: !readOnly

    Behavior on color {
        ColorAnimation { duration: 100 }
    }

    // Created with the field, not deferred: a user's backgroundColor or
    // borderColor given at creation must outlive the rule's bindings.
    background: background

    // The linter of Qt 6.4 misses the document's ids inside a delegate.
    // qmllint disable unqualified
    cursorDelegate: Rectangle {
        width: 1
        color: Palettes.accent500
        opacity: root.cursorVisible && (internal.cursorBlinkState || !internal.cursorBlinks) ? 1 : 0
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation { duration: 100 }
        }
    }
    // qmllint enable unqualified

    // The field's own handlers come before its editing, so that a consumed
    // key never edits and a user's Keys handler never sees it.
    Keys.priority: Keys.BeforeItem
    Keys.onPressed: (event) => {
        switch (event.key) {
        case Qt.Key_Enter:
        case Qt.Key_Return:
            event.accepted = true
            root.focus = false
            return
        case Qt.Key_Escape:
            event.accepted = true
            internal.discardEditing()
            return
        }
        hexFilter.processKeyPress(event)
    }
    Keys.onReleased: (event) => hexFilter.processKeyRelease(event)

    onActiveFocusChanged: internal.onActiveFocusChanged()
    onTextEdited: internal.touched = true
    onTextChanged: internal.keepWithinBound()
    onMaximumTextLengthChanged: internal.keepWithinBound()

    Component.onDestruction: internal.destroying = true

    Rectangle {
        id: background

        color: root.backgroundColor
        border.width: 1
        border.color: root.borderColor

        Behavior on color {
            ColorAnimation { duration: 100 }
        }
        Behavior on border.color {
            ColorAnimation { duration: 100 }
        }
    }

    HexCodeInputFilter {
        id: hexFilter
    }

    HoverHandler {
        enabled: root.readOnly
        cursorShape: Qt.ArrowCursor
    }

    Text {
        id: description

        visible: internal.hasDescription
        x: internal.descriptionPadding
        y: root.topPadding
        height: root.height - root.topPadding - root.bottomPadding
        verticalAlignment: root.verticalAlignment
        font: root.font
        renderType: root.renderType
        text: root.descriptionText
        color: internal.placeholderTextColor

        Behavior on color {
            ColorAnimation { duration: 100 }
        }
    }

    Text {
        id: placeholder

        visible: root.length === 0 && root.preeditText === "" && !root.activeFocus
        x: internal.placeholderLeftPadding
        y: root.topPadding
        width: root.width - (internal.placeholderLeftPadding + root.rightPadding)
        height: root.height - root.topPadding - root.bottomPadding
        verticalAlignment: root.verticalAlignment
        font: root.font
        renderType: root.renderType
        text: root.placeholderText
        color: internal.placeholderTextColor
        elide: Text.ElideRight

        Behavior on color {
            ColorAnimation { duration: 100 }
        }
    }

    InfoIcon {
        id: errorIcon

        anchors.right: parent.right
        anchors.rightMargin: internal.horizontalPadding
        anchors.verticalCenter: parent.verticalCenter
        iconType: InfoIcon.IconType.Error
        sourceSize: Qt.size(16, 16)
        tooltipText: root.unacceptableInputHint
        // A click on the mark is one into the field.
        passesClicks: true
        visible: root.unacceptableInputHint !== "" && internal.warns
    }

    QtObject {
        id: internal

        readonly property int horizontalPadding: 8
        readonly property int verticalPadding: 0

        property string submittedString
        property bool editCut: false
        property bool cutting: false
        // Typed in or left: from then on an empty text warns too.
        property bool touched: false
        readonly property bool warns: !root.acceptableInput && (root.length > 0 || touched)
        property bool cursorBlinkState: false
        property bool destroying: false
        // Untyped: the linter of Qt 6.4 knows the style hints only as QObject.
        readonly property var styleHints: Qt.styleHints
        // A flash time of 0 switches blinking off: the cursor then stays shown.
        readonly property bool cursorBlinks: cursorBlinkTimer.interval > 0

        readonly property color textColor: root.enabled ? Palettes.neutral100 : Palettes.neutral500
        readonly property color backgroundColor: {
            if (root.readOnly)
                return Palettes.neutral600
            if (!root.enabled)
                return Palettes.neutral800
            if (root.activeFocus)
                return Palettes.neutral900
            if (root.hovered)
                return Palettes.neutral500
            return Palettes.neutral600
        }
        readonly property color borderColor: {
            if (root.readOnly)
                return Palettes.neutral600
            if (!root.enabled)
                return Palettes.neutral800
            if (internal.warns)
                return Palettes.error
            if (root.hovered)
                return Palettes.neutral500
            return Palettes.neutral600
        }
        readonly property color placeholderTextColor: root.enabled ? Palettes.neutral300 : Palettes.neutral500

        readonly property bool hasDescription: root.descriptionText.length > 0
        readonly property bool descriptionOnRight: root.descriptionSide === CustomTextInput.DescriptionSide.Right
        readonly property int descriptionPadding: descriptionOnRight
                                                  ? Math.trunc(root.width - description.width - horizontalPadding)
                                                  : horizontalPadding
        readonly property int textLeftPadding: !hasDescription || descriptionOnRight
                                               ? horizontalPadding
                                               : Math.trunc(horizontalPadding + description.width + 4)
        readonly property int placeholderLeftPadding: textLeftPadding
        readonly property int textRightPadding: errorIcon.visible
                                                ? Math.trunc(2 * horizontalPadding + errorIcon.width)
                                                : horizontalPadding

        readonly property Timer cursorBlinkTimer: Timer {
            interval: Math.trunc(internal.styleHints.cursorFlashTime / 2)
            repeat: true
            running: root.cursorVisible && interval > 0
            onTriggered: internal.cursorBlinkState = !internal.cursorBlinkState
        }

        readonly property Timer submitTimer: Timer {
            interval: 500
            repeat: true
            running: root.activeFocus
            onTriggered: {
                if (root.acceptableInput)
                    internal.submitEditing()
            }
        }

        // What an edit brought ends at the cursor (a text set from outside
        // puts it at the end): its excess goes from there, and with it what
        // would be left of a character cut through. Within the edit's own
        // undo step.
        function keepWithinBound() {
            if (cutting)
                return
            // Counted as the name keeps it.
            const counted = text => TextUtils.withoutControls(text).length
            const excess = root.maximumTextLength > 0 ? counted(root.text) - root.maximumTextLength : 0
            if (excess <= 0) {
                editCut = false
                return
            }
            const before = root.text.slice(0, root.cursorPosition)
            const end = excess <= counted(before) ? root.cursorPosition : root.length
            const head = root.text.slice(0, end)
            const kept = TextUtils.cutNameKeeping(head, counted(head) - excess).length
            cutting = true
            root.remove(kept, end)
            cutting = false
            editCut = true
        }

        function submitEditing() {
            if (submittedString === root.text)
                return
            submittedString = root.text
            root.inputSubmitted(root.text)
        }

        function discardEditing() {
            root.inputDiscarded()
            root.focus = false
        }

        function onActiveFocusChanged() {
            if (root.activeFocus)
                return
            touched = true
            // A held Alt whose release another window took (Alt+Tab) would
            // swallow the hex keys for good.
            hexFilter.reset()
            // A field taken down while focused has nobody left to submit to.
            if (destroying || !root.parent || !root.Window.window)
                return
            submitEditing()
        }
    }
}
