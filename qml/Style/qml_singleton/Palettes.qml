pragma Singleton

import QtQuick

// The colour roles of the dark interface; the only place colour values are
// written.
QtObject {
    readonly property color neutral00: "#FFFFFF"
    readonly property color neutral100: "#E1E1E1"
    readonly property color neutral200: "#D9D9D9"
    readonly property color neutral300: "#929395"
    readonly property color neutral400: "#76777A"
    readonly property color neutral500: "#4A4C51"
    readonly property color neutral600: "#2C2E31"
    readonly property color neutral700: "#1D1D1D"
    readonly property color neutral800: "#121212"
    readonly property color neutral900: "#000000"

    readonly property color accent100: "#F6BF80"
    readonly property color accent200: "#F5B266"
    readonly property color accent300: "#F3A54D"
    readonly property color accent400: "#F19933"
    readonly property color accent500: "#EE7F00"
    readonly property color accent600: "#D67200"
    readonly property color accent700: "#B25F00"
    readonly property color accent800: "#8F4C00"
    readonly property color accent900: "#5F3300"

    readonly property color error: "#FA5343"
    readonly property color success: "#16A163"
    readonly property color info: "#3D8DF5"
    readonly property color warning: "#F5C518"
}
