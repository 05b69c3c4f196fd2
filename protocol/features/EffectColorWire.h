#pragma once

// Effect colours of the lighting and ARGB features, over each feature's own
// colour and gradient-stop types: a variant of one colour, two colours or a
// gradient whose index is the wire tag. A gradient travels as a stop count
// and (colour, percent) pairs. The colour's own reader and writer do the
// three components.

#include "protocol/values/ValueExceptions.h"
#include "protocol/wire/Payload.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <type_traits>
#include <utility>
#include <variant>

namespace Tandem::EffectColorWire {

inline constexpr qsizetype MaxGradientStops = 255;

// `readColor(PayloadReader &)` reads one colour. A tag other than 0, 1 or 2
// leaves one black colour and reads no further.
template <typename Colors, typename ReadColor>
Colors read(PayloadReader &reader, ReadColor readColor)
{
    using Stops = std::variant_alternative_t<2, Colors>;
    switch (reader.readU8()) {
    case 0:
        return Colors(readColor(reader));
    case 1: {
        const auto first = readColor(reader);
        const auto second = readColor(reader);
        return Colors(std::pair(first, second));
    }
    case 2: {
        const quint8 count = reader.readU8();
        Stops stops;
        stops.reserve(count);
        for (int i = 0; i < count; ++i) {
            typename Stops::value_type stop;
            stop.color = readColor(reader);
            stop.percent = reader.readU8();
            stops.append(stop);
        }
        return Colors(std::move(stops));
    }
    default:
        return Colors();
    }
}

// More than 255 gradient stops: ValueTooLong.
template <typename Colors>
void requireFitting(const Colors &colors)
{
    using Stops = std::variant_alternative_t<2, Colors>;
    if (const auto *stops = std::get_if<Stops>(&colors); stops && stops->size() > MaxGradientStops)
        throw ValueTooLong(stops->size(), MaxGradientStops);
}

// Throws as requireFitting before anything is appended.
template <typename Colors>
void write(PayloadWriter &writer, const Colors &colors)
{
    using Color = std::variant_alternative_t<0, Colors>;
    requireFitting(colors);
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
                for (const auto &stop : value)
                    writer << stop.color << stop.percent;
            }
        },
        colors);
}

// "ff"
inline QString hexByte(uint8_t value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0'));
}

// "{R:FF;G:80;B:00;  5%}"
inline QString stopText(uint8_t r, uint8_t g, uint8_t b, uint8_t percent)
{
    return QStringLiteral("{R:%1;G:%2;B:%3;%4%}")
        .arg(hexByte(r), hexByte(g), hexByte(b), QStringLiteral("%1").arg(percent, 3, 10, QLatin1Char(' ')))
        .toUpper();
}

} // namespace Tandem::EffectColorWire
