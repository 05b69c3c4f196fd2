#pragma once

// The macros feature's enumerations that a macro input event carries: the
// event type codes and the two bit sets of modifier keys and mouse buttons.

#include "protocol/values/EnumNames.h"

#include <cstdint>

// Identifier of a macro stored on the device.
typedef uint16_t TD_Macros_MacroId;
// Identifier of a physical key of the device, carried whole by physical key events.
typedef uint16_t TD_Macros_DeviceKey;

// Type code of a macro input event; code n is the event's alternative n.
enum TD_Macros_InputEventType : uint8_t {
    TD_Macros_InputEventType_ModifiersStateChange = 1,
    TD_Macros_InputEventType_StandardKeyPress = 2,
    TD_Macros_InputEventType_StandardKeyRelease = 3,
    TD_Macros_InputEventType_PowerKeyPress = 4,
    TD_Macros_InputEventType_PowerKeyRelease = 5,
    TD_Macros_InputEventType_ConsumerKeyPress = 6,
    TD_Macros_InputEventType_ConsumerKeyRelease = 7,
    TD_Macros_InputEventType_PhysicalKeyPress = 8,
    TD_Macros_InputEventType_PhysicalKeyRelease = 9,
    TD_Macros_InputEventType_ButtonsStateChange = 10,
    TD_Macros_InputEventType_VerticalScroll = 11,
    TD_Macros_InputEventType_HorizontalScroll = 12,
    TD_Macros_InputEventType_PointerMovement = 13,
};

// Bit set in the order of the HID keyboard modifier byte.
enum TD_Macros_ModifierKey : uint8_t {
    TD_Macros_ModifierKey_LeftControl = 0x01,
    TD_Macros_ModifierKey_LeftShift = 0x02,
    TD_Macros_ModifierKey_LeftAlt = 0x04,
    TD_Macros_ModifierKey_LeftGui = 0x08,
    TD_Macros_ModifierKey_RightControl = 0x10,
    TD_Macros_ModifierKey_RightShift = 0x20,
    TD_Macros_ModifierKey_RightAlt = 0x40,
    TD_Macros_ModifierKey_RightGui = 0x80,
};

enum TD_Macros_MouseButton : uint8_t {
    TD_Macros_MouseButton_Button1 = 0x01,
    TD_Macros_MouseButton_Button2 = 0x02,
    TD_Macros_MouseButton_Button3 = 0x04,
    TD_Macros_MouseButton_Button4 = 0x08,
    TD_Macros_MouseButton_Button5 = 0x10,
    TD_Macros_MouseButton_Button6 = 0x20,
    TD_Macros_MouseButton_Button7 = 0x40,
    TD_Macros_MouseButton_Button8 = 0x80,
};

namespace Tandem {

// The macros feature's names for flagNames and flagsFromNames.
template <typename E>
std::optional<uint8_t> fromStringList(const QStringList &names);

TANDEM_DECLARE_ENUM_NAMES(TD_Macros_InputEventType)
TANDEM_DECLARE_ENUM_STREAM(TD_Macros_InputEventType)

TANDEM_DECLARE_FLAG_NAMES(TD_Macros_ModifierKey)
TANDEM_DECLARE_FLAG_NAMES(TD_Macros_MouseButton)

// The names of the set bits of one byte, as flagNames lists them.
inline QStringList toStringList(TD_Macros_ModifierKey bits) { return flagNames<TD_Macros_ModifierKey>(bits); }
inline QStringList toStringList(TD_Macros_MouseButton bits) { return flagNames<TD_Macros_MouseButton>(bits); }

template <>
inline std::optional<uint8_t> fromStringList<TD_Macros_ModifierKey>(const QStringList &names)
{
    return flagsFromNames<TD_Macros_ModifierKey>(names);
}
template <>
inline std::optional<uint8_t> fromStringList<TD_Macros_MouseButton>(const QStringList &names)
{
    return flagsFromNames<TD_Macros_MouseButton>(names);
}

} // namespace Tandem
