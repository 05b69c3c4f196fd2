#pragma once

// Enumerations of the Tandem controls feature.

#include "protocol/values/EnumNames.h"

#include <QMetaType>

#include <cstdint>

// Kind of a control.
enum TD_Controls_ControlType : uint8_t {
    TD_Controls_ControlType_Generic = 0,
    TD_Controls_ControlType_Switch = 1,
    TD_Controls_ControlType_Selector = 2,
    TD_Controls_ControlType_Slider = 3,
    TD_Controls_ControlType_ExternalSensor = 4,
};

// How a control curve is interpolated between its points.
enum TD_Controls_InterpolationType : uint8_t {
    TD_Controls_InterpolationType_Linear = 0,
    TD_Controls_InterpolationType_Quadratic = 1,
    TD_Controls_InterpolationType_Cubic = 2,
    TD_Controls_InterpolationType_CatmullRom = 3,
};

// How a control is driven.
enum TD_Controls_ControlMode : uint8_t {
    TD_Controls_ControlMode_Direct = 0,
    TD_Controls_ControlMode_CurveBased = 1,
    TD_Controls_ControlMode_PID = 2,
};

namespace Tandem {

TANDEM_DECLARE_ENUM_NAMES(TD_Controls_ControlType)
TANDEM_DECLARE_ENUM_NAMES(TD_Controls_InterpolationType)
TANDEM_DECLARE_ENUM_NAMES(TD_Controls_ControlMode)

TANDEM_DECLARE_ENUM_STREAM(TD_Controls_ControlType)
TANDEM_DECLARE_ENUM_STREAM(TD_Controls_InterpolationType)
TANDEM_DECLARE_ENUM_STREAM(TD_Controls_ControlMode)

} // namespace Tandem

Q_DECLARE_METATYPE(TD_Controls_ControlMode)
