import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.QmlUtils 1.0
import Nv.Style 1.0

// The in-place rename row of list delegates: a borderless field that takes
// the focus at once, a cancel and an apply button. It reports the trimmed
// name or the abandonment; removing the row is the delegate's job, and any
// signal after the first is for it to ignore. A name at its longest says so
// while it is edited, since the field takes no more (and cuts a paste after
// a whole character as the user sees it, as the stored names are cut); an
// empty one says that it is refused, and Return or Enter then keep the
// editing open. A name keeps no control character: a NUL would end it
// where it is read back.
Item {
    id: root

    required property string name
    property alias maximumNameLength: nameEditor.maximumTextLength

    signal renameApplied(string name)
    signal renameDiscarded

    implicitWidth: contentLayout.implicitWidth
    implicitHeight: contentLayout.implicitHeight

    RowLayout {
        id: contentLayout

        anchors.fill: parent
        spacing: 8

        CustomTextInput {
            id: nameEditor

            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: 28
            leftPadding: 0
            backgroundColor: "transparent"
            borderColor: "transparent"
            text: root.name
            maximumTextLength: 15

            // Ahead of the field's own Return, Enter and Escape handling,
            // which still follows: apply comes before the focus loss.
            Keys.forwardTo: [keyRules]
            onActiveFocusChanged: {
                if (!activeFocus)
                    internal.discardRename()
            }
            Component.onCompleted: forceActiveFocus()

            ToolTip {
                objectName: "nameLimitToolTip"
                delay: 0
                visible: nameEditor.activeFocus && (internal.empty || nameEditor.textAtBound)
                // The bound counts UTF-16 units, which an emoji or an
                // accented letter takes more than one of.
                text: internal.empty ? qsTr("A name cannot be empty.")
                                     : qsTr("Names have at most %1 characters; emoji and some accented letters count as more than one.")
                                           .arg(nameEditor.maximumTextLength)
            }
        }

        IconButton {
            id: cancelButton

            Layout.alignment: Qt.AlignVCenter
            icon.source: Assets.icon("other", "close.svg")
            icon.width: 20
            icon.height: 20
            focusPolicy: Qt.NoFocus
            onClicked: internal.discardRename()
        }

        IconButton {
            id: applyButton

            Layout.alignment: Qt.AlignVCenter
            icon.source: Assets.icon("other", "check.svg")
            icon.width: 20
            icon.height: 20
            focusPolicy: Qt.NoFocus
            highlighted: true
            enabled: !internal.empty
            onClicked: internal.applyRename(nameEditor.text)
        }
    }

    Item {
        id: keyRules

        // Sees the keys and leaves them unaccepted for the field.
        Keys.onPressed: (event) => {
            switch (event.key) {
            case Qt.Key_Escape:
                internal.discardRename()
                break
            case Qt.Key_Return:
            case Qt.Key_Enter:
                // Refused: the field keeps the focus and its word on why.
                if (internal.empty) {
                    event.accepted = true
                    return
                }
                internal.applyRename(nameEditor.text)
                break
            }
            event.accepted = false
        }
    }

    QtObject {
        id: internal

        // Nothing of it shows: blanks, controls, zero-width characters.
        readonly property bool empty: TextUtils.showsNothing(nameEditor.text)

        // Controls (tab and line breaks among them) go first, so that
        // blanks they stood between are trimmed too.
        function trimmed(text) {
            return TextUtils.withoutControls(text).trim()
        }

        function applyRename(text) {
            const name = trimmed(text)
            if (!TextUtils.showsNothing(name))
                root.renameApplied(name)
        }

        function discardRename() {
            root.renameDiscarded()
        }
    }
}
