#include "keys/names/KeyNames.h"

#include "foundation/Logging.h"
#include "keys/names/KeyNameWords.h"

#include <QHash>

#include <iterator>

NV_LOGGING_CATEGORY(lcKeyInfo, "dev_key.info")

namespace DeviceKey {

namespace {

struct InfoEntry
{
    Id key;
    const char16_t *name;
    const char16_t *description;
};

struct LabelEntry
{
    Id key;
    const char16_t *label;
};

// clang-format off
constexpr InfoEntry InfoEntries[] = {
        {Id::Key_0, u"0", u"Digit Zero"},
        {Id::Key_1, u"1", u"Digit One"},
        {Id::Key_2, u"2", u"Digit Two"},
        {Id::Key_3, u"3", u"Digit Three"},
        {Id::Key_4, u"4", u"Digit Four"},
        {Id::Key_5, u"5", u"Digit Five"},
        {Id::Key_6, u"6", u"Digit Six"},
        {Id::Key_7, u"7", u"Digit Seven"},
        {Id::Key_8, u"8", u"Digit Eight"},
        {Id::Key_9, u"9", u"Digit Nine"},
        {Id::Key_A, u"A", u"A"},
        {Id::Key_B, u"B", u"B"},
        {Id::Key_C, u"C", u"C"},
        {Id::Key_D, u"D", u"D"},
        {Id::Key_E, u"E", u"E"},
        {Id::Key_F, u"F", u"F"},
        {Id::Key_G, u"G", u"G"},
        {Id::Key_H, u"H", u"H"},
        {Id::Key_I, u"I", u"I"},
        {Id::Key_J, u"J", u"J"},
        {Id::Key_K, u"K", u"K"},
        {Id::Key_L, u"L", u"L"},
        {Id::Key_M, u"M", u"M"},
        {Id::Key_N, u"N", u"N"},
        {Id::Key_O, u"O", u"O"},
        {Id::Key_P, u"P", u"P"},
        {Id::Key_Q, u"Q", u"Q"},
        {Id::Key_R, u"R", u"R"},
        {Id::Key_S, u"S", u"S"},
        {Id::Key_T, u"T", u"T"},
        {Id::Key_U, u"U", u"U"},
        {Id::Key_V, u"V", u"V"},
        {Id::Key_W, u"W", u"W"},
        {Id::Key_X, u"X", u"X"},
        {Id::Key_Y, u"Y", u"Y"},
        {Id::Key_Z, u"Z", u"Z"},
        {Id::Key_F1, u"F1", u"F1"},
        {Id::Key_F2, u"F2", u"F2"},
        {Id::Key_F3, u"F3", u"F3"},
        {Id::Key_F4, u"F4", u"F4"},
        {Id::Key_F5, u"F5", u"F5"},
        {Id::Key_F6, u"F6", u"F6"},
        {Id::Key_F7, u"F7", u"F7"},
        {Id::Key_F8, u"F8", u"F8"},
        {Id::Key_F9, u"F9", u"F9"},
        {Id::Key_F10, u"F10", u"F10"},
        {Id::Key_F11, u"F11", u"F11"},
        {Id::Key_F12, u"F12", u"F12"},
        {Id::Key_F13, u"F13", u"F13"},
        {Id::Key_F14, u"F14", u"F14"},
        {Id::Key_F15, u"F15", u"F15"},
        {Id::Key_F16, u"F16", u"F16"},
        {Id::Key_F17, u"F17", u"F17"},
        {Id::Key_F18, u"F18", u"F18"},
        {Id::Key_F19, u"F19", u"F19"},
        {Id::Key_F20, u"F20", u"F20"},
        {Id::Key_F21, u"F21", u"F21"},
        {Id::Key_F22, u"F22", u"F22"},
        {Id::Key_F23, u"F23", u"F23"},
        {Id::Key_F24, u"F24", u"F24"},
        {Id::Key_M1, u"M1", u"M1"},
        {Id::Key_M2, u"M2", u"M2"},
        {Id::Key_M3, u"M3", u"M3"},
        {Id::Key_M4, u"M4", u"M4"},
        {Id::Key_M5, u"M5", u"M5"},
        {Id::Key_GraveAccentAndTilde, u"`", u"`"},
        {Id::Key_MinusAndUnderscore, u"-", u"-"},
        {Id::Key_EqualsAndPlus, u"=", u"="},
        {Id::Key_BracketLeft, u"[", u"["},
        {Id::Key_BracketRight, u"]", u"]"},
        {Id::Key_Backslash, u"\\", u"\\"},
        {Id::Key_NonUsBackslash, u"\\", u"\\"},
        {Id::Key_NonUsTilde, u"#", u"#"},
        {Id::Key_SemicolonAndColon, u";", u";"},
        {Id::Key_ApostropheAndDoubleQuote, u"'", u"'"},
        {Id::Key_CommaAndLessThan, u",", u","},
        {Id::Key_PeriodAndBiggerThan, u".", u"."},
        {Id::Key_SlashAndQuestionMark, u"/", u"/"},
        {Id::Key_Numpad0, u"0", u"Numpad 0"},
        {Id::Key_Numpad1, u"1", u"Numpad 1"},
        {Id::Key_Numpad2, u"2", u"Numpad 2"},
        {Id::Key_Numpad3, u"3", u"Numpad 3"},
        {Id::Key_Numpad4, u"4", u"Numpad 4"},
        {Id::Key_Numpad5, u"5", u"Numpad 5"},
        {Id::Key_Numpad6, u"6", u"Numpad 6"},
        {Id::Key_Numpad7, u"7", u"Numpad 7"},
        {Id::Key_Numpad8, u"8", u"Numpad 8"},
        {Id::Key_Numpad9, u"9", u"Numpad 9"},
        {Id::Key_NumpadSlash, u"/", u"Numpad /"},
        {Id::Key_NumpadAsterisk, u"*", u"Numpad *"},
        {Id::Key_NumpadMinus, u"-", u"Numpad -"},
        {Id::Key_NumpadPlus, u"+", u"Numpad +"},
        {Id::Key_NumpadComma, u",", u"Numpad ,"},
        {Id::Key_NumpadPeriodAndDelete, u".", u"Numpad ."},
        {Id::Key_NumpadEnter, u"Enter", u"Numpad Enter"},
        {Id::Key_NumpadImage0, u"Key 1", u"Image Key 1"},
        {Id::Key_NumpadImage1, u"Key 2", u"Image Key 2"},
        {Id::Key_NumpadImage2, u"Key 3", u"Image Key 3"},
        {Id::Key_NumpadImage3, u"Key 4", u"Image Key 4"},
        {Id::Key_NumpadImage4, u"Key 5", u"Image Key 5"},
        {Id::Key_NumpadImage5, u"Key 6", u"Image Key 6"},
        {Id::Key_NumpadImage6, u"Key 7", u"Image Key 7"},
        {Id::Key_NumpadImage7, u"Key 8", u"Image Key 8"},
        {Id::Key_Enter, u"Enter", u"Enter"},
        {Id::Key_CapsLock, u"CAPS", u"Caps Lock"},
        {Id::Key_Tab, u"Tab", u"Tab"},
        {Id::Key_LeftShift, u"LSHFT", u"Left Shift"},
        {Id::Key_RightShift, u"RSHFT", u"Right Shift"},
        {Id::Key_LeftAlt, u"LALT", u"Left Alt"},
        {Id::Key_RightAlt, u"RALT", u"Right Alt"},
        {Id::Key_Escape, u"ESC", u"Escape"},
        {Id::Key_Backspace, u"BKSP", u"Backspace"},
        {Id::Key_LeftCtrl, u"LCTRL", u"Left Control"},
        {Id::Key_RightCtrl, u"RCTRL", u"Right Control"},
        {Id::Key_Delete, u"Del", u"Delete"},
        {Id::Key_Home, u"Home", u"Home"},
        {Id::Key_End, u"End", u"End"},
        {Id::Key_PageUp, u"PGUP", u"Page Up"},
        {Id::Key_PageDown, u"PGDN", u"Page Down"},
        {Id::Key_Space, u"Space", u"Spacebar"},
        {Id::Key_UpArrow, u"\u2191", u"Up Arrow"},
        {Id::Key_DownArrow, u"\u2193", u"Down Arrow"},
        {Id::Key_LeftArrow, u"\u2190", u"Left Arrow"},
        {Id::Key_RightArrow, u"\u2192", u"Right Arrow"},
        {Id::Key_Insert, u"INS", u"Insert"},
        {Id::Key_NumLock, u"NUM", u"Num Lock"},
        {Id::Key_ScrollLock, u"SCRL", u"Scroll Lock"},
        {Id::Key_PrintScreen, u"PRNT", u"Print Screen"},
        {Id::Key_PauseBreak, u"PAUSE", u"Pause/Break"},
        {Id::Key_Menu, u"MENU", u"Menu/Context"},
        {Id::Key_LeftGui, u"LWIN", u"Left Windows"},
        {Id::Key_RightGui, u"RWIN", u"Right Windows"},
        {Id::Key_Fn, u"Fn", u"Fn"},
        {Id::Key_Mute, u"Mute", u"Media Mute"},
        {Id::Key_PlayPause, u"Play/Pause", u"Media Play/Pause"},
        {Id::Key_ScanNextTrack, u"Forward", u"Media Forward"},
        {Id::Key_ScanPreviousTrack, u"Backward", u"Media Backward"},
        {Id::Key_VolumeDown, u"VOLD", u"Volume Down"},
        {Id::Key_VolumeUp, u"VOLU", u"Volume Up"},
        {Id::Key_Stop, u"Stop", u"Stop"},
        {Id::Key_Dial, u"Wheel press", u"Wheel press"},
        {Id::Key_DialRotateLeft, u"Wheel rotate left", u"Wheel rotate ccw"},
        {Id::Key_DialRotateRight, u"Wheel rotate right", u"Wheel rotate cw"},
        {Id::Key_MouseLeftButton, u"Left Button", u"Left Button (MB1)"},
        {Id::Key_MouseRightButton, u"Right Button", u"Right Button (MB2)"},
        {Id::Key_MouseMiddleButton, u"Middle Button", u"Middle Button (MB3)"},
        {Id::Key_MouseForward, u"Mouse Forward", u"Forward (MB5)"},
        {Id::Key_MouseBackward, u"Mouse Back", u"Backward (MB4)"},
        {Id::Key_MouseScrollUp, u"Scroll Wheel Up", u"Scroll Wheel Up"},
        {Id::Key_MouseScrollDown, u"Scroll Wheel Down", u"Scroll Wheel Down"},
        {Id::Key_MouseDPI, u"DPI Button", u"DPI Button"},
        {Id::Key_MouseScrollLeft, u"Scroll Left", u"Scroll Left Button"},
        {Id::Key_MouseScrollRight, u"Scroll Right", u"Scroll Right Button"},
        {Id::Key_Application, u"MENU", u"Menu Key"},
        {Id::Key_DialRing, u"Wheel ring", u"Wheel ring"},
        {Id::Key_MediaDockLeft, u"Dock Left", u"Media Dock Left Button"},
        {Id::Key_MediaDockRight, u"Dock Right", u"Media Dock Right Button"},
        // What a macro records of the ABNT2 and JIS keyboards' own keys.
        {Id::Key_International1, u"INTL1", u"International 1"},
        {Id::Key_International3, u"INTL3", u"International 3"},
};

constexpr LabelEntry FrenchLabels[] = {
        {Id::Key_Q, u"A"},
        {Id::Key_W, u"Z"},
        {Id::Key_A, u"Q"},
        {Id::Key_Z, u"W"},
        {Id::Key_M, u"?"},
        {Id::Key_SemicolonAndColon, u"M"},
        {Id::Key_ApostropheAndDoubleQuote, u"%"},
        {Id::Key_NonUsBackslash, u"<"},
        {Id::Key_CommaAndLessThan, u"."},
        {Id::Key_PeriodAndBiggerThan, u"/"},
        {Id::Key_SlashAndQuestionMark, u"\u00A7"},
        {Id::Key_GraveAccentAndTilde, u"\u00B2"},
        {Id::Key_NonUsTilde, u"\u00B5"},
        {Id::Key_BracketLeft, u"\u00A8"},
        {Id::Key_BracketRight, u"\u00A3"},
        {Id::Key_MinusAndUnderscore, u"\u00B0"},
        {Id::Key_EqualsAndPlus, u"="},
};

constexpr LabelEntry GermanLabels[] = {
        {Id::Key_Y, u"Z"},
        {Id::Key_Z, u"Y"},
        {Id::Key_SemicolonAndColon, u"\u00D6"},
        {Id::Key_ApostropheAndDoubleQuote, u"\u00C4"},
        {Id::Key_NonUsBackslash, u"<"},
        {Id::Key_SlashAndQuestionMark, u"-"},
        {Id::Key_GraveAccentAndTilde, u"^"},
        {Id::Key_BracketLeft, u"\u00DC"},
        {Id::Key_BracketRight, u"+"},
        {Id::Key_MinusAndUnderscore, u"\u00DF"},
        {Id::Key_EqualsAndPlus, u"\u00B4"},
};

constexpr LabelEntry NorwegianLabels[] = {
        {Id::Key_SemicolonAndColon, u"\u00D6"},
        {Id::Key_ApostropheAndDoubleQuote, u"\u00C6"},
        {Id::Key_NonUsBackslash, u"<"},
        {Id::Key_SlashAndQuestionMark, u"-"},
        {Id::Key_GraveAccentAndTilde, u"\u00A7"},
        {Id::Key_NonUsTilde, u"\u00B4"},
        {Id::Key_BracketLeft, u"\u00C5"},
        {Id::Key_BracketRight, u"^"},
        {Id::Key_MinusAndUnderscore, u"+"},
        {Id::Key_EqualsAndPlus, u"`"},
};
// clang-format on

const QHash<Id, KeyInfo> &keyInfoTable()
{
    static const QHash<Id, KeyInfo> table = [] {
        QHash<Id, KeyInfo> result;
        result.reserve(qsizetype(std::size(InfoEntries)));
        for (const InfoEntry &entry : InfoEntries)
            result.insert(entry.key, KeyInfo {QString::fromUtf16(entry.name), QString::fromUtf16(entry.description)});
        return result;
    }();
    return table;
}

template<qsizetype N>
QHash<Id, QString> labelTable(const LabelEntry (&entries)[N])
{
    QHash<Id, QString> result;
    result.reserve(N);
    for (const LabelEntry &entry : entries)
        result.insert(entry.key, QString::fromUtf16(entry.label));
    return result;
}

// The entry of `key`, or a warning naming the key and nullptr.
const KeyInfo *findInfo(Id key, const char *what)
{
    const QHash<Id, KeyInfo> &table = keyInfoTable();
    const auto found = table.constFind(key);
    if (found != table.cend())
        return &found.value();
    qCWarning(lcKeyInfo).nospace() << "Cannot find " << what << " for " << key;
    return nullptr;
}

// The label table of a layout, built on its first use; nullptr for the
// layouts that print the display names.
const QHash<Id, QString> *labelsOf(DeviceProtocol::DeviceLayout::VisualLayout layout)
{
    using DeviceProtocol::DeviceLayout::VisualLayout;
    switch (layout) {
    case VisualLayout::DE: {
        static const QHash<Id, QString> table = labelTable(GermanLabels);
        return &table;
    }
    case VisualLayout::FR: {
        static const QHash<Id, QString> table = labelTable(FrenchLabels);
        return &table;
    }
    case VisualLayout::NO: {
        static const QHash<Id, QString> table = labelTable(NorwegianLabels);
        return &table;
    }
    default:
        return nullptr;
    }
}

// The label of `key` on that layout's caps, or nullptr where the layout
// prints what the display name says.
const QString *layoutLabel(Id key, DeviceProtocol::DeviceLayout::VisualLayout layout)
{
    const QHash<Id, QString> *table = labelsOf(layout);
    if (!table)
        return nullptr;
    const auto found = table->constFind(key);
    return found != table->cend() ? &found.value() : nullptr;
}

} // namespace

QString name(Id key)
{
    if (key == Id::None)
        return {};
    const KeyInfo *entry = findInfo(key, "name");
    return entry ? inInterfaceLanguage(entry->name) : QString();
}

QString description(Id key)
{
    if (key == Id::None)
        return {};
    const KeyInfo *entry = findInfo(key, "description");
    return entry ? inInterfaceLanguage(entry->description) : QString();
}

KeyInfo info(Id key)
{
    if (key == Id::None)
        return {};
    const KeyInfo *entry = findInfo(key, "info");
    return entry ? KeyInfo {inInterfaceLanguage(entry->name), inInterfaceLanguage(entry->description)} : KeyInfo {};
}

QString frenchName(Id key)
{
    return layoutName(key, DeviceProtocol::DeviceLayout::VisualLayout::FR);
}

QString germanName(Id key)
{
    return layoutName(key, DeviceProtocol::DeviceLayout::VisualLayout::DE);
}

QString norwegianName(Id key)
{
    return layoutName(key, DeviceProtocol::DeviceLayout::VisualLayout::NO);
}

QString layoutName(Id key, DeviceProtocol::DeviceLayout::VisualLayout layout)
{
    const QString *label = layoutLabel(key, layout);
    return label ? *label : name(key);
}

QString layoutDescription(Id key, DeviceProtocol::DeviceLayout::VisualLayout layout)
{
    const QString *label = layoutLabel(key, layout);
    return label ? *label : description(key);
}

KeyInfo layoutInfo(Id key, DeviceProtocol::DeviceLayout::VisualLayout layout)
{
    const QString *label = layoutLabel(key, layout);
    return label ? KeyInfo {*label, *label} : info(key);
}

} // namespace DeviceKey
