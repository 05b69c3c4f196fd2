#pragma once

// Layouts and flag sets of the Tandem keyboard feature.

#include "protocol/values/EnumNames.h"

#include <cstdint>

// Physical arrangement of the keys.
enum TD_Keyboard_PhysicalLayout : uint8_t {
    TD_Keyboard_PhysicalLayout_ANSI = 0,
    TD_Keyboard_PhysicalLayout_ISO = 1,
    TD_Keyboard_PhysicalLayout_JIS = 2,
};

// Layout of the key legends.
enum TD_Keyboard_VisualLayout : uint8_t {
    TD_Keyboard_VisualLayout_US = 0,
    TD_Keyboard_VisualLayout_DE = 1,
    TD_Keyboard_VisualLayout_UK = 2,
    TD_Keyboard_VisualLayout_FR = 3,
    TD_Keyboard_VisualLayout_NO = 4,
};

// Keys and combinations that game mode blocks (bits 0x20 to 0x80 have no name).
enum TD_Keyboard_ConfigFlag : uint8_t {
    TD_Keyboard_ConfigFlag_ShiftTab = 0x01,
    TD_Keyboard_ConfigFlag_AltF4 = 0x02,
    TD_Keyboard_ConfigFlag_WinKey = 0x04,
    TD_Keyboard_ConfigFlag_AltTab = 0x08,
    TD_Keyboard_ConfigFlag_CapslockKey = 0x10,
};

// Keyboard state bits (bits 0x02 to 0x80 have no name).
enum TD_Keyboard_StateFlag : uint8_t {
    TD_Keyboard_StateFlag_GameModeEnabled = 0x01,
};

namespace Tandem {

TANDEM_DECLARE_ENUM_NAMES(TD_Keyboard_PhysicalLayout)
TANDEM_DECLARE_ENUM_NAMES(TD_Keyboard_VisualLayout)
TANDEM_DECLARE_FLAG_NAMES(TD_Keyboard_ConfigFlag)
TANDEM_DECLARE_FLAG_NAMES(TD_Keyboard_StateFlag)

} // namespace Tandem
