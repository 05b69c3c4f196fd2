#include "protocol/features/LightingProtocolTypes.h"

#include "foundation/Logging.h"
#include "protocol/features/EffectColorWire.h"
#include "protocol/values/ValueExceptions.h"

#include <QStringList>

NV_STATIC_LOGGING_CATEGORY(lcLightingTypes, "tandem.lightings")

namespace Tandem {

TANDEM_DEFINE_ENUM_NAMES(TD_Lightings_Mode,
    {TD_Lightings_Mode_Disabled, "Disabled"},
    {TD_Lightings_Mode_Global, "Global"},
    {TD_Lightings_Mode_Custom, "Custom"},
    {TD_Lightings_Mode_Realtime, "Realtime"})

TANDEM_DEFINE_ENUM_NAMES(TD_Lightings_Effect,
    {TD_Lightings_Effect_Static, "Static"},
    {TD_Lightings_Effect_ColorWave, "ColorWave"},
    {TD_Lightings_Effect_Tornado, "Tornado"},
    {TD_Lightings_Effect_Breathing, "Breathing"},
    {TD_Lightings_Effect_Reactive, "Reactive"},
    {TD_Lightings_Effect_Matrix, "Matrix"},
    {TD_Lightings_Effect_Off, "Off"},
    {TD_Lightings_Effect_Ripple, "Ripple"})

TANDEM_DEFINE_ENUM_NAMES(TD_Lightings_Direction,
    {TD_Lightings_Direction_Up, "Up"},
    {TD_Lightings_Direction_Down, "Down"},
    {TD_Lightings_Direction_Left, "Left"},
    {TD_Lightings_Direction_Right, "Right"},
    {TD_Lightings_Direction_Clockwise, "Clockwise"},
    {TD_Lightings_Direction_Counterclockwise, "Counterclockwise"})

namespace {

constexpr qsizetype MaxByteCount = 255;

void requireByteCount(qsizetype count)
{
    if (count > MaxByteCount)
        throw ValueTooLong(count, MaxByteCount);
}

struct CommandText
{
    QString operator()(const CommitCommand &) const { return QStringLiteral("Commit{}"); }
    QString operator()(const RangeIndividualColorsCommand &command) const
    {
        QStringList colors;
        colors.reserve(command.colors.size());
        for (const LightingColor &color : command.colors)
            colors.append(toString(color));
        return QStringLiteral("RangeIndividualColors{firstLedId:%1; ledsCount:%2; colors:%3}")
            .arg(QString::number(command.firstLedId), QString::number(command.colors.size()),
                 colors.join(QLatin1Char(',')));
    }
    QString operator()(const RangeSingleColorCommand &command) const
    {
        return QStringLiteral("RangeSingleColor{firstLedId:%1; ledsCount:%2; color:%3}")
            .arg(QString::number(command.firstLedId), QString::number(command.ledsCount), toString(command.color));
    }
    QString operator()(const SingleLedCommand &command) const
    {
        return QStringLiteral("SingleLed{ledId:%1; color:%2}").arg(QString::number(command.ledId), toString(command.color));
    }
};

} // namespace

LightingColor readLightingColor(PayloadReader &reader)
{
    LightingColor color;
    color.r = reader.readU8();
    color.g = reader.readU8();
    color.b = reader.readU8();
    return color;
}

LightingLayerConfig readLightingLayerConfig(PayloadReader &reader)
{
    LightingLayerConfig config;
    config.effect = reader.read<TD_Lightings_Effect>();
    config.direction = reader.read<TD_Lightings_Direction>();
    config.brightness = reader.readU8();
    config.speed = reader.readU8();
    config.colors = EffectColorWire::read<LightingLayerColors>(reader, readLightingColor);
    return config;
}

QList<TD_Lightings_LayerId> readLightingLayersLayout(PayloadReader &reader)
{
    const quint8 count = reader.readU8();
    QList<TD_Lightings_LayerId> layout;
    layout.reserve(count);
    for (int i = 0; i < count; ++i)
        layout.append(reader.readU8());
    return layout;
}

QByteArray readLightingLayerMask(PayloadReader &reader)
{
    return reader.readBytesU8();
}

QString readLightingLayerName(PayloadReader &reader)
{
    return QString::fromUtf8(reader.readBytesU8());
}

PayloadWriter &operator<<(PayloadWriter &writer, const LightingColor &color)
{
    return writer << color.r << color.g << color.b;
}

PayloadWriter &operator<<(PayloadWriter &writer, const LightingLayerColors &colors)
{
    EffectColorWire::write(writer, colors);
    return writer;
}

PayloadWriter &operator<<(PayloadWriter &writer, const LightingLayerConfig &config)
{
    EffectColorWire::requireFitting(config.colors);
    return writer << config.effect << config.direction << config.brightness << config.speed << config.colors;
}

PayloadWriter &operator<<(PayloadWriter &writer, const LightingRealtimeCommand &command)
{
    if (const auto *range = std::get_if<RangeIndividualColorsCommand>(&command))
        requireByteCount(range->colors.size());
    writer << quint8(command.index());
    std::visit(
        [&writer](const auto &value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, RangeIndividualColorsCommand>) {
                writer << value.firstLedId << quint8(value.colors.size());
                for (const LightingColor &color : value.colors)
                    writer << color;
            } else if constexpr (std::is_same_v<T, RangeSingleColorCommand>) {
                writer << value.firstLedId << value.ledsCount << value.color;
            } else if constexpr (std::is_same_v<T, SingleLedCommand>) {
                writer << value.ledId << value.color;
            }
        },
        command);
    return writer;
}

