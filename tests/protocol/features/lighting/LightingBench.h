#pragma once

// What the lighting, ARGB, controls and sensors feature tests share, on top
// of the common feature stacks (emulated and scripted stacks, recorders,
// request log, log capture): an emulated keyboard that also has ARGB
// channels, controls and sensors, and the device's own log.

#include "protocol/common/FeatureStacks.h"

namespace LightingBench {

using namespace TandemTest;

// Slider of UInt16 values 0 and 100, a control that is not available, and a
// Float32 generic control.
inline const EmulatedControlDescription benchControls[] = {
    {3, TD_NumericType_UInt16, {0, 0}, TD_NumericType_UInt16, {100, 0}, 1},
    {0, TD_NumericType_UInt8, {}, TD_NumericType_UInt8, {}, 0},
    {0, TD_NumericType_Float32, {}, TD_NumericType_Float32, {0, 0, 0x80, 0x3F}, 1},
};

// A temperature in Int16 (initially 21), an RPM sensor that is not
// available, and a voltage in Float32.
inline const EmulatedSensorDescription benchSensors[] = {
    {2, 0xFF, TD_NumericType_Int16, {21, 0}, 1},
    {1, 0, TD_NumericType_UInt16, {}, 0},
    {7, 0, TD_NumericType_Float32, {}, 1},
};

// The preset keyboard with three ARGB channels (0 and 2 available), the
// controls and the sensors above.
inline const EmulatedDeviceDescription &richKeyboard()
{
    static const EmulatedDeviceDescription description = [] {
        EmulatedDeviceDescription d = Tandem::EmulatedDevices::keyboard();
        d.argbChannelCount = 3;
        d.argbChannelMask = 0b101;
        d.controlCount = 3;
        d.controls = benchControls;
        d.sensorCount = 3;
        d.sensors = benchSensors;
        return d;
    }();
    return description;
}

// The emulated device's log lines (without their level prefix) and the
// warnings of the feature categories.
inline QStringList deviceLines(const LogCapture &capture)
{
    QStringList lines;
    const QString prefix = QStringLiteral("tandem.emulation_transport: ");
    for (const QString &line : capture.lines()) {
        if (line.startsWith(prefix))
            lines.append(line.mid(prefix.size()));
    }
    return lines;
}

} // namespace LightingBench
