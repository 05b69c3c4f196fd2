#include "devices/adapters/TandemStateHelpers.h"

#include "devices/adapters/TandemTypeTable.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <QDebug>

NV_STATIC_LOGGING_CATEGORY(lcBatteryHelpers, "tandem_protocol.battery_helpers")
namespace {
Q_LOGGING_CATEGORY(lcHubHelpers, "tandem_protocol.hub_helpers", QtInfoMsg)
}

namespace {

using DeviceProtocol::Battery::ChargingState;
using DeviceProtocol::Hub::HubState;

constexpr TandemTypeTable chargingStates(std::array {
    std::pair { ChargingState::NotCharging, TD_Battery_ChargingState_NotCharging },
    std::pair { ChargingState::Charging, TD_Battery_ChargingState_Charging },
    std::pair { ChargingState::FullyCharged, TD_Battery_ChargingState_FullyCharged },
    std::pair { ChargingState::ChargingError, TD_Battery_ChargingState_ChargingError },
});

constexpr TandemTypeTable hubStates(std::array {
    std::pair { HubState::Operational, TD_Hub_HubState_Operational },
    std::pair { HubState::Overflow, TD_Hub_HubState_Overflow },
});

} // namespace

namespace TandemBatteryHelpers {

std::optional<ChargingState> fromTandemChargingState(TD_Battery_ChargingState state)
{
    const auto found = chargingStates.toProgram(state);
    if (!found)
        qCWarning(lcBatteryHelpers) << "Cannot match ChargingState for" << int(state);
    return found;
}

TD_Battery_ChargingState toTandemChargingState(ChargingState state)
{
    const auto found = chargingStates.toDevice(state);
    NV_ASSERT(found, QStringLiteral("Unhandled DeviceProtocol::Battery::ChargingState: %1").arg(int(state)));
    return *found;
}

} // namespace TandemBatteryHelpers

namespace TandemHubHelpers {

std::optional<HubState> fromTandemHubState(TD_Hub_HubState state)
{
    return hubStates.toProgram(state);
}

TD_Hub_HubState toTandemHubState(HubState state)
{
    const auto found = hubStates.toDevice(state);
    NV_ASSERT_CAT(lcHubHelpers(), found, QStringLiteral("Cannot map %1").arg(int(state)));
    return *found;
}

} // namespace TandemHubHelpers
