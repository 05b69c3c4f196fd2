#pragma once

// The image or media item of the numpad, media-dock and display-unit
// features: the 9-byte head of its stream (see MediaTransfer.h) and its data,
// one template over each feature's format enumeration.

#include <QByteArray>
#include <QtGlobal>

namespace Tandem {

template <typename Format>
struct MediaHeader
{
    quint32 totalSize = 0; // the 9 header bytes plus the data
    quint16 width = 0;
    quint16 height = 0;
    Format format = Format(0); // the enumeration's None

    bool operator==(const MediaHeader &other) const = default;
};

template <typename Format>
struct MediaItem
{
    MediaHeader<Format> header;
    QByteArray data; // totalSize - 9 bytes in the header's format

    bool operator==(const MediaItem &other) const = default;
};

} // namespace Tandem
