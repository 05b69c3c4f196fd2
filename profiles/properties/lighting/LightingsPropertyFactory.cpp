#include "profiles/properties/lighting/LightingsPropertyFactory.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/controllers/ActualizedProfileControllersManager.h"
#include "profiles/properties/lighting/LightingsProperty.h"
#include "profiles/properties/lighting/LightingsPropertyActualizer.h"
#include "profiles/properties/lighting/LightingsPropertyResolver.h"

#include <QDebug>

NV_LOGGING_CATEGORY(lcLightingsFactory, "profile.prop_factory.lightings")

namespace Profiles {

namespace {
QString deviceText(const DeviceControllerPtr &dev)
{
    QString text;
    QDebug(&text) << dev;
    return text;
}
} // namespace

struct LightingsPropertyFactory::Impl
{
    std::weak_ptr<ActualizedProfileControllersManager> apcm;
};

LightingsPropertyFactory::LightingsPropertyFactory(const std::shared_ptr<ActualizedProfileControllersManager> &apcm)
    : m_impl(std::make_unique<Impl>(Impl{apcm}))
{
}

LightingsPropertyFactory::~LightingsPropertyFactory() = default;

std::type_index LightingsPropertyFactory::propertyType() const
{
    return typeid(LightingsProperty);
}

bool LightingsPropertyFactory::supportsProperty(const DeviceManifest::Manifest &manifest) const
{
    return manifest.supportsFeature(DeviceManifest::FeatureId::OnDeviceLightings);
}

std::unique_ptr<IProfileProperty> LightingsPropertyFactory::createProperty(const DeviceManifest::Manifest &manifest) const
{
    NV_ASSERT(supportsProperty(manifest),
              QStringLiteral("Requested to create unsupported property for %1 device.").arg(manifest.modelName()));
    return std::make_unique<LightingsProperty>();
}

std::unique_ptr<IProfilePropertyActualizer> LightingsPropertyFactory::createActualizer(const DeviceControllerPtr &dev) const
{
    NV_ASSERT(supportsProperty(dev->manifest()),
              QStringLiteral("Requested to create unsupported actualizer for %1 device.").arg(deviceText(dev)));
    const auto apcm = impl().apcm.lock();
    NV_ASSERT(apcm, "Actualized profile controllers manager is not available.");
    return std::make_unique<LightingsPropertyActualizer>(dev, apcm->controller(dev));
}

std::unique_ptr<IProfilePropertyResolver> LightingsPropertyFactory::createResolver(const DeviceControllerPtr &dev) const
{
    NV_ASSERT(supportsProperty(dev->manifest()),
              QStringLiteral("Requested to create unsupported resolver for %1 device.").arg(deviceText(dev)));
    return std::make_unique<LightingsPropertyResolver>(dev);
}

} // namespace Profiles
