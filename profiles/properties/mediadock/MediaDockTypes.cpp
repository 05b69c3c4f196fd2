#include "profiles/properties/mediadock/MediaDockTypes.h"

#include <algorithm>
#include <cmath>

namespace Profiles::MediaDock {

namespace {

constexpr double kMinCropSide = 0.5;

// Within [0.5, 1]; a side that is no number shows the whole picture.
double side(double value)
{
    if (std::isnan(value))
        return 1.0;
    return std::clamp(value, kMinCropSide, 1.0);
}

// Within [0, 1 - side]; a corner that is no number goes to the origin.
double corner(double value, double side)
{
    if (std::isnan(value))
        return 0.0;
    return std::clamp(value, 0.0, 1.0 - side);
}

} // namespace

bool operator==(const Image &a, const Image &b)
{
    return a.source == b.source && a.cropRect.topLeft() == b.cropRect.topLeft()
            && a.cropRect.size() == b.cropRect.size();
}

QUrl defaultScreensaverSource()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/storage/media_dock/0.tvasset"), QUrl::TolerantMode);
}

Image normalized(const Image &image)
{
    const double w = side(image.cropRect.width());
    const double h = side(image.cropRect.height());
    const double x = corner(image.cropRect.x(), w);
    const double y = corner(image.cropRect.y(), h);
    return Image{image.source, QRectF(x, y, w, h)};
}

Config validated(const Config &config)
{
    Config result = config;
    result.screensaverTimeout = validTimeout(config.screensaverTimeout, kDefaultScreensaverTimeout);
    result.screenTurnOffTimeout = validTimeout(config.screenTurnOffTimeout, kDefaultScreenTurnOffTimeout);
    result.screensaverImage = normalized(config.screensaverImage);
    return result;
}

DeviceProtocol::MediaDockModule::ScreensaverMode toDeviceScreensaverMode(ScreensaverMode mode)
{
    using Device = DeviceProtocol::MediaDockModule::ScreensaverMode;
    switch (mode) {
    case ScreensaverMode::Clock:
        return Device::Clock;
    case ScreensaverMode::Image:
        break;
    }
    return Device::Image;
}

std::optional<ScreensaverMode> fromDeviceScreensaverMode(DeviceProtocol::MediaDockModule::ScreensaverMode mode)
{
    using Device = DeviceProtocol::MediaDockModule::ScreensaverMode;
    switch (mode) {
    case Device::Clock:
        return ScreensaverMode::Clock;
    case Device::Image:
        return ScreensaverMode::Image;
    case Device::Disabled:
        break;
    }
    return std::nullopt;
}

} // namespace Profiles::MediaDock
