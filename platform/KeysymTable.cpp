#include "platform/IInputCapture.h"

#include <QHash>

// X keysyms by value, so that no X header is needed here: the fallback for
// sessions without X11 reads keysyms too.
namespace Platform {

namespace {

QHash<quint32, int> buildTable()
{
    QHash<quint32, int> table{
        {0xff08, 0x08}, // BackSpace
        {0xff09, 0x09}, // Tab
        {0xfe20, 0x09}, // ISO_Left_Tab
        {0xff0d, 0x0D}, // Return
        {0xff8d, NumpadEnterVirtualKey}, // KP_Enter
        {0xff13, 0x13}, // Pause
        {0xffe5, 0x14}, // Caps_Lock
        {0xff1b, 0x1B}, // Escape
        {0x0020, 0x20}, // space
        {0xff55, 0x21}, // Prior
        {0xff56, 0x22}, // Next
        {0xff57, 0x23}, // End
        {0xff50, 0x24}, // Home
        {0xff51, 0x25}, // Left
        {0xff52, 0x26}, // Up
        {0xff53, 0x27}, // Right
        {0xff54, 0x28}, // Down
        {0xff61, 0x2C}, // Print
        {0xff63, 0x2D}, // Insert
        {0xffff, 0x2E}, // Delete
        {0xffeb, 0x5B}, // Super_L
        {0xffec, 0x5C}, // Super_R
        {0xff67, 0x5D}, // Menu
        // The keypad as numpad codes whatever NumLock: level 0 gives the
        // navigation keysym, level 1 the digit.
        {0xff9e, 0x60}, {0xffb0, 0x60}, // KP_Insert, KP_0
        {0xff9c, 0x61}, {0xffb1, 0x61}, // KP_End, KP_1
        {0xff99, 0x62}, {0xffb2, 0x62}, // KP_Down, KP_2
        {0xff9b, 0x63}, {0xffb3, 0x63}, // KP_Next, KP_3
        {0xff96, 0x64}, {0xffb4, 0x64}, // KP_Left, KP_4
        {0xff9d, 0x65}, {0xffb5, 0x65}, // KP_Begin, KP_5
        {0xff98, 0x66}, {0xffb6, 0x66}, // KP_Right, KP_6
        {0xff95, 0x67}, {0xffb7, 0x67}, // KP_Home, KP_7
        {0xff97, 0x68}, {0xffb8, 0x68}, // KP_Up, KP_8
        {0xff9a, 0x69}, {0xffb9, 0x69}, // KP_Prior, KP_9
        {0xffaa, 0x6A}, // KP_Multiply
        {0xffab, 0x6B}, // KP_Add
        {0xffac, 0x6C}, // KP_Separator
        {0xffad, 0x6D}, // KP_Subtract
        {0xff9f, 0x6E}, {0xffae, 0x6E}, // KP_Delete, KP_Decimal
        {0xffaf, 0x6F}, // KP_Divide
        {0xff7f, 0x90}, // Num_Lock
        {0xff14, 0x91}, // Scroll_Lock
        {0xffe1, 0xA0}, // Shift_L
        {0xffe2, 0xA1}, // Shift_R
        {0xffe3, 0xA2}, // Control_L
        {0xffe4, 0xA3}, // Control_R
        {0xffe9, 0xA4}, // Alt_L
        {0xffea, 0xA5}, // Alt_R
        {0xfe03, 0xA5}, // ISO_Level3_Shift (AltGr)
        {0x1008ff26, 0xA6}, // XF86Back
        {0x1008ff27, 0xA7}, // XF86Forward
        {0x1008ff29, 0xA8}, // XF86Refresh
        {0x1008ff28, 0xA9}, // XF86Stop
        {0x1008ff12, 0xAD}, // XF86AudioMute
        {0x1008ff11, 0xAE}, // XF86AudioLowerVolume
        {0x1008ff13, 0xAF}, // XF86AudioRaiseVolume
        {0x1008ff17, 0xB0}, // XF86AudioNext
        {0x1008ff16, 0xB1}, // XF86AudioPrev
        {0x1008ff15, 0xB2}, // XF86AudioStop
        {0x1008ff14, 0xB3}, // XF86AudioPlay
        {0x1008ff31, 0xB3}, // XF86AudioPause
        {0x003b, 0xBA}, // semicolon
        {0x003d, 0xBB}, // equal
        {0x002c, 0xBC}, // comma
        {0x002d, 0xBD}, // minus
        {0x002e, 0xBE}, // period
        {0x002f, 0xBF}, // slash
        {0x0060, 0xC0}, // grave
        {0x005b, 0xDB}, // bracketleft
        {0x005c, 0xDC}, // backslash
        {0x005d, 0xDD}, // bracketright
        {0x0027, 0xDE}, // apostrophe
        {0x003c, 0xE2}, // less: the extra key of ISO keyboards
    };
    for (quint32 digit = 0; digit < 10; ++digit)
        table.insert(0x30 + digit, int(0x30 + digit));
    for (quint32 letter = 0; letter < 26; ++letter) {
        table.insert(0x41 + letter, int(0x41 + letter)); // A
        table.insert(0x61 + letter, int(0x41 + letter)); // a
    }
    for (quint32 function = 0; function < 24; ++function)
        table.insert(0xffbe + function, int(0x70 + function)); // F1 to F24
    return table;
}

} // namespace

int virtualKeyFromKeysym(quint32 keysym)
{
    static const QHash<quint32, int> table = buildTable();
    return table.value(keysym, 0);
}

} // namespace Platform
