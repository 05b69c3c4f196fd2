#include "platform/MprisMetadata.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform {

namespace {

constexpr qint64 ticksPerMicrosecond = 10;

QString joinedText(const QVariant &value)
{
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QStringList>(value.value<QDBusArgument>()).join(QStringLiteral(", "));
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

} // namespace

qint64 mprisTicks(const QVariant &microseconds)
{
    constexpr qint64 bound = std::numeric_limits<qint64>::max() / ticksPerMicrosecond;
    qint64 value = 0;
    if (microseconds.metaType().id() == QMetaType::Double || microseconds.metaType().id() == QMetaType::Float) {
        // A player that sends a floating-point length: out of range or not a
        // number is read as the bound, as the integers are.
        const double number = microseconds.toDouble();
        if (std::isnan(number))
            return 0;
        value = number >= double(bound) ? bound : number <= double(-bound) ? -bound : qRound64(number);
    } else if (microseconds.metaType().id() == QMetaType::ULongLong) {
        value = qint64(std::min<qulonglong>(microseconds.toULongLong(), qulonglong(bound)));
    } else {
        value = microseconds.toLongLong();
    }
    return std::clamp(value, -bound, bound) * ticksPerMicrosecond;
}

MprisMetadata parseMprisMetadata(const QVariantMap &metadata)
{
    MprisMetadata result;
    result.properties.title = metadata.value(QStringLiteral("xesam:title")).toString();
    result.properties.artist = joinedText(metadata.value(QStringLiteral("xesam:artist")));
    result.properties.albumTitle = metadata.value(QStringLiteral("xesam:album")).toString();
    result.length = mprisTicks(metadata.value(QStringLiteral("mpris:length")));
    result.artUrl = metadata.value(QStringLiteral("mpris:artUrl")).toString();
    return result;
}

} // namespace Platform