void writeLightingLayersLayout(PayloadWriter &writer, const QList<TD_Lightings_LayerId> &layout)
{
    requireByteCount(layout.size());
    writer << quint8(layout.size());
    for (TD_Lightings_LayerId id : layout)
        writer << id;
}

void writeLightingLayerMask(PayloadWriter &writer, const QByteArray &mask)
{
    requireByteCount(mask.size());
    writer << quint8(mask.size());
    writer.writeRaw(mask);
}

void writeLightingLayerName(PayloadWriter &writer, const QString &name)
{
    writeLightingLayerMask(writer, name.toUtf8());
}

int encodedSize(const LightingRealtimeCommand &command)
{
    return std::visit(
        [](const auto &value) -> int {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, CommitCommand>)
                return 1;
            else if constexpr (std::is_same_v<T, RangeIndividualColorsCommand>)
                return 4 + 3 * int(value.colors.size());
            else if constexpr (std::is_same_v<T, RangeSingleColorCommand>)
                return 7;
            else
                return 6;
        },
        command);
}

QString toString(const LightingColor &color)
{
    using EffectColorWire::hexByte;
    return QStringLiteral("{R:%1;G:%2;B:%3}").arg(hexByte(color.r), hexByte(color.g), hexByte(color.b));
}

QString toString(const LightingRealtimeCommand &command)
{
    return std::visit(CommandText(), command);
}

QDebug operator<<(QDebug debug, const LightingColor &color)
{
    QDebugStateSaver saver(debug);
    debug << toString(color);
    return debug;
}

QDebug operator<<(QDebug debug, const LightingGradientStop &stop)
{
    QDebugStateSaver saver(debug);
    debug << EffectColorWire::stopText(stop.color.r, stop.color.g, stop.color.b, stop.percent);
    return debug;
}

QDebug operator<<(QDebug debug, const LightingLayerColors &colors)
{
    std::visit([&debug](const auto &value) { debug << value; }, colors);
    return debug;
}

QDebug operator<<(QDebug debug, const LightingLayerConfig &config)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "LightingLayerConfig{" << toString(config.effect) << "; "
                              << toString(config.direction) << "; "
                              << "brightness: " << int(config.brightness) << "%; "
                              << "speed: " << int(config.speed) << "%; " << config.colors << "}";
    return debug;
}

QDebug operator<<(QDebug debug, const LightingRealtimeCommand &command)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << toString(command);
    return debug;
}

} // namespace Tandem

QDebug operator<<(QDebug debug, TD_Lightings_Mode mode)
{
    QDebugStateSaver saver(debug);
    debug << Tandem::toString(mode);
    return debug;
}
