#pragma once

#include "profiles/webimport/WebValues.h"

#include "foundation/JsonObject.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Document pictures: base64 data URLs of WebP, PNG or JPEG pictures, stored
// as WebP assets.
namespace WebProfiles::Pictures {

// Pictures larger than this many bytes of pixels are refused before they
// are decoded; the stores fit them to 640 pixels a side anyway.
inline constexpr qint64 kMaxPixelBytes = 32ll * 1024 * 1024;

struct DecodedImageData
{
    QByteArray format; // "WEBP", "PNG", "JPEG" or empty
    QByteArray data;
};

// The header (before the first comma) names the type; the rest is base64,
// with characters outside the alphabet skipped.
[[nodiscard]] DecodedImageData decodeImageDataUrl(const QString &url);

// The picture of a data URL as WebP. A URL of no known picture type gives an
// empty picture; bytes of a known type that do not decode within
// kMaxPixelBytes, or do not encode, throw ValueParsingError at `path`. WebP
// bytes are decoded once to be checked and kept as they are.
[[nodiscard]] Picture toPicture(const QString &url, const QStringList &path);

// The string member `key` as a picture.
[[nodiscard]] Picture readPicture(const CommonUtils::JsonObject &reader, QStringView key);

} // namespace WebProfiles::Pictures
