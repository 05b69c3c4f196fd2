#include "profiles/properties/mediadock/MediaDockTypes.h"

#include "services/assets/ImageUtils.h"

namespace Profiles::MediaDock {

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
    return Image{image.source, AssetsStorage::normalizedCrop(image.cropRect)};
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
