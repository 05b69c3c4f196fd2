import QtQuick

// Called from a text field's key handlers: while Alt is held, swallows the
// keys of a character typed by its hexadecimal code (Alt, Plus, digits), so
// that the field does not insert them as well.
QtObject {
    id: root

    function processKeyPress(event) {
        if (event.key === Qt.Key_Alt) {
            internal.altKeyPressed = true
            return
        }
        if (internal.altKeyPressed && internal.isHexCodeKey(event.key))
            event.accepted = true
    }

    function processKeyRelease(event) {
        if (event.key === Qt.Key_Alt)
            internal.altKeyPressed = false
    }

    // Forgets a held Alt. The field calls it when it loses active focus: an
    // Alt released while another window has the keyboard (Alt+Tab) never
    // reaches the filter, which would otherwise swallow the hex keys for good.
    function reset() {
        internal.altKeyPressed = false
    }

    readonly property QtObject internalState: QtObject {
        id: internal

        property bool altKeyPressed: false

        function isHexCodeKey(key: int): bool {
            return (key >= Qt.Key_A && key <= Qt.Key_F) || (key >= Qt.Key_0 && key <= Qt.Key_9)
                || key === Qt.Key_Plus || key === Qt.Key_Equal
        }
    }
}
