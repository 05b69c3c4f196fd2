#include "profiles/properties/mediadock/MediaDockPropertyFactory.h"

#include "devices/types/DeviceLayout.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/controllers/ActualizedProfileControllersManager.h"
#include "profiles/core/ProfilesManager.h"
#include "profiles/properties/mediadock/MediaDockProperty.h"
#include "profiles/properties/mediadock/MediaDockPropertyActualizer.h"
#include "profiles/properties/mediadock/MediaDockPropertyResolver.h"
#include "services/assets/MediaDockAssetsStorage.h"

#include <cereal/details/polymorphic_impl.hpp>

NV_LOGGING_CATEGORY(lcMediaDockFactory, "profile.prop_factory.media_dock")

// The property's stored form lives in a unit nothing else refers to.
CEREAL_FORCE_DYNAMIC_INIT(tavrin_profiles_properties_mediadock)

namespace Profiles {

namespace {

QString describe(const DeviceControllerPtr &dev)
{
    QString text;
    QDebug(&text).nospace().noquote() << dev;
    return text;
}

} // namespace

struct MediaDockPropertyFactory::Impl
{
    std::weak_ptr<ProfilesManager> pm;
    std::weak_ptr<ActualizedProfileControllersManager> apcm;
    std::weak_ptr<AssetsStorage::MediaDockAssetsStorage> assetsStorage;
};

MediaDockPropertyFactory::MediaDockPropertyFactory(
        const std::shared_ptr<ProfilesManager> &pm, const std::shared_ptr<ActualizedProfileControllersManager> &apcm,
        const std::shared_ptr<AssetsStorage::MediaDockAssetsStorage> &assetsStorage)
    : m_impl(std::make_unique<Impl>(Impl{pm, apcm, assetsStorage}))
{
}

MediaDockPropertyFactory::~MediaDockPropertyFactory() = default;

std::type_index MediaDockPropertyFactory::propertyType() const
{
    return typeid(MediaDockProperty);
}

bool MediaDockPropertyFactory::supportsProperty(const DeviceManifest::Manifest &manifest) const
{
    // The model's own layout only; attached protocols bring no module.
    const auto layout = manifest.config<DeviceManifest::FeatureId::DeviceLayout>();
    return layout && layout->modules.contains(DeviceProtocol::DeviceLayout::ModuleId::Media);
}

std::unique_ptr<IProfileProperty> MediaDockPropertyFactory::createProperty(const DeviceManifest::Manifest &manifest) const
{
    NV_ASSERT(supportsProperty(manifest),
              QStringLiteral("Requested to create unsupported property for %1 device.").arg(manifest.modelName()));
    return std::make_unique<MediaDockProperty>();
}

std::unique_ptr<IProfilePropertyActualizer> MediaDockPropertyFactory::createActualizer(const DeviceControllerPtr &dev) const
{
    NV_ASSERT(dev && supportsProperty(dev->manifest()),
              QStringLiteral("Requested to create unsupported actualizer for %1 device.").arg(describe(dev)));
    const auto pm = m_impl->pm.lock();
    NV_ASSERT(pm, "Profiles manager is not available.");
    const auto apcm = m_impl->apcm.lock();
    NV_ASSERT(apcm, "Actualized profile controllers manager is not available.");
    return std::make_unique<MediaDockPropertyActualizer>(dev, pm, apcm->controller(dev));
}

std::unique_ptr<IProfilePropertyResolver> MediaDockPropertyFactory::createResolver(const DeviceControllerPtr &dev) const
{
    NV_ASSERT(dev && supportsProperty(dev->manifest()),
              QStringLiteral("Requested to create unsupported resolver for %1 device.").arg(describe(dev)));
    return std::make_unique<MediaDockPropertyResolver>(dev, m_impl->assetsStorage.lock());
}

} // namespace Profiles
