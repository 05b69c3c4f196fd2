#include "profiles/core/IProfileProperty.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <QThread>

NV_STATIC_LOGGING_CATEGORY(lcProfileProperty, "profile")

namespace Profiles {

IProfileSubproperty::~IProfileSubproperty() = default;
IProfileProperty::~IProfileProperty() = default;
IProfilePropertyResolver::~IProfilePropertyResolver() = default;
IProfilePropertyFactory::~IProfilePropertyFactory() = default;

void IProfileProperty::handOverTo(QThread *thread)
{
    moveToThread(thread);
}

QStringList IProfileProperty::externalActions() const
{
    return {};
}

QString subpropertyKey(const DeviceManifest::Manifest &manifest)
{
    return manifest.modelName();
}

QString subpropertyKey(const DeviceControllerPtr &device)
{
    NV_ASSERT(device, "No device.");
    return subpropertyKey(device->manifest());
}

ProfilePropertyFactoriesProvider::ProfilePropertyFactoriesProvider() = default;
ProfilePropertyFactoriesProvider::~ProfilePropertyFactoriesProvider() = default;

void ProfilePropertyFactoriesProvider::registerFactory(const IProfilePropertyFactoryPtr &factory)
{
    NV_ASSERT(factory, "No factory.");
    const bool inserted = m_factories.emplace(factory->propertyType(), factory).second;
    NV_ASSERT(inserted, "Factory is already registered.");
    m_order.append(factory);
}

IProfilePropertyFactoryPtr ProfilePropertyFactoriesProvider::factory(std::type_index type) const
{
    const auto found = m_factories.find(type);
    NV_ASSERT(found != m_factories.cend(), "Factory is not registered.");
    return found->second;
}

QList<IProfilePropertyFactoryPtr> ProfilePropertyFactoriesProvider::factories() const
{
    return m_order;
}

} // namespace Profiles
