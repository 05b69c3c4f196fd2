#include "profiles/properties/dpi/MouseDpiPropertyFactory.h"

#include "foundation/Logging.h"
#include "profiles/properties/dpi/MouseDpiProperty.h"
#include "profiles/properties/dpi/MouseDpiPropertyActualizer.h"
#include "profiles/properties/dpi/MouseDpiPropertyResolver.h"

NV_STATIC_LOGGING_CATEGORY(lcDpiFactory, "profile.prop_factory.dpi")

namespace Profiles {

MouseDpiPropertyFactory::MouseDpiPropertyFactory(const std::shared_ptr<ActualizedProfileControllersManager> &controllersManager)
    : PropertyFactoryBase(typeid(MouseDpiProperty), lcDpiFactory, controllersManager)
{
}

bool MouseDpiPropertyFactory::supportsProperty(const DeviceManifest::Manifest &manifest) const
{
    return manifest.supportsFeature(DeviceManifest::FeatureId::Mouse);
}

std::unique_ptr<IProfileProperty> MouseDpiPropertyFactory::makeProperty() const
{
    return std::make_unique<MouseDpiProperty>();
}

std::unique_ptr<IProfilePropertyActualizer> MouseDpiPropertyFactory::makeActualizer(const DeviceControllerPtr &dev) const
{
    return std::make_unique<MouseDpiPropertyActualizer>(dev, actualizedController(dev));
}

std::unique_ptr<IProfilePropertyResolver> MouseDpiPropertyFactory::makeResolver(const DeviceControllerPtr &dev) const
{
    return std::make_unique<MouseDpiPropertyResolver>(dev);
}

} // namespace Profiles
