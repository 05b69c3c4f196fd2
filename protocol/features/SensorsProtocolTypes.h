#pragma once

// Values of the sensors feature (48): the sensor slots and their
// availability, one sensor's description and update configuration, and the
// parser that splits a values-changed payload into one value per sensor.
// A sensor's value is a Tandem::Numeric whose type is the sensor's valueType.

#include "protocol/features/SlotIndex.h"
#include "protocol/values/Numeric.h"
#include "protocol/values/SensorsTypes.h"
#include "protocol/wire/Payload.h"
#include "protocol/wire/Types.h"

#include <QByteArray>
#include <QDebug>
#include <QHash>
#include <QMetaType>

#include <memory>

namespace Tandem {

struct SensorsInfo
{
    quint8 count = 0;
    // ceil(count / 8) bytes as received, or empty when the device sent too few.
    QByteArray availabilityMask;
    bool operator==(const SensorsInfo &) const = default;
};

struct SensorInfo
{
    TD_Sensors_SensorType type = TD_Sensors_SensorType_Generic;
    TD_NumericType valueType = TD_NumericType_UInt8;
    qint8 parameter = 0; // carried, not interpreted
    bool operator==(const SensorInfo &) const = default;
};

struct SensorConfig
{
    TD_Sensors_UpdatesRate updatesRate = TD_Sensors_UpdatesRate_Disabled;
    quint16 throttlingInterval = 0; // carried, not interpreted
    bool operator==(const SensorConfig &) const = default;
};

// Readers: InvalidPacketSize when the payload ends before a field.
// A mask shorter than the count needs is logged and left empty.
SensorsInfo readSensorsInfo(PayloadReader &reader);
SensorInfo readSensorInfo(PayloadReader &reader);
SensorConfig readSensorConfig(PayloadReader &reader);

PayloadWriter &operator<<(PayloadWriter &writer, const SensorConfig &config);

// "SensorsInfo{9;ff01}"
QDebug operator<<(QDebug debug, const SensorsInfo &info);
// "SensorInfo{Temperature;Int16;-1}"
QDebug operator<<(QDebug debug, const SensorInfo &info);
// "SensorConfig{500;2}": the interval first, the rate as a number
QDebug operator<<(QDebug debug, const SensorConfig &config);

// Splits the payload of a SensorValueChanged notification (index byte, then
// the value's bytes, repeated) by the sensors' numeric types. One parse at a
// time per object.
class SensorsValuesParser
{
public:
    explicit SensorsValuesParser(const QHash<quint8, TD_NumericType> &types);
    ~SensorsValuesParser();
    SensorsValuesParser(SensorsValuesParser &&) noexcept;
    SensorsValuesParser &operator=(SensorsValuesParser &&) noexcept;
    SensorsValuesParser(const SensorsValuesParser &) = delete;
    SensorsValuesParser &operator=(const SensorsValuesParser &) = delete;

    void setTypes(const QHash<quint8, TD_NumericType> &types);

    // The values by index; a later value of an index replaces an earlier one.
    // An index without a type, a type without a size, or a value cut short
    // ends the parse with a warning, keeping what was read before it.
    QHash<quint8, Numeric> parse(const QByteArray &payload);

private:
    struct Impl;
    Impl *impl() { return m_impl.get(); }
    const Impl *impl() const { return m_impl.get(); }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Tandem

Q_DECLARE_METATYPE(Tandem::SensorsInfo)
Q_DECLARE_METATYPE(Tandem::SensorInfo)
Q_DECLARE_METATYPE(Tandem::SensorConfig)
