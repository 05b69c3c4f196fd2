#include "profiles/properties/mediadock/MediaDockPropertyFactory.h"

#include "devices/types/DeviceLayout.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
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

struct MediaDockPropertyFactory::Impl
{
    std::weak_ptr<ProfilesManager> pm;
    std::weak_ptr<AssetsStorage::MediaDockAssetsStorage> assetsStorage;
};

MediaDockPropertyFactory::MediaDockPropertyFactory(
        const std::shared_ptr<ProfilesManager> &pm, const std::shared_ptr<ActualizedProfileControllersManager> &apcm,
        const std::shared_ptr<AssetsStorage::MediaDockAssetsStorage> &assetsStorage)
    : PropertyFactoryBase(typeid(MediaDockProperty), lcMediaDockFactory, apcm)
    , m_impl(std::make_unique<Impl>(Impl{pm, assetsStorage}))
{
}

MediaDockPropertyFactory::~MediaDockPropertyFactory() = default;

bool MediaDockPropertyFactory::supportsProperty(const DeviceManifest::Manifest &manifest) const
{
    // The model's own layout only; attached protocols bring no module.
    const auto layout = manifest.config<DeviceManifest::FeatureId::DeviceLayout>();
    return layout && layout->modules.contains(DeviceProtocol::DeviceLayout::ModuleId::Media);
}

std::unique_ptr<IProfileProperty> MediaDockPropertyFactory::makeProperty() const
{
    return std::make_unique<MediaDockProperty>();
}

std::unique_ptr<IProfilePropertyActualizer> MediaDockPropertyFactory::makeActualizer(const DeviceControllerPtr &dev) const
{
    const auto pm = m_impl->pm.lock();
    NV_ASSERT(pm, "Profiles manager is not available.");
    return std::make_unique<MediaDockPropertyActualizer>(dev, pm, actualizedController(dev));
}

std::unique_ptr<IProfilePropertyResolver> MediaDockPropertyFactory::makeResolver(const DeviceControllerPtr &dev) const
{
    return std::make_unique<MediaDockPropertyResolver>(dev, m_impl->assetsStorage.lock());
}

} // namespace Profiles
