#include "profiles/core/common/FakeProperties.h"

#include <cereal/archives/json.hpp>

namespace Fakes {

template <class T>
static std::shared_ptr<Profiles::IProfileSubproperty> copyOf(const T &source)
{
    auto copy = std::make_shared<T>();
    copy->level = source.level;
    copy->source = source.source;
    return copy;
}

std::shared_ptr<Profiles::IProfileSubproperty> FakeSubproperty::clone() const
{
    return copyOf(*this);
}
std::shared_ptr<Profiles::IProfileSubproperty> LightingSub::clone() const
{
    return copyOf(*this);
}
std::shared_ptr<Profiles::IProfileSubproperty> DpiSub::clone() const
{
    return copyOf(*this);
}
std::shared_ptr<Profiles::IProfileSubproperty> DockSub::clone() const
{
    return copyOf(*this);
}

Profiles::ProfilePropertyFactoriesProviderPtr makeProvider()
{
    auto provider = std::make_shared<Profiles::ProfilePropertyFactoriesProvider>();
    provider->registerFactory(std::make_shared<Factory<LightingProperty>>());
    provider->registerFactory(std::make_shared<Factory<DpiProperty>>());
    provider->registerFactory(std::make_shared<Factory<DockProperty>>());
    return provider;
}

DeviceManifest::Manifest manifest(const QString &modelName)
{
    DeviceManifest::Manifest result(DeviceManifest::UsbId{0x1F6B, 0x0101});
    DeviceManifest::FeatureConfig<DeviceManifest::FeatureId::DeviceInfo> info;
    info.modelName = modelName;
    result.setConfig<DeviceManifest::FeatureId::DeviceInfo>(info);
    return result;
}

} // namespace Fakes

CEREAL_CLASS_VERSION(Fakes::LightingProperty, 1000)
CEREAL_CLASS_VERSION(Fakes::DpiProperty, 1000)
CEREAL_CLASS_VERSION(Fakes::DockProperty, 1000)
CEREAL_CLASS_VERSION(Fakes::LightingSub, 1000)
CEREAL_CLASS_VERSION(Fakes::DpiSub, 1000)
CEREAL_CLASS_VERSION(Fakes::DockSub, 1001)

CEREAL_REGISTER_TYPE_WITH_NAME(Fakes::LightingProperty, "LightingsProperty")
CEREAL_REGISTER_TYPE_WITH_NAME(Fakes::DpiProperty, "MouseDpiProperty")
CEREAL_REGISTER_TYPE_WITH_NAME(Fakes::DockProperty, "MediaDockProperty")
CEREAL_REGISTER_TYPE_WITH_NAME(Fakes::LightingSub, "LightingsSubproperty")
CEREAL_REGISTER_TYPE_WITH_NAME(Fakes::DpiSub, "MouseDpiSubproperty")
CEREAL_REGISTER_TYPE_WITH_NAME(Fakes::DockSub, "MediaDockSubproperty")
CEREAL_REGISTER_POLYMORPHIC_RELATION(Profiles::IProfileProperty, Fakes::LightingProperty)
CEREAL_REGISTER_POLYMORPHIC_RELATION(Profiles::IProfileProperty, Fakes::DpiProperty)
CEREAL_REGISTER_POLYMORPHIC_RELATION(Profiles::IProfileProperty, Fakes::DockProperty)
