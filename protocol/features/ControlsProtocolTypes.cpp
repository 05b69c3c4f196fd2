#include "protocol/features/ControlsProtocolTypes.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "protocol/features/AvailabilityMask.h"
#include "protocol/values/ValueExceptions.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

NV_STATIC_LOGGING_CATEGORY(lcControlsTypes, "tandem.controls")

namespace Tandem {

namespace {

constexpr qsizetype MaxCurvePoints = 255;

bool fuzzyEqual(float a, float b)
{
    if (a == 0.f || b == 0.f)
        return std::fabs(a - b) <= 0.00001f;
    return std::fabs(a - b) * 100000.f <= std::min(std::fabs(a), std::fabs(b));
}

Numeric readValue(PayloadReader &reader, int size)
{
    return Numeric(reader.readRaw(size));
}

} // namespace

bool ControlsInfo::isControlAvailable(Index index) const
{
    NV_ASSERT(count > 0 && index < count,
              QStringLiteral("Invalid index: %1 Count: %2").arg(int(index)).arg(int(count)));
    return AvailabilityMask::isSet(availabilityMask, index);
}

bool ControlPID::operator==(const ControlPID &other) const
{
    return fuzzyEqual(kp, other.kp) && fuzzyEqual(ki, other.ki) && fuzzyEqual(kd, other.kd);
}

ControlsInfo readControlsInfo(PayloadReader &reader)
{
    auto [count, mask] = AvailabilityMask::read(reader, lcControlsTypes());
    return ControlsInfo{count, mask};
}

ControlInfo readControlInfo(PayloadReader &reader)
{
    ControlInfo info;
    info.type = reader.read<TD_Controls_ControlType>();
    info.valueType = reader.read<TD_NumericType>();
    const int size = numericTypeSize(info.valueType);
    if (size == 0)
        throw ParsingFailed(QStringLiteral("Unknown numeric type %1").arg(int(info.valueType)));
    info.firstValue = readValue(reader, size);
    info.secondValue = readValue(reader, size);
    return info;
}

ControlCurve readControlCurve(PayloadReader &reader)
{
    ControlCurve curve;
    const quint8 count = reader.readU8();
    curve.interpolation = reader.read<TD_Controls_InterpolationType>();
    curve.points.reserve(count);
    for (int i = 0; i < count; ++i) {
        ControlCurve::Point point;
        point.x = reader.readFloat();
        point.y = reader.readFloat();
        curve.points.append(point);
    }
    curve.parameter1 = reader.readU8();
    curve.parameter2 = reader.readU8();
    return curve;
}

ControlPID readControlPID(PayloadReader &reader)
{
    ControlPID pid;
    pid.kp = reader.readFloat();
    pid.ki = reader.readFloat();
    pid.kd = reader.readFloat();
    return pid;
}

PayloadWriter &operator<<(PayloadWriter &writer, const ControlCurve &curve)
{
    if (curve.points.size() > MaxCurvePoints)
        throw ValueTooLong(curve.points.size(), MaxCurvePoints);
    writer << curve.interpolation << quint8(curve.points.size());
    for (const ControlCurve::Point &point : curve.points) {
        writer.writeFloat(point.x);
        writer.writeFloat(point.y);
    }
    return writer << curve.parameter1 << curve.parameter2;
}

PayloadWriter &operator<<(PayloadWriter &writer, const ControlPID &pid)
{
    writer.writeFloat(pid.kp);
    writer.writeFloat(pid.ki);
    writer.writeFloat(pid.kd);
    return writer;
}

QDebug operator<<(QDebug debug, const ControlsInfo &info)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "ControlsInfo{" << int(info.count) << ";"
                              << QString::fromLatin1(info.availabilityMask.toHex()) << "}";
    return debug;
}

QDebug operator<<(QDebug debug, const ControlInfo &info)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "ControlInfo{" << toString(info.type) << ";" << toString(info.valueType) << ";"
                              << info.firstValue.bytes() << ";" << info.secondValue.bytes() << "}";
    return debug;
}

QDebug operator<<(QDebug debug, const ControlCurve &curve)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "ControlCurve{" << toString(curve.interpolation) << ";" << curve.points << "}";
    return debug;
}

QDebug operator<<(QDebug debug, const QList<ControlCurve::Point> &points)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "Points[";
    for (const ControlCurve::Point &point : points)
        debug << "{" << point.x << "," << point.y << "}";
    debug << "]";
    return debug;
}

QDebug operator<<(QDebug debug, const ControlPID &pid)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "ControlPID{" << pid.kp << ";" << pid.ki << ";" << pid.kd << "}";
    return debug;
}

} // namespace Tandem
