#pragma once

// The numbered slots of the controls, sensors and ARGB features are described
// as a count byte followed by an availability mask of ceil(count / 8) bytes,
// bit i % 8 of byte i / 8 (least significant first) for slot i.

#include "protocol/wire/Payload.h"

#include <QByteArray>
#include <QLoggingCategory>

#include <cstdint>
#include <utility>

namespace Tandem::AvailabilityMask {

inline int maskSize(uint8_t count)
{
    return (int(count) + 7) / 8;
}

// The count and the mask. No count byte: InvalidPacketSize. A mask shorter
// than the count needs is logged on `category` and comes back empty.
inline std::pair<uint8_t, QByteArray> read(PayloadReader &reader, const QLoggingCategory &category)
{
    const uint8_t count = reader.readU8();
    const int size = maskSize(count);
    if (reader.bytesAvailable() < std::size_t(size)) {
        qCWarning(category).nospace() << "Invalid availability mask size: " << reader.bytesAvailable()
                                      << "Expected size: " << size;
        return {count, QByteArray()};
    }
    return {count, reader.readRaw(size)};
}

// Whether bit `index` is set; false where the mask has no byte for it.
inline bool isSet(const QByteArray &mask, uint8_t index)
{
    const qsizetype byte = index / 8;
    return byte < mask.size() && (uint8_t(mask.at(byte)) >> (index % 8)) & 1;
}

} // namespace Tandem::AvailabilityMask
