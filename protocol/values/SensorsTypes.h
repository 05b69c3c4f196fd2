#pragma once

// Enumerations of the Tandem sensors feature.

#include "protocol/values/EnumNames.h"

#include <cstdint>

// Kind of quantity a sensor measures.
enum TD_Sensors_SensorType : uint8_t {
    TD_Sensors_SensorType_Generic = 0,
    TD_Sensors_SensorType_RPM = 1,
    TD_Sensors_SensorType_Temperature = 2,
    TD_Sensors_SensorType_Condition = 3,
    TD_Sensors_SensorType_Power = 4,
    TD_Sensors_SensorType_Flow = 5,
    TD_Sensors_SensorType_DutyCycle = 6,
    TD_Sensors_SensorType_Voltage = 7,
    TD_Sensors_SensorType_Current = 8,
    TD_Sensors_SensorType_Resistance = 9,
    TD_Sensors_SensorType_Energy = 10,
    TD_Sensors_SensorType_Timestamp = 11,
    TD_Sensors_SensorType_Duration = 12,
};

// How a sensor reports new values.
enum TD_Sensors_UpdatesRate : uint8_t {
    TD_Sensors_UpdatesRate_Disabled = 0,
    TD_Sensors_UpdatesRate_Realtime = 1,
    TD_Sensors_UpdatesRate_Throttled = 2,
};

namespace Tandem {

TANDEM_DECLARE_ENUM_NAMES(TD_Sensors_SensorType)
TANDEM_DECLARE_ENUM_NAMES(TD_Sensors_UpdatesRate)

TANDEM_DECLARE_ENUM_STREAM(TD_Sensors_SensorType)
TANDEM_DECLARE_ENUM_STREAM(TD_Sensors_UpdatesRate)

} // namespace Tandem
