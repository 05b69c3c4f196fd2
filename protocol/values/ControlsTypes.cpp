#include "protocol/values/ControlsTypes.h"

#include "foundation/Logging.h"

namespace Tandem {

NV_LOGGING_CATEGORY(lcControlsTypes, "tandem.controls_types")

TANDEM_DEFINE_ENUM_NAMES(TD_Controls_ControlType,
    {TD_Controls_ControlType_Generic, "Generic"},
    {TD_Controls_ControlType_Switch, "Switch"},
    {TD_Controls_ControlType_Selector, "Selector"},
    {TD_Controls_ControlType_Slider, "Slider"},
    {TD_Controls_ControlType_ExternalSensor, "ExternalSensor"})

TANDEM_DEFINE_ENUM_NAMES(TD_Controls_InterpolationType,
    {TD_Controls_InterpolationType_Linear, "Linear"},
    {TD_Controls_InterpolationType_Quadratic, "Quadratic"},
    {TD_Controls_InterpolationType_Cubic, "Cubic"},
    {TD_Controls_InterpolationType_CatmullRom, "CatmullRom"})

TANDEM_DEFINE_ENUM_NAMES(TD_Controls_ControlMode,
    {TD_Controls_ControlMode_Direct, "Direct"},
    {TD_Controls_ControlMode_CurveBased, "CurveBased"},
    {TD_Controls_ControlMode_PID, "PID"})

} // namespace Tandem
