#include "profiles/controllers/PropertyFactoryBase.h"

#include "foundation/NvAssert.h"
#include "profiles/controllers/ActualizedProfileControllersManager.h"

#include <QDebug>

namespace Profiles {

PropertyFactoryBase::PropertyFactoryBase(std::type_index type, Category category,
                                         const std::shared_ptr<ActualizedProfileControllersManager> &apcm)
    : m_type(type)
    , m_category(category)
    , m_apcm(apcm)
{
}

PropertyFactoryBase::~PropertyFactoryBase() = default;

std::type_index PropertyFactoryBase::propertyType() const
{
    return m_type;
}

std::unique_ptr<IProfileProperty> PropertyFactoryBase::createProperty(const DeviceManifest::Manifest &manifest) const
{
    NV_ASSERT_CAT(m_category(), supportsProperty(manifest),
                  QStringLiteral("Requested to create unsupported property for %1 device.").arg(manifest.modelName()));
    return makeProperty();
}

std::unique_ptr<IProfilePropertyActualizer> PropertyFactoryBase::createActualizer(const DeviceControllerPtr &dev) const
{
    requireSupported(dev, "actualizer");
    return makeActualizer(dev);
}

std::unique_ptr<IProfilePropertyResolver> PropertyFactoryBase::createResolver(const DeviceControllerPtr &dev) const
{
    requireSupported(dev, "resolver");
    return makeResolver(dev);
}

std::shared_ptr<ActualizedProfileController> PropertyFactoryBase::actualizedController(const DeviceControllerPtr &dev) const
{
    const auto apcm = m_apcm.lock();
    NV_ASSERT_CAT(m_category(), apcm, "Actualized profile controllers manager is not available.");
    return apcm->controller(dev);
}

void PropertyFactoryBase::requireSupported(const DeviceControllerPtr &dev, const char *what) const
{
    NV_ASSERT_CAT(m_category(), dev && supportsProperty(dev->manifest()),
                  QStringLiteral("Requested to create unsupported %1 for %2 device.")
                      .arg(QLatin1String(what), QDebug::toString(dev)));
}

} // namespace Profiles
