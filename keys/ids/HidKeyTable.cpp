#include "keys/ids/HidKeyTable.h"

#include <QHash>
#include <QList>

#include <utility>

namespace DeviceKey {
namespace {

class HidKeyTable
{
public:
    HidKeyTable()
    {
        const QList<std::pair<HidKey::KeypadPageId, Id>> pairs = {
        {HidKey::KeypadPageId::Hid_None, Id::None},
        {HidKey::KeypadPageId::Hid_Application, Id::Key_Menu},
        {HidKey::KeypadPageId::Hid_A, Id::Key_A},
        {HidKey::KeypadPageId::Hid_B, Id::Key_B},
        {HidKey::KeypadPageId::Hid_C, Id::Key_C},
        {HidKey::KeypadPageId::Hid_D, Id::Key_D},
        {HidKey::KeypadPageId::Hid_E, Id::Key_E},
        {HidKey::KeypadPageId::Hid_F, Id::Key_F},
        {HidKey::KeypadPageId::Hid_G, Id::Key_G},
        {HidKey::KeypadPageId::Hid_H, Id::Key_H},
        {HidKey::KeypadPageId::Hid_I, Id::Key_I},
        {HidKey::KeypadPageId::Hid_J, Id::Key_J},
        {HidKey::KeypadPageId::Hid_K, Id::Key_K},
        {HidKey::KeypadPageId::Hid_L, Id::Key_L},
        {HidKey::KeypadPageId::Hid_M, Id::Key_M},
        {HidKey::KeypadPageId::Hid_N, Id::Key_N},
        {HidKey::KeypadPageId::Hid_O, Id::Key_O},
        {HidKey::KeypadPageId::Hid_P, Id::Key_P},
        {HidKey::KeypadPageId::Hid_Q, Id::Key_Q},
        {HidKey::KeypadPageId::Hid_R, Id::Key_R},
        {HidKey::KeypadPageId::Hid_S, Id::Key_S},
        {HidKey::KeypadPageId::Hid_T, Id::Key_T},
        {HidKey::KeypadPageId::Hid_U, Id::Key_U},
        {HidKey::KeypadPageId::Hid_V, Id::Key_V},
        {HidKey::KeypadPageId::Hid_W, Id::Key_W},
        {HidKey::KeypadPageId::Hid_X, Id::Key_X},
        {HidKey::KeypadPageId::Hid_Y, Id::Key_Y},
        {HidKey::KeypadPageId::Hid_Z, Id::Key_Z},
        {HidKey::KeypadPageId::Hid_1, Id::Key_1},
        {HidKey::KeypadPageId::Hid_2, Id::Key_2},
        {HidKey::KeypadPageId::Hid_3, Id::Key_3},
        {HidKey::KeypadPageId::Hid_4, Id::Key_4},
        {HidKey::KeypadPageId::Hid_5, Id::Key_5},
        {HidKey::KeypadPageId::Hid_6, Id::Key_6},
        {HidKey::KeypadPageId::Hid_7, Id::Key_7},
        {HidKey::KeypadPageId::Hid_8, Id::Key_8},
        {HidKey::KeypadPageId::Hid_9, Id::Key_9},
        {HidKey::KeypadPageId::Hid_0, Id::Key_0},
        {HidKey::KeypadPageId::Hid_Enter, Id::Key_Enter},
        {HidKey::KeypadPageId::Hid_Escape, Id::Key_Escape},
        {HidKey::KeypadPageId::Hid_Backspace, Id::Key_Backspace},
        {HidKey::KeypadPageId::Hid_Tab, Id::Key_Tab},
        {HidKey::KeypadPageId::Hid_Space, Id::Key_Space},
        {HidKey::KeypadPageId::Hid_MinusAndUnderscore, Id::Key_MinusAndUnderscore},
        {HidKey::KeypadPageId::Hid_EqualsAndPlus, Id::Key_EqualsAndPlus},
        {HidKey::KeypadPageId::Hid_BracketLeft, Id::Key_BracketLeft},
        {HidKey::KeypadPageId::Hid_BracketRight, Id::Key_BracketRight},
        {HidKey::KeypadPageId::Hid_Backslash, Id::Key_Backslash},
        {HidKey::KeypadPageId::Hid_NonUsTilde, Id::Key_NonUsTilde},
        {HidKey::KeypadPageId::Hid_SemicolonAndColon, Id::Key_SemicolonAndColon},
        {HidKey::KeypadPageId::Hid_ApostropheAndDoubleQuote, Id::Key_ApostropheAndDoubleQuote},
        {HidKey::KeypadPageId::Hid_GraveAccentAndTilde, Id::Key_GraveAccentAndTilde},
        {HidKey::KeypadPageId::Hid_CommaAndLessThan, Id::Key_CommaAndLessThan},
        {HidKey::KeypadPageId::Hid_PeriodAndBiggerThan, Id::Key_PeriodAndBiggerThan},
        {HidKey::KeypadPageId::Hid_SlashAndQuestionMark, Id::Key_SlashAndQuestionMark},
        {HidKey::KeypadPageId::Hid_CapsLock, Id::Key_CapsLock},
        {HidKey::KeypadPageId::Hid_F1, Id::Key_F1},
        {HidKey::KeypadPageId::Hid_F2, Id::Key_F2},
        {HidKey::KeypadPageId::Hid_F3, Id::Key_F3},
        {HidKey::KeypadPageId::Hid_F4, Id::Key_F4},
        {HidKey::KeypadPageId::Hid_F5, Id::Key_F5},
        {HidKey::KeypadPageId::Hid_F6, Id::Key_F6},
        {HidKey::KeypadPageId::Hid_F7, Id::Key_F7},
        {HidKey::KeypadPageId::Hid_F8, Id::Key_F8},
        {HidKey::KeypadPageId::Hid_F9, Id::Key_F9},
        {HidKey::KeypadPageId::Hid_F10, Id::Key_F10},
        {HidKey::KeypadPageId::Hid_F11, Id::Key_F11},
        {HidKey::KeypadPageId::Hid_F12, Id::Key_F12},
        {HidKey::KeypadPageId::Hid_PrintScreen, Id::Key_PrintScreen},
        {HidKey::KeypadPageId::Hid_ScrollLock, Id::Key_ScrollLock},
        {HidKey::KeypadPageId::Hid_PauseBreak, Id::Key_PauseBreak},
        {HidKey::KeypadPageId::Hid_Insert, Id::Key_Insert},
        {HidKey::KeypadPageId::Hid_Home, Id::Key_Home},
        {HidKey::KeypadPageId::Hid_PageUp, Id::Key_PageUp},
        {HidKey::KeypadPageId::Hid_Delete, Id::Key_Delete},
        {HidKey::KeypadPageId::Hid_End, Id::Key_End},
        {HidKey::KeypadPageId::Hid_PageDown, Id::Key_PageDown},
        {HidKey::KeypadPageId::Hid_RightArrow, Id::Key_RightArrow},
        {HidKey::KeypadPageId::Hid_LeftArrow, Id::Key_LeftArrow},
        {HidKey::KeypadPageId::Hid_DownArrow, Id::Key_DownArrow},
        {HidKey::KeypadPageId::Hid_UpArrow, Id::Key_UpArrow},
        {HidKey::KeypadPageId::Hid_NumLock, Id::Key_NumLock},
        {HidKey::KeypadPageId::Hid_NumpadSlash, Id::Key_NumpadSlash},
        {HidKey::KeypadPageId::Hid_NumpadAsterisk, Id::Key_NumpadAsterisk},
        {HidKey::KeypadPageId::Hid_NumpadMinus, Id::Key_NumpadMinus},
        {HidKey::KeypadPageId::Hid_NumpadPlus, Id::Key_NumpadPlus},
        {HidKey::KeypadPageId::Hid_NumpadEnter, Id::Key_NumpadEnter},
        {HidKey::KeypadPageId::Hid_Numpad1, Id::Key_Numpad1},
        {HidKey::KeypadPageId::Hid_Numpad2, Id::Key_Numpad2},
        {HidKey::KeypadPageId::Hid_Numpad3, Id::Key_Numpad3},
        {HidKey::KeypadPageId::Hid_Numpad4, Id::Key_Numpad4},
        {HidKey::KeypadPageId::Hid_Numpad5, Id::Key_Numpad5},
        {HidKey::KeypadPageId::Hid_Numpad6, Id::Key_Numpad6},
        {HidKey::KeypadPageId::Hid_Numpad7, Id::Key_Numpad7},
        {HidKey::KeypadPageId::Hid_Numpad8, Id::Key_Numpad8},
        {HidKey::KeypadPageId::Hid_Numpad9, Id::Key_Numpad9},
        {HidKey::KeypadPageId::Hid_Numpad0, Id::Key_Numpad0},
        {HidKey::KeypadPageId::Hid_NumpadPeriodAndDelete, Id::Key_NumpadPeriodAndDelete},
        {HidKey::KeypadPageId::Hid_NonUsBackslash, Id::Key_NonUsBackslash},
        {HidKey::KeypadPageId::Hid_F13, Id::Key_F13},
        {HidKey::KeypadPageId::Hid_F14, Id::Key_F14},
        {HidKey::KeypadPageId::Hid_F15, Id::Key_F15},
        {HidKey::KeypadPageId::Hid_F16, Id::Key_F16},
        {HidKey::KeypadPageId::Hid_F17, Id::Key_F17},
        {HidKey::KeypadPageId::Hid_F18, Id::Key_F18},
        {HidKey::KeypadPageId::Hid_F19, Id::Key_F19},
        {HidKey::KeypadPageId::Hid_F20, Id::Key_F20},
        {HidKey::KeypadPageId::Hid_F21, Id::Key_F21},
        {HidKey::KeypadPageId::Hid_F22, Id::Key_F22},
        {HidKey::KeypadPageId::Hid_F23, Id::Key_F23},
        {HidKey::KeypadPageId::Hid_F24, Id::Key_F24},
        {HidKey::KeypadPageId::Hid_Stop, Id::Key_Stop},
        {HidKey::KeypadPageId::Hid_Mute, Id::Key_Mute},
        {HidKey::KeypadPageId::Hid_VolumeUp, Id::Key_VolumeUp},
        {HidKey::KeypadPageId::Hid_VolumeDown, Id::Key_VolumeDown},
        {HidKey::KeypadPageId::Hid_NumpadComma, Id::Key_NumpadComma},
        {HidKey::KeypadPageId::Hid_International1, Id::Key_International1},
        {HidKey::KeypadPageId::Hid_International2, Id::Key_International2},
        {HidKey::KeypadPageId::Hid_International3, Id::Key_International3},
        {HidKey::KeypadPageId::Hid_International4, Id::Key_International4},
        {HidKey::KeypadPageId::Hid_International5, Id::Key_International5},
        {HidKey::KeypadPageId::Hid_Lang1, Id::Key_Lang1},
        {HidKey::KeypadPageId::Hid_Lang2, Id::Key_Lang2},
        {HidKey::KeypadPageId::Hid_LeftCtrl, Id::Key_LeftCtrl},
        {HidKey::KeypadPageId::Hid_LeftShift, Id::Key_LeftShift},
        {HidKey::KeypadPageId::Hid_LeftAlt, Id::Key_LeftAlt},
        {HidKey::KeypadPageId::Hid_LeftGui, Id::Key_LeftGui},
        {HidKey::KeypadPageId::Hid_RightCtrl, Id::Key_RightCtrl},
        {HidKey::KeypadPageId::Hid_RightShift, Id::Key_RightShift},
        {HidKey::KeypadPageId::Hid_RightAlt, Id::Key_RightAlt},
        {HidKey::KeypadPageId::Hid_RightGui, Id::Key_RightGui},
        };
        for (const auto &[usage, key] : pairs) {
            m_keyOfUsage.insert(usage, key);
            m_usageOfKey.insert(key, usage);
        }
    }

    QHash<HidKey::KeypadPageId, Id> m_keyOfUsage;
    QHash<Id, HidKey::KeypadPageId> m_usageOfKey;
};

// Built on first use, not at start-up.
const HidKeyTable &hidKeyTable()
{
    static const HidKeyTable table;
    return table;
}

} // namespace

std::optional<HidKey::KeypadPageId> toHidKey(Id key)
{
    const auto &map = hidKeyTable().m_usageOfKey;
    const auto it = map.constFind(key);
    if (it == map.cend())
        return std::nullopt;
    return *it;
}

std::optional<Id> fromHidKey(HidKey::KeypadPageId usage)
{
    const auto &map = hidKeyTable().m_keyOfUsage;
    const auto it = map.constFind(usage);
    if (it == map.cend())
        return std::nullopt;
    return *it;
}

} // namespace DeviceKey
