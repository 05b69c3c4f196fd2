#include "platform/IInputCapture.h"

#include <QHash>

// Linux input event codes by value, so that no kernel header is needed here.
// A code names the key's place on the keyboard whatever the desktop's
// layout, as a keyboard's HID usage does; each gets the virtual-key code of
// the key at that place on a US keyboard, or the code IInputCapture.h gives
// a place that a US keyboard lacks.
namespace Platform {

namespace {

QHash<int, int> buildTable()
{
    QHash<int, int> table{
        {1, 0x1B},   // ESC
        {11, 0x30},  // 0, after 1 to 9 below
        {12, 0xBD},  // MINUS
        {13, 0xBB},  // EQUAL
        {14, 0x08},  // BACKSPACE
        {15, 0x09},  // TAB
        {26, 0xDB},  // LEFTBRACE
        {27, 0xDD},  // RIGHTBRACE
        {28, 0x0D},  // ENTER
        {29, 0xA2},  // LEFTCTRL
        {39, 0xBA},  // SEMICOLON
        {40, 0xDE},  // APOSTROPHE
        {41, 0xC0},  // GRAVE
        {42, 0xA0},  // LEFTSHIFT
        {43, 0xDC},  // BACKSLASH, also the ISO keyboard's key left of Enter
        {51, 0xBC},  // COMMA
        {52, 0xBE},  // DOT
        {53, 0xBF},  // SLASH
        {54, 0xA1},  // RIGHTSHIFT
        {55, 0x6A},  // KPASTERISK
        {56, 0xA4},  // LEFTALT
        {57, 0x20},  // SPACE
        {58, 0x14},  // CAPSLOCK
        {69, 0x90},  // NUMLOCK
        {70, 0x91},  // SCROLLLOCK
        {71, 0x67},  // KP7
        {72, 0x68},  // KP8
        {73, 0x69},  // KP9
        {74, 0x6D},  // KPMINUS
        {75, 0x64},  // KP4
        {76, 0x65},  // KP5
        {77, 0x66},  // KP6
        {78, 0x6B},  // KPPLUS
        {79, 0x61},  // KP1
        {80, 0x62},  // KP2
        {81, 0x63},  // KP3
        {82, 0x60},  // KP0
        {83, 0x6E},  // KPDOT
        {86, 0xE2},  // 102ND: the ISO keyboard's key right of Left Shift
        {87, 0x7A},  // F11
        {88, 0x7B},  // F12
        {89, AbntSlashVirtualKey}, // RO: ABNT2's "/ ?", JIS's "\ _"
        {96, NumpadEnterVirtualKey}, // KPENTER
        {97, 0xA3},  // RIGHTCTRL
        {98, 0x6F},  // KPSLASH
        {99, 0x2C},  // SYSRQ (Print)
        {100, 0xA5}, // RIGHTALT (AltGr)
        {102, 0x24}, // HOME
        {103, 0x26}, // UP
        {104, 0x21}, // PAGEUP
        {105, 0x25}, // LEFT
        {106, 0x27}, // RIGHT
        {107, 0x23}, // END
        {108, 0x28}, // DOWN
        {109, 0x22}, // PAGEDOWN
        {110, 0x2D}, // INSERT
        {111, 0x2E}, // DELETE
        {113, 0xAD}, // MUTE
        {114, 0xAE}, // VOLUMEDOWN
        {115, 0xAF}, // VOLUMEUP
        {119, 0x13}, // PAUSE
        {121, 0x6C}, // KPCOMMA
        {124, YenVirtualKey}, // YEN
        {125, 0x5B}, // LEFTMETA
        {126, 0x5C}, // RIGHTMETA
        {127, 0x5D}, // COMPOSE (Menu)
        {128, 0xA9}, // STOP
        {158, 0xA6}, // BACK
        {159, 0xA7}, // FORWARD
        {163, 0xB0}, // NEXTSONG
        {164, 0xB3}, // PLAYPAUSE
        {165, 0xB1}, // PREVIOUSSONG
        {166, 0xB2}, // STOPCD
        {173, 0xA8}, // REFRESH
        {200, 0xB3}, // PLAYCD
        {201, 0xB3}, // PAUSECD
    };
    for (int digit = 1; digit <= 9; ++digit)
        table.insert(1 + digit, 0x30 + digit); // 2 to 10: 1 to 9
    const auto letters = [&](int first, const char *row) {
        for (int i = 0; row[i]; ++i)
            table.insert(first + i, row[i]);
    };
    letters(16, "QWERTYUIOP");
    letters(30, "ASDFGHJKL");
    letters(44, "ZXCVBNM");
    for (int function = 0; function < 10; ++function)
        table.insert(59 + function, 0x70 + function); // F1 to F10
    for (int function = 0; function < 12; ++function)
        table.insert(183 + function, 0x7C + function); // F13 to F24
    return table;
}

} // namespace

int virtualKeyFromKeyPosition(int code)
{
    static const QHash<int, int> table = buildTable();
    return table.value(code, 0);
}

} // namespace Platform
