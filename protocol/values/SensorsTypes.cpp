#include "protocol/values/SensorsTypes.h"

#include "foundation/Logging.h"

namespace Tandem {

NV_LOGGING_CATEGORY(lcSensorsTypes, "tandem.sensors_types")

TANDEM_DEFINE_ENUM_NAMES(TD_Sensors_SensorType,
    {TD_Sensors_SensorType_Generic, "Generic"},
    {TD_Sensors_SensorType_RPM, "RPM"},
    {TD_Sensors_SensorType_Temperature, "Temperature"},
    {TD_Sensors_SensorType_Condition, "Condition"},
    {TD_Sensors_SensorType_Power, "Power"},
    {TD_Sensors_SensorType_Flow, "Flow"},
    {TD_Sensors_SensorType_DutyCycle, "DutyCycle"},
    {TD_Sensors_SensorType_Voltage, "Voltage"},
    {TD_Sensors_SensorType_Current, "Current"},
    {TD_Sensors_SensorType_Resistance, "Resistance"},
    {TD_Sensors_SensorType_Energy, "Energy"},
    {TD_Sensors_SensorType_Timestamp, "Timestamp"},
    {TD_Sensors_SensorType_Duration, "Duration"})

TANDEM_DEFINE_ENUM_NAMES(TD_Sensors_UpdatesRate,
    {TD_Sensors_UpdatesRate_Disabled, "Disabled"},
    {TD_Sensors_UpdatesRate_Realtime, "Realtime"},
    {TD_Sensors_UpdatesRate_Throttled, "Throttled"})

} // namespace Tandem
