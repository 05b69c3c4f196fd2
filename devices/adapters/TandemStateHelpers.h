#pragma once

#include "devices/types/Battery.h"
#include "devices/types/Hub.h"
#include "protocol/values/BatteryTypes.h"
#include "protocol/values/HubTypes.h"

#include <optional>

namespace TandemBatteryHelpers {

// Empty, with a warning, for a byte the program has no state for.
std::optional<DeviceProtocol::Battery::ChargingState> fromTandemChargingState(TD_Battery_ChargingState state);
TD_Battery_ChargingState toTandemChargingState(DeviceProtocol::Battery::ChargingState state);

} // namespace TandemBatteryHelpers

namespace TandemHubHelpers {

// Empty for a byte the program has no state for; logs nothing.
std::optional<DeviceProtocol::Hub::HubState> fromTandemHubState(TD_Hub_HubState state);
TD_Hub_HubState toTandemHubState(DeviceProtocol::Hub::HubState state);

} // namespace TandemHubHelpers
