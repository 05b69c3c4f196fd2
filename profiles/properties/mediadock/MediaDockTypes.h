#pragma once

#include "devices/types/MediaDockModule.h"

#include <QColor>
#include <QMetaType>
#include <QObject>
#include <QRectF>
#include <QUrl>

#include <chrono>
#include <cstdint>
#include <optional>

namespace Profiles {
namespace MediaDock {
Q_NAMESPACE

enum class ScreensaverMode : std::uint8_t {
    Clock = 0,
    Image = 1,
};
Q_ENUM_NS(ScreensaverMode)

using ClockMode = DeviceProtocol::MediaDockModule::ClockMode;

// The screensaver picture: a built-in asset or a file of the user's asset
// store, and the part of it shown, in fractions of its width and height.
struct Image
{
    QUrl source;
    QRectF cropRect{0.0, 0.0, 1.0, 1.0};

    // Same source, crop equal within Qt's fuzzy comparison.
    friend bool operator==(const Image &a, const Image &b);
    friend bool operator!=(const Image &a, const Image &b) { return !(a == b); }
};

[[nodiscard]] QUrl defaultScreensaverSource();

struct Config
{
    Image screensaverImage{defaultScreensaverSource(), QRectF(0.0, 0.0, 1.0, 1.0)};
    QColor menuColor = QColor::fromRgb(0xFF2800);
    std::chrono::seconds screensaverTimeout{30};
    std::chrono::seconds screenTurnOffTimeout{60};
    ScreensaverMode screensaverMode = ScreensaverMode::Image;
    ClockMode screensaverClockMode = ClockMode::Clock12h;
    bool screensaverEnabled = true;
    bool screenTurnOffEnabled = true;
};

inline constexpr std::chrono::seconds kMinTimeout{1};
inline constexpr std::chrono::seconds kMaxTimeout{240};
inline constexpr std::chrono::seconds kDefaultScreensaverTimeout{30};
inline constexpr std::chrono::seconds kDefaultScreenTurnOffTimeout{60};

[[nodiscard]] constexpr bool isValidTimeout(std::chrono::seconds timeout)
{
    return timeout >= kMinTimeout && timeout <= kMaxTimeout;
}

// Out-of-range timeouts are replaced by the setting's default, not clamped.
[[nodiscard]] constexpr std::chrono::seconds validTimeout(std::chrono::seconds timeout, std::chrono::seconds fallback)
{
    return isValidTimeout(timeout) ? timeout : fallback;
}

// The crop inside the unit square, at least half the picture wide or high.
[[nodiscard]] Image normalized(const Image &image);

// Everything a setter would store for `config`: timeouts in range, the crop
// normalised. Values read from a file go through it too.
[[nodiscard]] Config validated(const Config &config);

[[nodiscard]] DeviceProtocol::MediaDockModule::ScreensaverMode toDeviceScreensaverMode(ScreensaverMode mode);
// Empty for Disabled and for values the program does not know.
[[nodiscard]] std::optional<ScreensaverMode> fromDeviceScreensaverMode(DeviceProtocol::MediaDockModule::ScreensaverMode mode);

} // namespace MediaDock
} // namespace Profiles

Q_DECLARE_METATYPE(Profiles::MediaDock::Image)
