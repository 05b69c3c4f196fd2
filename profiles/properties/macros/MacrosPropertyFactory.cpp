#include "profiles/properties/macros/MacrosPropertyFactory.h"

#include "foundation/Logging.h"
#include "profiles/properties/macros/MacrosProperty.h"
#include "profiles/properties/macros/MacrosPropertyActualizer.h"
#include "profiles/properties/macros/MacrosPropertyResolver.h"

NV_STATIC_LOGGING_CATEGORY(lcMacrosFactory, "profile.prop_factory.macro")

namespace Profiles {

MacrosPropertyFactory::MacrosPropertyFactory(const std::shared_ptr<ActualizedProfileControllersManager> &apcm)
    : PropertyFactoryBase(typeid(MacrosProperty), lcMacrosFactory, apcm)
{
}

bool MacrosPropertyFactory::supportsProperty(const DeviceManifest::Manifest &manifest) const
{
    return manifest.supportsFeature(DeviceManifest::FeatureId::Macros);
}

std::unique_ptr<IProfileProperty> MacrosPropertyFactory::makeProperty() const
{
    return std::make_unique<MacrosProperty>();
}

std::unique_ptr<IProfilePropertyActualizer> MacrosPropertyFactory::makeActualizer(const DeviceControllerPtr &dev) const
{
    return std::make_unique<MacrosPropertyActualizer>(dev, actualizedController(dev));
}

std::unique_ptr<IProfilePropertyResolver> MacrosPropertyFactory::makeResolver(const DeviceControllerPtr &dev) const
{
    return std::make_unique<MacrosPropertyResolver>(dev);
}

} // namespace Profiles
