#include "profiles/properties/numpad/NumpadPropertyFactory.h"

#include "devices/types/DeviceLayout.h"
#include "foundation/Logging.h"
#include "profiles/properties/numpad/NumpadProperty.h"
#include "profiles/properties/numpad/NumpadPropertyActualizer.h"

NV_STATIC_LOGGING_CATEGORY(lcNumpadFactory, "profile.prop_factory.numpad")

namespace Profiles {

NumpadPropertyFactory::NumpadPropertyFactory(const std::shared_ptr<ActualizedProfileControllersManager> &controllersManager)
    : PropertyFactoryBase(typeid(NumpadProperty), lcNumpadFactory, controllersManager)
{
}

bool NumpadPropertyFactory::supportsProperty(const DeviceManifest::Manifest &manifest) const
{
    // The manifest's own layout only: a module of an attached protocol does not count.
    const auto layout = manifest.config<DeviceManifest::FeatureId::DeviceLayout>();
    return layout && layout->modules.contains(DeviceProtocol::DeviceLayout::ModuleId::Numpad);
}

std::unique_ptr<IProfileProperty> NumpadPropertyFactory::makeProperty() const
{
    return std::make_unique<NumpadProperty>();
}

std::unique_ptr<IProfilePropertyActualizer> NumpadPropertyFactory::makeActualizer(const DeviceControllerPtr &dev) const
{
    return std::make_unique<NumpadPropertyActualizer>(dev, actualizedController(dev));
}

std::unique_ptr<IProfilePropertyResolver> NumpadPropertyFactory::makeResolver(const DeviceControllerPtr &) const
{
    // The pictures are never compared with a device.
    return {};
}

} // namespace Profiles
