pragma Singleton

import QtQml

// Colour helpers for palette colours.
QtObject {
    // `c` with its own alpha replaced (not multiplied) by `alpha`.
    function transparent(c, alpha) {
        return Qt.rgba(c.r, c.g, c.b, alpha)
    }
}
