#include "profiles/properties/macros/MacrosPropertyFactory.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/controllers/ActualizedProfileControllersManager.h"
#include "profiles/properties/macros/MacrosProperty.h"
#include "profiles/properties/macros/MacrosPropertyActualizer.h"
#include "profiles/properties/macros/MacrosPropertyResolver.h"

#include <QDebug>

NV_STATIC_LOGGING_CATEGORY(lcMacrosFactory, "profile.prop_factory.macro")

namespace Profiles {

namespace {

QString deviceText(const DeviceControllerPtr &dev)
{
    QString text;
    QDebug(&text).nospace() << dev;
    return text;
}

} // namespace

struct MacrosPropertyFactory::Impl
{
    std::weak_ptr<ActualizedProfileControllersManager> apcm;
};

MacrosPropertyFactory::MacrosPropertyFactory(const std::shared_ptr<ActualizedProfileControllersManager> &apcm)
    : m_impl(std::make_unique<Impl>())
{
    m_impl->apcm = apcm;
}

MacrosPropertyFactory::~MacrosPropertyFactory() = default;

std::type_index MacrosPropertyFactory::propertyType() const
{
    return typeid(MacrosProperty);
}

bool MacrosPropertyFactory::supportsProperty(const DeviceManifest::Manifest &manifest) const
{
    return manifest.supportsFeature(DeviceManifest::FeatureId::Macros);
}

std::unique_ptr<IProfileProperty> MacrosPropertyFactory::createProperty(const DeviceManifest::Manifest &manifest) const
{
    NV_ASSERT(supportsProperty(manifest),
              "Requested to create unsupported property for " + manifest.modelName() + " device.");
    return std::make_unique<MacrosProperty>();
}

std::unique_ptr<IProfilePropertyActualizer> MacrosPropertyFactory::createActualizer(const DeviceControllerPtr &dev) const
{
    NV_ASSERT(supportsProperty(dev->manifest()),
              "Requested to create unsupported actualizer for " + deviceText(dev) + " device.");
    const auto apcm = m_impl->apcm.lock();
    NV_ASSERT(apcm, "Actualized profile controllers manager is not available.");
    return std::make_unique<MacrosPropertyActualizer>(dev, apcm->controller(dev));
}

std::unique_ptr<IProfilePropertyResolver> MacrosPropertyFactory::createResolver(const DeviceControllerPtr &dev) const
{
    NV_ASSERT(supportsProperty(dev->manifest()),
              "Requested to create unsupported resolver for " + deviceText(dev) + " device.");
    return std::make_unique<MacrosPropertyResolver>(dev);
}

} // namespace Profiles
