#include "protocol/values/MacrosTypes.h"

#include "foundation/Logging.h"

namespace Tandem {

NV_LOGGING_CATEGORY(lcMacrosTypes, "tandem.macros_types")

TANDEM_DEFINE_ENUM_NAMES(TD_Macros_InputEventType,
    {TD_Macros_InputEventType_ModifiersStateChange, "ModifiersStateChange"},
    {TD_Macros_InputEventType_StandardKeyPress, "StandardKeyPress"},
    {TD_Macros_InputEventType_StandardKeyRelease, "StandardKeyRelease"},
    {TD_Macros_InputEventType_PowerKeyPress, "PowerKeyPress"},
    {TD_Macros_InputEventType_PowerKeyRelease, "PowerKeyRelease"},
    {TD_Macros_InputEventType_ConsumerKeyPress, "ConsumerKeyPress"},
    {TD_Macros_InputEventType_ConsumerKeyRelease, "ConsumerKeyRelease"},
    {TD_Macros_InputEventType_PhysicalKeyPress, "PhysicalKeyPress"},
    {TD_Macros_InputEventType_PhysicalKeyRelease, "PhysicalKeyRelease"},
    {TD_Macros_InputEventType_ButtonsStateChange, "ButtonsStateChange"},
    {TD_Macros_InputEventType_VerticalScroll, "VerticalScroll"},
    {TD_Macros_InputEventType_HorizontalScroll, "HorizontalScroll"},
    {TD_Macros_InputEventType_PointerMovement, "PointerMovement"})

// Rows in the order in which the set bits are listed.
TANDEM_DEFINE_FLAG_NAMES(TD_Macros_ModifierKey,
    {TD_Macros_ModifierKey_LeftControl, "LeftControl"},
    {TD_Macros_ModifierKey_LeftShift, "LeftShift"},
    {TD_Macros_ModifierKey_LeftAlt, "LeftAlt"},
    {TD_Macros_ModifierKey_RightGui, "RightGui"},
    {TD_Macros_ModifierKey_RightAlt, "RightAlt"},
    {TD_Macros_ModifierKey_RightShift, "RightShift"},
    {TD_Macros_ModifierKey_RightControl, "RightControl"},
    {TD_Macros_ModifierKey_LeftGui, "LeftGui"})

// Rows in the order in which the set bits are listed.
TANDEM_DEFINE_FLAG_NAMES(TD_Macros_MouseButton,
    {TD_Macros_MouseButton_Button1, "Button1"},
    {TD_Macros_MouseButton_Button2, "Button2"},
    {TD_Macros_MouseButton_Button3, "Button3"},
    {TD_Macros_MouseButton_Button8, "Button8"},
    {TD_Macros_MouseButton_Button7, "Button7"},
    {TD_Macros_MouseButton_Button6, "Button6"},
    {TD_Macros_MouseButton_Button5, "Button5"},
    {TD_Macros_MouseButton_Button4, "Button4"})

} // namespace Tandem
