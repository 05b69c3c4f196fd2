#include "protocol/features/ArgbProtocolTypes.h"

#include "foundation/Logging.h"
#include "protocol/features/AvailabilityMask.h"
#include "protocol/values/ValueExceptions.h"

NV_STATIC_LOGGING_CATEGORY(lcArgbTypes, "tandem.argb_devices")

namespace Tandem::ArgbDevice {

namespace {

constexpr qsizetype MaxGradientStops = 255;
constexpr qsizetype MaxRunColors = 65535;

QString hex2(uint8_t value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0'));
}

QList<GradientStop> readGradient(PayloadReader &reader)
{
    const quint8 count = reader.readU8();
    QList<GradientStop> stops;
    stops.reserve(count);
    for (int i = 0; i < count; ++i) {
        GradientStop stop;
        stop.color = readColor(reader);
        stop.percent = reader.readU8();
        stops.append(stop);
    }
    return stops;
}

} // namespace

Color readColor(PayloadReader &reader)
{
    Color color;
    color.R = reader.readU8();
    color.G = reader.readU8();
    color.B = reader.readU8();
    return color;
}

Info readInfo(PayloadReader &reader)
{
    auto [count, mask] = AvailabilityMask::read(reader, lcArgbTypes());
    return Info{count, mask};
}

ChannelConfig readChannelConfig(PayloadReader &reader)
{
    ChannelConfig config;
    config.ledsCount = reader.readU16();
    config.order = reader.read<TD_ArgbDevice_ColorComponentsOrder>();
    return config;
}

ChannelEffect readChannelEffect(PayloadReader &reader)
{
    ChannelEffect effect;
    effect.type = reader.read<TD_ArgbDevice_EffectType>();
    effect.direction = reader.read<TD_ArgbDevice_EffectDirection>();
    effect.brightness = reader.readU8();
    effect.speed = reader.readU8();
    switch (reader.read<TD_ArgbDevice_ColorMode>()) {
    case TD_ArgbDevice_ColorMode_SingleColor:
        effect.colors = readColor(reader);
        break;
    case TD_ArgbDevice_ColorMode_DualColors: {
        const Color first = readColor(reader);
        const Color second = readColor(reader);
        effect.colors = std::pair(first, second);
        break;
    }
    case TD_ArgbDevice_ColorMode_Gradient:
        effect.colors = readGradient(reader);
        break;
    default:
        break; // one black colour
    }
    return effect;
}

PayloadWriter &operator<<(PayloadWriter &writer, const Color &color)
{
    return writer << color.R << color.G << color.B;
}

PayloadWriter &operator<<(PayloadWriter &writer, const EffectColors &colors)
{
    if (const auto *stops = std::get_if<QList<GradientStop>>(&colors); stops && stops->size() > MaxGradientStops)
        throw ValueTooLong(stops->size(), MaxGradientStops);
    writer << quint8(colors.index());
    std::visit(
        [&writer](const auto &value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, Color>) {
                writer << value;
            } else if constexpr (std::is_same_v<T, std::pair<Color, Color>>) {
                writer << value.first << value.second;
            } else {
                writer << quint8(value.size());
                for (const GradientStop &stop : value)
                    writer << stop.color << stop.percent;
            }
        },
        colors);
    return writer;
}

PayloadWriter &operator<<(PayloadWriter &writer, const ChannelConfig &config)
{
    return writer << config.ledsCount << config.order;
}

PayloadWriter &operator<<(PayloadWriter &writer, const ChannelEffect &effect)
{
    if (const auto *stops = std::get_if<QList<GradientStop>>(&effect.colors); stops && stops->size() > MaxGradientStops)
        throw ValueTooLong(stops->size(), MaxGradientStops);
    return writer << effect.type << effect.direction << effect.brightness << effect.speed << effect.colors;
}

PayloadWriter &operator<<(PayloadWriter &writer, const ColorUpdateCommand &command)
{
    if (const auto *run = std::get_if<ColorsCommand>(&command); run && run->colors.size() > MaxRunColors)
        throw ValueTooLong(run->colors.size(), MaxRunColors);
    writer << colorUpdateType(command);
    std::visit(
        [&writer](const auto &value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, ColorCommand>) {
                writer << value.ledId << value.color;
            } else if constexpr (std::is_same_v<T, ColorsCommand>) {
                writer << value.firstLedId << quint16(value.colors.size());
                for (const Color &color : value.colors)
                    writer << color;
            } else if constexpr (std::is_same_v<T, RangeColorCommand>) {
                writer << value.firstLedId << value.lastLedId << value.color;
            }
        },
        command);
    return writer;
}

TD_ArgbDevice_ColorUpdateType colorUpdateType(const ColorUpdateCommand &command)
{
    return std::visit(
        [](const auto &value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, CommitCommand>)
                return TD_ArgbDevice_CommandType_Commit;
            else if constexpr (std::is_same_v<T, ColorsCommand>)
                return TD_ArgbDevice_CommandType_SetColors;
            else if constexpr (std::is_same_v<T, RangeColorCommand>)
                return TD_ArgbDevice_CommandType_SetRangeColor;
            else
                return TD_ArgbDevice_CommandType_SetColor;
        },
        command);
}

int encodedSize(const ColorUpdateCommand &command)
{
    return std::visit(
        [](const auto &value) -> int {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, CommitCommand>)
                return 1;
            else if constexpr (std::is_same_v<T, ColorsCommand>)
                return 5 + 3 * int(value.colors.size());
            else if constexpr (std::is_same_v<T, RangeColorCommand>)
                return 8;
            else
                return 6;
        },
        command);
}

QDebug operator<<(QDebug debug, const Color &color)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "Color{" << colorToString(color) << "}";
    return debug;
}

QDebug operator<<(QDebug debug, const GradientStop &stop)
{
    QDebugStateSaver saver(debug);
    debug << QStringLiteral("{R:%1;G:%2;B:%3;%4%}")
                 .arg(hex2(stop.color.R), hex2(stop.color.G), hex2(stop.color.B),
                      QStringLiteral("%1").arg(stop.percent, 3, 10, QLatin1Char(' ')))
                 .toUpper();
    return debug;
}

QDebug operator<<(QDebug debug, const EffectColors &colors)
{
    std::visit([&debug](const auto &value) { debug << value; }, colors);
    return debug;
}

QDebug operator<<(QDebug debug, const Info &info)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "ArgbDeviceInfo{" << int(info.count) << ";"
                              << QString::fromLatin1(info.availabilityMask.toHex()) << "}";
    return debug;
}

QDebug operator<<(QDebug debug, const ChannelConfig &config)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "ChannelConfig{" << config.ledsCount << ";" << toString(config.order) << "}";
    return debug;
}

QDebug operator<<(QDebug debug, const ChannelEffect &effect)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "ChannelEffect{" << toString(effect.type) << ";" << toString(effect.direction) << ";"
                              << int(effect.brightness) << ";" << int(effect.speed) << ";" << effect.colors << "}";
    return debug;
}

QDebug operator<<(QDebug debug, const ColorUpdateCommand &command)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << commandToString(command);
    return debug;
}

} // namespace Tandem::ArgbDevice
