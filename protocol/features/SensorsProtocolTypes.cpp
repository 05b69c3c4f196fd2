#include "protocol/features/SensorsProtocolTypes.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "protocol/features/AvailabilityMask.h"

#include <optional>
#include <utility>

NV_STATIC_LOGGING_CATEGORY(lcSensorsTypes, "tandem.sensors")

namespace Tandem {

SensorsInfo readSensorsInfo(PayloadReader &reader)
{
    auto [count, mask] = AvailabilityMask::read(reader, lcSensorsTypes());
    return SensorsInfo{count, mask};
}

SensorInfo readSensorInfo(PayloadReader &reader)
{
    SensorInfo info;
    info.type = reader.read<TD_Sensors_SensorType>();
    info.valueType = reader.read<TD_NumericType>();
    info.parameter = reader.readI8();
    return info;
}

SensorConfig readSensorConfig(PayloadReader &reader)
{
    SensorConfig config;
    config.updatesRate = reader.read<TD_Sensors_UpdatesRate>();
    config.throttlingInterval = reader.readU16();
    return config;
}

PayloadWriter &operator<<(PayloadWriter &writer, const SensorConfig &config)
{
    return writer << config.updatesRate << config.throttlingInterval;
}

QDebug operator<<(QDebug debug, const SensorsInfo &info)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "SensorsInfo{" << int(info.count) << ";"
                              << QString::fromLatin1(info.availabilityMask.toHex()) << "}";
    return debug;
}

QDebug operator<<(QDebug debug, const SensorInfo &info)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "SensorInfo{" << toString(info.type) << ";" << toString(info.valueType) << ";"
                              << int(info.parameter) << "}";
    return debug;
}

QDebug operator<<(QDebug debug, const SensorConfig &config)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "SensorConfig{" << config.throttlingInterval << ";" << int(config.updatesRate)
                              << "}";
    return debug;
}

struct SensorsValuesParser::Impl
{
    std::unique_ptr<PayloadReader> parser; // only while a parse runs
    QHash<quint8, TD_NumericType> types;

    // The next (index, value), or nothing at the end or where the payload
    // cannot be read on.
    std::optional<std::pair<quint8, Numeric>> next()
    {
        if (parser->bytesAvailable() == 0)
            return std::nullopt;
        const quint8 index = parser->readU8();
        const auto type = types.constFind(index);
        if (type == types.cend()) {
            qCWarning(lcSensorsTypes) << "Unknown sensor index:" << int(index);
            return std::nullopt;
        }
        const int size = numericTypeSize(*type);
        if (size == 0) {
            qCWarning(lcSensorsTypes) << "Unknown numeric type" << int(*type) << "for sensor index:" << int(index);
            return std::nullopt;
        }
        if (parser->bytesAvailable() < std::size_t(size)) {
            qCWarning(lcSensorsTypes) << "Invalid payload size. Cannot parse value for index:" << int(index);
            return std::nullopt;
        }
        return std::pair(index, Numeric(parser->readRaw(size)));
    }
};

SensorsValuesParser::SensorsValuesParser(const QHash<quint8, TD_NumericType> &types)
    : m_impl(std::make_unique<Impl>())
{
    impl()->types = types;
}

SensorsValuesParser::~SensorsValuesParser() = default;
SensorsValuesParser::SensorsValuesParser(SensorsValuesParser &&) noexcept = default;
SensorsValuesParser &SensorsValuesParser::operator=(SensorsValuesParser &&) noexcept = default;

void SensorsValuesParser::setTypes(const QHash<quint8, TD_NumericType> &types)
{
    auto replacement = std::make_unique<Impl>();
    replacement->types = types;
    m_impl = std::move(replacement);
}

QHash<quint8, Numeric> SensorsValuesParser::parse(const QByteArray &payload)
{
    NV_ASSERT(!impl()->parser, "A parse is already running");
    impl()->parser = std::make_unique<PayloadReader>(payload);
    QHash<quint8, Numeric> values;
    while (const auto value = impl()->next())
        values.insert(value->first, value->second);
    impl()->parser.reset();
    return values;
}

} // namespace Tandem
