#include "profiles/core/IProfileProperty.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

NV_STATIC_LOGGING_CATEGORY(lcFactoriesProvider, "profile.factories_provider")

namespace Profiles {

ProfilePropertyFactoriesProvider::ProfilePropertyFactoriesProvider(QObject *parent)
    : QObject(parent)
{
}

ProfilePropertyFactoriesProvider::~ProfilePropertyFactoriesProvider() = default;

void ProfilePropertyFactoriesProvider::registerFactory(const IProfilePropertyFactoryPtr &factory)
{
    NV_ASSERT(factory, "No factory.");
    if (m_factories.emplace(factory->propertyType(), factory).second)
        m_order.append(factory);
    else
        qCWarning(lcFactoriesProvider) << "A factory for this property type is already registered.";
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
