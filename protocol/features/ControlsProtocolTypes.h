#pragma once

// Values of the controls feature (49): the control slots and their
// availability, one control's description, its curve and PID coefficients,
// with their readers, writers and log texts. A control's value is a
// Tandem::Numeric whose type is the control's valueType.

#include "protocol/features/SlotIndex.h"
#include "protocol/values/ControlsTypes.h"
#include "protocol/values/Numeric.h"
#include "protocol/wire/Payload.h"
#include "protocol/wire/Types.h"

#include <QByteArray>
#include <QDebug>
#include <QList>
#include <QMetaType>

namespace Tandem {

struct ControlsInfo
{
    quint8 count = 0;
    // ceil(count / 8) bytes as received, or empty when the device sent too few.
    QByteArray availabilityMask;

    // Whether slot `index` holds a control. Asserts count > 0 and index <
    // count; false where the mask has no byte for the index.
    bool isControlAvailable(Index index) const;

    bool operator==(const ControlsInfo &) const = default;
};

struct ControlInfo
{
    TD_Controls_ControlType type = TD_Controls_ControlType_Generic;
    TD_NumericType valueType = TD_NumericType_UInt8;
    Numeric firstValue; // two values of valueType the device reports with the control
    Numeric secondValue;

    bool operator==(const ControlInfo &) const = default;
};

struct ControlCurve
{
    struct Point
    {
        float x = 0;
        float y = 0;
        bool operator==(const Point &) const = default;
    };

    TD_Controls_InterpolationType interpolation = TD_Controls_InterpolationType_Linear;
    quint8 parameter1 = 0; // carried, not interpreted
    quint8 parameter2 = 0;
    QList<Point> points; // in the device's order

    bool operator==(const ControlCurve &) const = default;
};

struct ControlPID
{
    float kp = 0;
    float ki = 0;
    float kd = 0;

    // Fuzzy per coefficient: within 0.00001 when either is 0, else relative
    // to 1 part in 100000 of the smaller magnitude.
    bool operator==(const ControlPID &other) const;
};

// Readers: InvalidPacketSize when the payload ends before a field.
// A mask shorter than the count needs is logged and left empty.
ControlsInfo readControlsInfo(PayloadReader &reader);
// A value type without a size (11 and up) fails with ParsingFailed.
ControlInfo readControlInfo(PayloadReader &reader);
// Point count first, then the interpolation.
ControlCurve readControlCurve(PayloadReader &reader);
ControlPID readControlPID(PayloadReader &reader);

// The SetControlCurve order: interpolation first, then the point count. More
// than 255 points throw ValueTooLong before anything is appended.
PayloadWriter &operator<<(PayloadWriter &writer, const ControlCurve &curve);
PayloadWriter &operator<<(PayloadWriter &writer, const ControlPID &pid);

// "ControlsInfo{3;05}"
QDebug operator<<(QDebug debug, const ControlsInfo &info);
// "ControlInfo{Slider;UInt16;<raw bytes>;<raw bytes>}"
QDebug operator<<(QDebug debug, const ControlInfo &info);
// "ControlCurve{Linear;Points[{20,30}{60,100}]}"
QDebug operator<<(QDebug debug, const ControlCurve &curve);
QDebug operator<<(QDebug debug, const QList<ControlCurve::Point> &points);
// "ControlPID{1.5;0.25;0}"
QDebug operator<<(QDebug debug, const ControlPID &pid);

} // namespace Tandem

Q_DECLARE_METATYPE(Tandem::ControlsInfo)
Q_DECLARE_METATYPE(Tandem::ControlInfo)
Q_DECLARE_METATYPE(Tandem::ControlCurve)
Q_DECLARE_METATYPE(Tandem::ControlPID)
