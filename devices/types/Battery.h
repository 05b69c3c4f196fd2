#pragma once

#include <QMetaType>
#include <QObject>

#include <cstdint>

namespace DeviceProtocol {
namespace Battery {
Q_NAMESPACE

enum class ChargingState : int32_t {
    NotCharging = 0,
    Charging = 1,
    FullyCharged = 2,
    ChargingError = 3,
};
Q_ENUM_NS(ChargingState)

} // namespace Battery
} // namespace DeviceProtocol
