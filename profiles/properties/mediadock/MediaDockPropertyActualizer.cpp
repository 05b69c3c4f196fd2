#include "profiles/properties/mediadock/MediaDockPropertyActualizer.h"

#include "devices/abstraction/IMediaDockModule.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/core/ProfilesManager.h"
#include "profiles/properties/mediadock/MediaDockPicture.h"
#include "profiles/properties/mediadock/MediaDockProperty.h"

NV_LOGGING_CATEGORY(lcMediaDockActualizer, "profile.prop_actualizer.media_dock")

namespace Profiles {

using namespace DeviceProtocol::MediaDockModule;

struct MediaDockPropertyActualizer::Impl
{
    std::weak_ptr<ProfilesManager> profilesManager;
    // The active profile's renaming.
    QMetaObject::Connection activeName;
};

MediaDockPropertyActualizer::MediaDockPropertyActualizer(const DeviceControllerPtr &dev,
                                                         const std::shared_ptr<ProfilesManager> &pm,
                                                         const std::shared_ptr<ActualizedProfileController> &apc,
                                                         QObject *parent)
    : PropertyActualizerBase(dev, apc, typeid(MediaDockProperty), parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(pm, "");
    impl().profilesManager = pm;

    connect(pm.get(), &ProfilesManager::activeIdChanged, this, &MediaDockPropertyActualizer::onActiveProfileChanged);

    if (const auto feature = activeFeature()) {
        connect(feature.get(), &DeviceProtocol::IMediaDockModule::isConnectedChanged, this, [this](bool connected) {
            if (connected)
                actualize();
        });
    } else {
        // The manifest may list the module while the device did not offer it.
        qCWarning(lcMediaDockActualizer) << dev << "has no media dock feature, nothing is written.";
    }
    followActiveProfile();
    attach();
}

MediaDockPropertyActualizer::~MediaDockPropertyActualizer() = default;

void MediaDockPropertyActualizer::actualize()
{
    actualizeConfig();
    actualizeScreensaverImage();
    actualizeProfileInfo();
}

void MediaDockPropertyActualizer::onConfigChanged()
{
    actualizeConfig();
}

void MediaDockPropertyActualizer::onScreensaverImageChanged()
{
    actualizeScreensaverImage();
}

void MediaDockPropertyActualizer::onActiveProfileChanged()
{
    followActiveProfile();
    actualizeProfileInfo();
}

std::shared_ptr<DeviceProtocol::IMediaDockModule> MediaDockPropertyActualizer::activeFeature() const
{
    return deviceFeature<DeviceProtocol::IMediaDockModule>(DeviceManifest::FeatureId::MediaDock);
}

std::shared_ptr<MediaDockSubproperty> MediaDockPropertyActualizer::subproperty() const
{
    return appliedSubproperty<MediaDockSubproperty>();
}

bool MediaDockPropertyActualizer::canAttach()
{
    // The missing module was reported when this was made.
    return activeFeature() != nullptr;
}

void MediaDockPropertyActualizer::connectSubproperty()
{
    const auto sub = subproperty();
    auto *source = sub.get();
    connect(source, &MediaDockSubproperty::menuColorChanged, this, &MediaDockPropertyActualizer::onConfigChanged);
    connect(source, &MediaDockSubproperty::screenTurnOffEnabledChanged, this,
            &MediaDockPropertyActualizer::onConfigChanged);
    connect(source, &MediaDockSubproperty::screenTurnOffTimeoutChanged, this,
            &MediaDockPropertyActualizer::onConfigChanged);
    connect(source, &MediaDockSubproperty::screensaverEnabledChanged, this,
            &MediaDockPropertyActualizer::onConfigChanged);
    connect(source, &MediaDockSubproperty::screensaverClockModeChanged, this,
            &MediaDockPropertyActualizer::onConfigChanged);
    connect(source, &MediaDockSubproperty::screensaverModeChanged, this, &MediaDockPropertyActualizer::onConfigChanged);
    connect(source, &MediaDockSubproperty::screensaverTimeoutChanged, this,
            &MediaDockPropertyActualizer::onConfigChanged);
    connect(source, &MediaDockSubproperty::screensaverImageChanged, this,
            &MediaDockPropertyActualizer::onScreensaverImageChanged);
}

void MediaDockPropertyActualizer::followActiveProfile()
{
    disconnect(impl().activeName);
    const auto pm = impl().profilesManager.lock();
    NV_ASSERT(pm, "");
    const Global::ProfileId id = pm->activeProfileId();
    if (!pm->hasProfile(id))
        return;
    impl().activeName = connect(pm->profile(id).get(), &Profile::nameChanged, this,
                                &MediaDockPropertyActualizer::actualizeProfileInfo);
}

void MediaDockPropertyActualizer::actualizeConfig()
{
    const auto feature = activeFeature();
    if (!feature || !feature->isConnected())
        return;
    const auto sub = subproperty();
    NV_ASSERT(sub, "Failed to actualize config, subproperty is not available.");

    Config config;
    config.accentColor = sub->menuColor();
    config.clockMode = sub->screensaverClockMode();
    config.screensaverMode = sub->screensaverEnabled() ? MediaDock::toDeviceScreensaverMode(sub->screensaverMode())
                                                       : ScreensaverMode::Disabled;
    config.activateAfter = sub->screensaverTimeout();
    config.turnOffAfter = sub->screenTurnOffEnabled() ? sub->screenTurnOffTimeout() : std::chrono::seconds(0);
    feature->setConfig(config);
}

void MediaDockPropertyActualizer::actualizeScreensaverImage()
{
    const auto feature = activeFeature();
    if (!feature || !feature->isConnected())
        return;
    const auto sub = subproperty();
    NV_ASSERT(sub, "Failed to actualize screensaver image, subproperty is not available.");
    feature->setImage(ImageType::Screensaver,
                      MediaDock::toDeviceImage(sub->screensaverImage(), MediaDock::PictureFolders::mediaDockStore()));
}

void MediaDockPropertyActualizer::actualizeProfileInfo()
{
    const auto feature = activeFeature();
    if (!feature || !feature->isConnected())
        return;
    const auto pm = impl().profilesManager.lock();
    NV_ASSERT(pm, "");
    const Global::ProfileId id = pm->activeProfileId();
    if (!pm->hasProfile(id)) {
        qCWarning(lcMediaDockActualizer) << "No active profile, its name is not written.";
        return;
    }
    feature->setProfileInfo(pm->profile(id)->name());
}

} // namespace Profiles
