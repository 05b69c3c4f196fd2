#include "profiles/properties/numpad/NumpadPropertyFactory.h"

#include "devices/types/DeviceLayout.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/controllers/ActualizedProfileControllersManager.h"
#include "profiles/properties/numpad/NumpadProperty.h"
#include "profiles/properties/numpad/NumpadPropertyActualizer.h"

#include <QDebug>

NV_STATIC_LOGGING_CATEGORY(lcNumpadFactory, "profile.prop_factory.numpad")

namespace Profiles {

namespace {

QString deviceText(const DeviceControllerPtr &dev)
{
    QString text;
    QDebug(&text).nospace() << dev;
    return text;
}

} // namespace

struct NumpadPropertyFactory::Impl
{
    std::weak_ptr<ActualizedProfileControllersManager> apcm;
};

NumpadPropertyFactory::NumpadPropertyFactory(const std::shared_ptr<ActualizedProfileControllersManager> &controllersManager)
    : m_impl(std::make_unique<Impl>())
{
    m_impl->apcm = controllersManager;
}

NumpadPropertyFactory::~NumpadPropertyFactory() = default;

std::type_index NumpadPropertyFactory::propertyType() const
{
    return typeid(NumpadProperty);
}

bool NumpadPropertyFactory::supportsProperty(const DeviceManifest::Manifest &manifest) const
{
    // The manifest's own layout only: a module of an attached protocol does not count.
    const auto layout = manifest.config<DeviceManifest::FeatureId::DeviceLayout>();
    return layout && layout->modules.contains(DeviceProtocol::DeviceLayout::ModuleId::Numpad);
}

std::unique_ptr<IProfileProperty> NumpadPropertyFactory::createProperty(const DeviceManifest::Manifest &manifest) const
{
    NV_ASSERT(supportsProperty(manifest), QStringLiteral("Requested to create unsupported property for %1 device.")
                                                  .arg(manifest.modelName()));
    return std::make_unique<NumpadProperty>();
}

std::unique_ptr<IProfilePropertyActualizer> NumpadPropertyFactory::createActualizer(const DeviceControllerPtr &dev) const
{
    NV_ASSERT(supportsProperty(dev->manifest()),
              QStringLiteral("Requested to create unsupported actualizer for %1 device.").arg(deviceText(dev)));
    const auto apcm = impl().apcm.lock();
    NV_ASSERT(apcm, "Actualized profile controllers manager is not available.");
    return std::make_unique<NumpadPropertyActualizer>(dev, apcm->controller(dev));
}

std::unique_ptr<IProfilePropertyResolver> NumpadPropertyFactory::createResolver(const DeviceControllerPtr &dev) const
{
    NV_ASSERT(supportsProperty(dev->manifest()),
              QStringLiteral("Requested to create unsupported resolver for %1 device.").arg(deviceText(dev)));
    // The pictures are never compared with a device.
    return {};
}

} // namespace Profiles
