#pragma once

#include "services/assets/PictureSource.h"

#include <QString>

#include <optional>

// The stored pictures decoded so far, so that a picture many devices show (a
// numpad key, a media-dock screen) is decoded once, not on every connection.
// A file's entry holds while the file keeps its size and times; a built-in
// picture's for the whole run. Bounded in bytes; any thread.
namespace AssetsStorage::DecodedPictures {

// What reading `path` within `maxPixelBytes` gave before, unless the file changed since.
[[nodiscard]] std::optional<StoredPicture> find(const QString &path, qint64 maxPixelBytes);
// Keeps what reading `path` gave; `stamp` from stampOf before the read.
void keep(const QString &path, qint64 maxPixelBytes, const QString &stamp, const StoredPicture &picture);
// What tells a file's versions apart: its size and modification times.
[[nodiscard]] QString stampOf(const QString &path);

} // namespace AssetsStorage::DecodedPictures
