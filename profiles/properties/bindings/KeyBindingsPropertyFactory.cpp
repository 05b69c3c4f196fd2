#include "profiles/properties/bindings/KeyBindingsPropertyFactory.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/controllers/ActualizedProfileControllersManager.h"
#include "profiles/properties/bindings/KeyBindingsProperty.h"
#include "profiles/properties/bindings/KeyBindingsPropertyActualizer.h"
#include "profiles/properties/bindings/KeyBindingsPropertyResolver.h"

NV_LOGGING_CATEGORY(lcKeyBindingFactory, "profile.prop_factory.key_binding")

namespace Profiles {

namespace {

QString debugText(const DeviceControllerPtr &dev)
{
    QString text;
    QDebug(&text).nospace() << dev;
    return text;
}

} // namespace

struct KeyBindingsPropertyFactory::Impl
{
    std::weak_ptr<ActualizedProfileControllersManager> apcm;
};

KeyBindingsPropertyFactory::KeyBindingsPropertyFactory(const std::shared_ptr<ActualizedProfileControllersManager> &apcm)
    : m_impl(std::make_unique<Impl>(Impl{apcm}))
{
}

KeyBindingsPropertyFactory::~KeyBindingsPropertyFactory() = default;

std::type_index KeyBindingsPropertyFactory::propertyType() const
{
    return typeid(KeyBindingsProperty);
}

bool KeyBindingsPropertyFactory::supportsProperty(const DeviceManifest::Manifest &manifest) const
{
    return manifest.supportsFeature(DeviceManifest::FeatureId::KeyBinding);
}

std::unique_ptr<IProfileProperty> KeyBindingsPropertyFactory::createProperty(const DeviceManifest::Manifest &manifest) const
{
    NV_ASSERT(supportsProperty(manifest), QStringLiteral("Requested to create unsupported property for %1 device.")
                                              .arg(manifest.modelName()));
    return std::make_unique<KeyBindingsProperty>();
}

std::unique_ptr<IProfilePropertyActualizer> KeyBindingsPropertyFactory::createActualizer(const DeviceControllerPtr &dev) const
{
    NV_ASSERT(supportsProperty(dev->manifest()),
              QStringLiteral("Requested to create unsupported actualizer for %1 device.").arg(debugText(dev)));
    const auto apcm = impl().apcm.lock();
    NV_ASSERT(apcm, "Actualized profile controllers manager is not available.");
    return std::make_unique<KeyBindingsPropertyActualizer>(dev, apcm->controller(dev));
}

std::unique_ptr<IProfilePropertyResolver> KeyBindingsPropertyFactory::createResolver(const DeviceControllerPtr &dev) const
{
    NV_ASSERT(supportsProperty(dev->manifest()),
              QStringLiteral("Requested to create unsupported resolver for %1 device.").arg(debugText(dev)));
    return std::make_unique<KeyBindingsPropertyResolver>(dev);
}

} // namespace Profiles
