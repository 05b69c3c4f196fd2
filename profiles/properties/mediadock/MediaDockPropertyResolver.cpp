#include "profiles/properties/mediadock/MediaDockPropertyResolver.h"

#include "devices/abstraction/IMediaDockModule.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/core/Profile.h"
#include "profiles/properties/mediadock/MediaDockProperty.h"
#include "services/assets/MediaDockAssetsStorage.h"

NV_LOGGING_CATEGORY(lcMediaDockResolver, "profile.prop_resolver.media_dock")

namespace Profiles {

using DeviceScreensaverMode = DeviceProtocol::MediaDockModule::ScreensaverMode;

struct MediaDockPropertyResolver::Impl
{
    std::weak_ptr<AssetsStorage::MediaDockAssetsStorage> assetsStorage;
};

MediaDockPropertyResolver::MediaDockPropertyResolver(
        const DeviceControllerPtr &dev, const std::shared_ptr<AssetsStorage::MediaDockAssetsStorage> &assetsStorage,
        QObject *parent)
    : PropertyResolverBase(dev, parent)
    , m_impl(std::make_unique<Impl>())
{
    impl().assetsStorage = assetsStorage;
}

MediaDockPropertyResolver::~MediaDockPropertyResolver() = default;

QString MediaDockPropertyResolver::propertyName() const
{
    return QStringLiteral("MediaDockProperty");
}

bool MediaDockPropertyResolver::hasConflict(const Profile &profile) const
{
    const auto feature = activeFeature();
    if (!feature || !feature->isConnected())
        return false;
    const auto sub = comparedSubproperty(profile);
    NV_ASSERT(sub, "");

    const DeviceProtocol::MediaDockModule::Config dock = feature->config();
    if (dock.accentColor != sub->menuColor())
        return true;
    if (dock.clockMode != sub->screensaverClockMode())
        return true;
    if (dock.activateAfter != sub->screensaverTimeout())
        return true;
    const bool screensaverEnabled = dock.screensaverMode != DeviceScreensaverMode::Disabled;
    if (screensaverEnabled != sub->screensaverEnabled())
        return true;
    if (screensaverEnabled) {
        const auto mode = MediaDock::fromDeviceScreensaverMode(dock.screensaverMode);
        if (!mode)
            qCWarning(lcMediaDockResolver) << "Unhandled screensaver mode:" << dock.screensaverMode;
        else if (*mode != sub->screensaverMode())
            return true;
    }
    const bool turnOffEnabled = dock.turnOffAfter.count() != 0;
    if (turnOffEnabled != sub->screenTurnOffEnabled())
        return true;
    if (turnOffEnabled && dock.turnOffAfter != sub->screenTurnOffTimeout())
        return true;

    const auto storage = impl().assetsStorage.lock();
    if (!storage) {
        qCWarning(lcMediaDockResolver) << "Assets storage is not available, screensaver image not compared.";
        return false;
    }
    const auto builtIn = storage->builtInAssetUrl(feature->image(DeviceProtocol::MediaDockModule::ImageType::Screensaver));
    return builtIn && *builtIn != sub->screensaverImage().source;
}

void MediaDockPropertyResolver::importFromDevice(Profile &profile)
{
    const auto feature = activeFeature();
    if (!feature || !feature->isConnected())
        return;
    const auto sub = subproperty(profile);
    NV_ASSERT(sub, "");

    const DeviceProtocol::MediaDockModule::Config dock = feature->config();
    sub->setMenuColor(dock.accentColor);
    sub->setScreensaverClockMode(dock.clockMode);
    sub->setScreensaverTimeout(dock.activateAfter);
    const bool screensaverEnabled = dock.screensaverMode != DeviceScreensaverMode::Disabled;
    sub->setScreensaverEnabled(screensaverEnabled);
    if (screensaverEnabled) {
        if (const auto mode = MediaDock::fromDeviceScreensaverMode(dock.screensaverMode))
            sub->setScreensaverMode(*mode);
        else
            qCWarning(lcMediaDockResolver) << "Unhandled screensaver mode:" << dock.screensaverMode;
    }
    const bool turnOffEnabled = dock.turnOffAfter.count() != 0;
    sub->setScreenTurnOffEnabled(turnOffEnabled);
    if (turnOffEnabled)
        sub->setScreenTurnOffTimeout(dock.turnOffAfter);

    const auto storage = impl().assetsStorage.lock();
    if (!storage) {
        qCWarning(lcMediaDockResolver) << "Assets storage is not available, screensaver image not imported.";
        return;
    }
    const auto builtIn = storage->builtInAssetUrl(feature->image(DeviceProtocol::MediaDockModule::ImageType::Screensaver));
    if (builtIn)
        sub->setScreensaverImage(MediaDock::Image{*builtIn, QRectF(0.0, 0.0, 1.0, 1.0)});
}

std::shared_ptr<DeviceProtocol::IMediaDockModule> MediaDockPropertyResolver::activeFeature() const
{
    auto feature = deviceFeature<DeviceProtocol::IMediaDockModule>(DeviceManifest::FeatureId::MediaDock);
    // The manifest may list the module while the device did not offer it.
    if (!feature)
        qCWarning(lcMediaDockResolver) << device() << "has no media dock feature, nothing to compare.";
    return feature;
}

std::shared_ptr<MediaDockSubproperty> MediaDockPropertyResolver::subproperty(Profile &profile) const
{
    const auto dev = device();
    const auto property = profile.property<MediaDockProperty>(dev);
    if (!property)
        return {};
    return std::dynamic_pointer_cast<MediaDockSubproperty>(property->subproperty(subpropertyKey(dev)));
}

std::shared_ptr<const MediaDockSubproperty> MediaDockPropertyResolver::comparedSubproperty(const Profile &profile) const
{
    const auto dev = device();
    // A profile without the property holds the defaults; comparing leaves
    // the profile as it is.
    const auto property = std::dynamic_pointer_cast<MediaDockProperty>(profile.findProperty(typeid(MediaDockProperty)));
    if (!property)
        return std::make_shared<const MediaDockSubproperty>();
    return property->typedSubproperty(subpropertyKey(dev));
}

} // namespace Profiles
