#pragma once

#include <QMetaType>
#include <QObject>

#include <cstdint>

namespace DeviceProtocol {
namespace MediaDockModule {
Q_NAMESPACE

// Where the module is attached; None while it is not.
enum class Position : int32_t {
    None = 0,
    Left = 1,
    Right = 2,
};
Q_ENUM_NS(Position)

enum class ImageType : int32_t {
    Screensaver = 0,
    Artwork = 1,
};
Q_ENUM_NS(ImageType)

enum class ImageState : int32_t {
    Unknown = -1,
    Uploading = 0,
    Ready = 1,
};
Q_ENUM_NS(ImageState)

enum class ScreensaverMode : int32_t {
    Disabled = 0,
    Clock = 1,
    Image = 2,
};
Q_ENUM_NS(ScreensaverMode)

enum class ClockMode : int32_t {
    Clock12h = 0,
    Clock24h = 1,
};
Q_ENUM_NS(ClockMode)

enum class PlaybackState : int32_t {
    Stopped = 0,
    Playing = 1,
    Paused = 2,
};
Q_ENUM_NS(PlaybackState)

} // namespace MediaDockModule
} // namespace DeviceProtocol
