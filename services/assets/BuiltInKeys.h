#pragma once

namespace AssetsStorage::BuiltIn {

inline constexpr int kMediaDockPictureCount = 4;

// Hexadecimal content keys of the built-in media-dock pictures "0" to "3",
// computed at build time from the pictures the build ships.
extern const char *const mediaDockKeys[kMediaDockPictureCount];

} // namespace AssetsStorage::BuiltIn
