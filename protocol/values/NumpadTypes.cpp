#include "protocol/values/NumpadTypes.h"

#include "foundation/Logging.h"

namespace Tandem {

NV_LOGGING_CATEGORY(lcNumpadTypes, "tandem.numpad_types")

TANDEM_DEFINE_ENUM_NAMES(TD_Numpad_State,
    {TD_Numpad_State_Disconnected, "Disconnected"},
    {TD_Numpad_State_Connected, "Connected"})

TANDEM_DEFINE_ENUM_NAMES(TD_Numpad_Position,
    {TD_Numpad_Position_None, "None"},
    {TD_Numpad_Position_Left, "Left"},
    {TD_Numpad_Position_Right, "Right"})

TANDEM_DEFINE_ENUM_NAMES(TD_Numpad_ImageFormat,
    {TD_Numpad_ImageFormat_None, "None"},
    {TD_Numpad_ImageFormat_Rgb565, "Rgb565"},
    {TD_Numpad_ImageFormat_Png, "Png"},
    {TD_Numpad_ImageFormat_Jpeg, "Jpeg"},
    {TD_Numpad_ImageFormat_Webp, "Webp"})

} // namespace Tandem
