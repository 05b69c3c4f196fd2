#pragma once

// Enumerations of the Tandem numpad module feature. Same values and names as
// their media-dock namesakes, but distinct types with tables of their own.

#include "protocol/values/EnumNames.h"

#include <cstdint>

// Whether the module is attached.
enum TD_Numpad_State : uint8_t {
    TD_Numpad_State_Disconnected = 0,
    TD_Numpad_State_Connected = 1,
};

// Side of the keyboard the module is attached to.
enum TD_Numpad_Position : uint8_t {
    TD_Numpad_Position_None = 0,
    TD_Numpad_Position_Left = 1,
    TD_Numpad_Position_Right = 2,
};

// Pixel encoding of a key image.
enum TD_Numpad_ImageFormat : uint8_t {
    TD_Numpad_ImageFormat_None = 0,
    TD_Numpad_ImageFormat_Rgb565 = 1,
    TD_Numpad_ImageFormat_Png = 2,
    TD_Numpad_ImageFormat_Jpeg = 3,
    TD_Numpad_ImageFormat_Webp = 4,
};

namespace Tandem {

TANDEM_DECLARE_ENUM_NAMES(TD_Numpad_State)
TANDEM_DECLARE_ENUM_NAMES(TD_Numpad_Position)
TANDEM_DECLARE_ENUM_NAMES(TD_Numpad_ImageFormat)

} // namespace Tandem
