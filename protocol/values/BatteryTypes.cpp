#include "protocol/values/BatteryTypes.h"

#include "foundation/Logging.h"

namespace Tandem {

NV_LOGGING_CATEGORY(lcBatteryTypes, "tandem.battery_types")

TANDEM_DEFINE_ENUM_NAMES(TD_Battery_ChargingState,
    {TD_Battery_ChargingState_NotCharging, "NotCharging"},
    {TD_Battery_ChargingState_Charging, "Charging"},
    {TD_Battery_ChargingState_FullyCharged, "FullyCharged"},
    {TD_Battery_ChargingState_ChargingError, "ChargingError"})

} // namespace Tandem
