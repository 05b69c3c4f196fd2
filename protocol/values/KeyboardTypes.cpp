#include "protocol/values/KeyboardTypes.h"

#include "foundation/Logging.h"

namespace Tandem {

NV_LOGGING_CATEGORY(lcKeyboardTypes, "tandem.keyboard_types")

TANDEM_DEFINE_ENUM_NAMES(TD_Keyboard_PhysicalLayout,
    {TD_Keyboard_PhysicalLayout_ANSI, "ANSI"},
    {TD_Keyboard_PhysicalLayout_ISO, "ISO"},
    {TD_Keyboard_PhysicalLayout_JIS, "JIS"})

TANDEM_DEFINE_ENUM_NAMES(TD_Keyboard_VisualLayout,
    {TD_Keyboard_VisualLayout_US, "US"},
    {TD_Keyboard_VisualLayout_DE, "DE"},
    {TD_Keyboard_VisualLayout_UK, "UK"},
    {TD_Keyboard_VisualLayout_FR, "FR"},
    {TD_Keyboard_VisualLayout_NO, "NO"})

// Rows in the order in which the set bits are listed.
TANDEM_DEFINE_FLAG_NAMES(TD_Keyboard_ConfigFlag,
    {TD_Keyboard_ConfigFlag_ShiftTab, "ShiftTab"},
    {TD_Keyboard_ConfigFlag_AltF4, "AltF4"},
    {TD_Keyboard_ConfigFlag_WinKey, "WinKey"},
    {TD_Keyboard_ConfigFlag_CapslockKey, "CapslockKey"},
    {TD_Keyboard_ConfigFlag_AltTab, "AltTab"})

TANDEM_DEFINE_FLAG_NAMES(TD_Keyboard_StateFlag,
    {TD_Keyboard_StateFlag_GameModeEnabled, "GameModeEnabled"})

} // namespace Tandem
