#include "profiles/properties/dpi/MouseDpiPropertyFactory.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/controllers/ActualizedProfileControllersManager.h"
#include "profiles/properties/dpi/MouseDpiProperty.h"
#include "profiles/properties/dpi/MouseDpiPropertyActualizer.h"
#include "profiles/properties/dpi/MouseDpiPropertyResolver.h"

#include <QDebug>

NV_STATIC_LOGGING_CATEGORY(lcDpiFactory, "profile.prop_factory.dpi")

namespace Profiles {

namespace {

QString deviceText(const DeviceControllerPtr &dev)
{
    QString text;
    QDebug(&text).nospace() << dev;
    return text;
}

} // namespace

struct MouseDpiPropertyFactory::Impl
{
    std::weak_ptr<ActualizedProfileControllersManager> apcm;
};

MouseDpiPropertyFactory::MouseDpiPropertyFactory(const std::shared_ptr<ActualizedProfileControllersManager> &controllersManager)
    : m_impl(std::make_unique<Impl>())
{
    m_impl->apcm = controllersManager;
}

MouseDpiPropertyFactory::~MouseDpiPropertyFactory() = default;

std::type_index MouseDpiPropertyFactory::propertyType() const
{
    return typeid(MouseDpiProperty);
}

bool MouseDpiPropertyFactory::supportsProperty(const DeviceManifest::Manifest &manifest) const
{
    return manifest.supportsFeature(DeviceManifest::FeatureId::Mouse);
}

std::unique_ptr<IProfileProperty> MouseDpiPropertyFactory::createProperty(const DeviceManifest::Manifest &manifest) const
{
    NV_ASSERT(supportsProperty(manifest), QStringLiteral("Requested to create unsupported property for %1 device.")
                                                  .arg(manifest.modelName()));
    return std::make_unique<MouseDpiProperty>();
}

std::unique_ptr<IProfilePropertyActualizer> MouseDpiPropertyFactory::createActualizer(const DeviceControllerPtr &dev) const
{
    NV_ASSERT(supportsProperty(dev->manifest()),
              QStringLiteral("Requested to create unsupported actualizer for %1 device.").arg(deviceText(dev)));
    const auto apcm = impl().apcm.lock();
    NV_ASSERT(apcm, "Actualized profile controllers manager is not available.");
    return std::make_unique<MouseDpiPropertyActualizer>(dev, apcm->controller(dev));
}

std::unique_ptr<IProfilePropertyResolver> MouseDpiPropertyFactory::createResolver(const DeviceControllerPtr &dev) const
{
    NV_ASSERT(supportsProperty(dev->manifest()),
              QStringLiteral("Requested to create unsupported resolver for %1 device.").arg(deviceText(dev)));
    return std::make_unique<MouseDpiPropertyResolver>(dev);
}

} // namespace Profiles
