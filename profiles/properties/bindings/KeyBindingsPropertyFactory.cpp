#include "profiles/properties/bindings/KeyBindingsPropertyFactory.h"

#include "foundation/Logging.h"
#include "profiles/properties/bindings/KeyBindingsProperty.h"
#include "profiles/properties/bindings/KeyBindingsPropertyActualizer.h"
#include "profiles/properties/bindings/KeyBindingsPropertyResolver.h"

NV_LOGGING_CATEGORY(lcKeyBindingFactory, "profile.prop_factory.key_binding")

namespace Profiles {

KeyBindingsPropertyFactory::KeyBindingsPropertyFactory(const std::shared_ptr<ActualizedProfileControllersManager> &apcm)
    : PropertyFactoryBase(typeid(KeyBindingsProperty), lcKeyBindingFactory, apcm)
{
}

bool KeyBindingsPropertyFactory::supportsProperty(const DeviceManifest::Manifest &manifest) const
{
    return manifest.supportsFeature(DeviceManifest::FeatureId::KeyBinding);
}

std::unique_ptr<IProfileProperty> KeyBindingsPropertyFactory::makeProperty() const
{
    return std::make_unique<KeyBindingsProperty>();
}

std::unique_ptr<IProfilePropertyActualizer> KeyBindingsPropertyFactory::makeActualizer(const DeviceControllerPtr &dev) const
{
    return std::make_unique<KeyBindingsPropertyActualizer>(dev, actualizedController(dev));
}

std::unique_ptr<IProfilePropertyResolver> KeyBindingsPropertyFactory::makeResolver(const DeviceControllerPtr &dev) const
{
    return std::make_unique<KeyBindingsPropertyResolver>(dev);
}

} // namespace Profiles
