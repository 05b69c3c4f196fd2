#pragma once

#include <QMetaType>
#include <QObject>

#include <cstdint>

namespace DeviceProtocol {
namespace Mouse {
Q_NAMESPACE

// Sensor options; reflected as single values, not as a flag set.
enum class OptionsFlag : int32_t {
    AngleSnapping = 1,
    RippleControl = 2,
    MotionSync = 4,
    PowerSavingMode = 8,
};
Q_ENUM_NS(OptionsFlag)

enum class LiftOffDistance : int32_t {
    LiftOffDistanceLow = 0,
    LiftOffDistanceMedium = 1,
    LiftOffDistanceHigh = 2,
};
Q_ENUM_NS(LiftOffDistance)

enum class DpiFlag : int32_t {
    DpiEnabled = 1,  // the level is offered
    DpiSelected = 2, // the level is the active one
};
Q_ENUM_NS(DpiFlag)

} // namespace Mouse
} // namespace DeviceProtocol
