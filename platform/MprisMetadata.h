#pragma once

#include "platform/IMediaSessions.h"

#include <QString>
#include <QVariantMap>

namespace Platform {

// What a player's Metadata property tells, as its map holds it: whatever
// types the player gave the values.
struct MprisMetadata
{
    MediaProperties properties;
    // In 100-nanosecond ticks, bounded to the type's range.
    qint64 length = 0;
    QString artUrl;
};

MprisMetadata parseMprisMetadata(const QVariantMap &metadata);

// A player's microseconds (its length, its position) in 100-nanosecond
// ticks, bounded to the type's range.
qint64 mprisTicks(const QVariant &microseconds);

} // namespace Platform
