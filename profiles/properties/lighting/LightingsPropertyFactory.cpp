#include "profiles/properties/lighting/LightingsPropertyFactory.h"

#include "foundation/Logging.h"
#include "profiles/properties/lighting/LightingsProperty.h"
#include "profiles/properties/lighting/LightingsPropertyActualizer.h"
#include "profiles/properties/lighting/LightingsPropertyResolver.h"

NV_LOGGING_CATEGORY(lcLightingsFactory, "profile.prop_factory.lightings")

namespace Profiles {

LightingsPropertyFactory::LightingsPropertyFactory(const std::shared_ptr<ActualizedProfileControllersManager> &apcm)
    : PropertyFactoryBase(typeid(LightingsProperty), lcLightingsFactory, apcm)
{
}

bool LightingsPropertyFactory::supportsProperty(const DeviceManifest::Manifest &manifest) const
{
    return manifest.supportsFeature(DeviceManifest::FeatureId::OnDeviceLightings);
}

std::unique_ptr<IProfileProperty> LightingsPropertyFactory::makeProperty() const
{
    return std::make_unique<LightingsProperty>();
}

std::unique_ptr<IProfilePropertyActualizer> LightingsPropertyFactory::makeActualizer(const DeviceControllerPtr &dev) const
{
    return std::make_unique<LightingsPropertyActualizer>(dev, actualizedController(dev));
}

std::unique_ptr<IProfilePropertyResolver> LightingsPropertyFactory::makeResolver(const DeviceControllerPtr &dev) const
{
    return std::make_unique<LightingsPropertyResolver>(dev);
}

} // namespace Profiles
