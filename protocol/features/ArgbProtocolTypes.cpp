#include "protocol/features/ArgbProtocolTypes.h"

#include "foundation/Logging.h"
#include "protocol/features/AvailabilityMask.h"
#include "protocol/features/EffectColorWire.h"
#include "protocol/values/ValueExceptions.h"

NV_STATIC_LOGGING_CATEGORY(lcArgbTypes, "tandem.argb_devices")

namespace Tandem::ArgbDevice {

namespace {

constexpr qsizetype MaxRunColors = 65535;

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
    // The tag is the TD_ArgbDevice_ColorMode.
    effect.colors = EffectColorWire::read<EffectColors>(reader, readColor);
    return effect;
}

PayloadWriter &operator<<(PayloadWriter &writer, const Color &color)
{
    return writer << color.R << color.G << color.B;
}

PayloadWriter &operator<<(PayloadWriter &writer, const EffectColors &colors)
{
    EffectColorWire::write(writer, colors);
    return writer;
}

PayloadWriter &operator<<(PayloadWriter &writer, const ChannelConfig &config)
{
    return writer << config.ledsCount << config.order;
}

PayloadWriter &operator<<(PayloadWriter &writer, const ChannelEffect &effect)
{
    EffectColorWire::requireFitting(effect.colors);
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
    debug << EffectColorWire::stopText(stop.color.R, stop.color.G, stop.color.B, stop.percent);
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
