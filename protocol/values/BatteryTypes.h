#pragma once

// Enumeration of the Tandem battery feature.

#include "protocol/values/EnumNames.h"

#include <cstdint>

// The device layer maps these values one to one onto its own charging states.
enum TD_Battery_ChargingState : uint8_t {
    TD_Battery_ChargingState_NotCharging = 0,
    TD_Battery_ChargingState_Charging = 1,
    TD_Battery_ChargingState_FullyCharged = 2,
    TD_Battery_ChargingState_ChargingError = 3,
};

namespace Tandem {

TANDEM_DECLARE_ENUM_NAMES(TD_Battery_ChargingState)

TANDEM_DECLARE_ENUM_STREAM_IN(TD_Battery_ChargingState)

} // namespace Tandem
