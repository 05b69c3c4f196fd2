#include "profiles/core/common/FakeProperties.h"

#include <cereal/archives/json.hpp>

namespace ProfileFakes {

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

} // namespace ProfileFakes

CEREAL_CLASS_VERSION(ProfileFakes::LightingProperty, 1000)
CEREAL_CLASS_VERSION(ProfileFakes::DpiProperty, 1000)
CEREAL_CLASS_VERSION(ProfileFakes::DockProperty, 1000)
CEREAL_CLASS_VERSION(ProfileFakes::LightingSub, 1000)
CEREAL_CLASS_VERSION(ProfileFakes::DpiSub, 1000)
CEREAL_CLASS_VERSION(ProfileFakes::DockSub, 1001)

CEREAL_REGISTER_TYPE_WITH_NAME(ProfileFakes::LightingProperty, "LightingsProperty")
CEREAL_REGISTER_TYPE_WITH_NAME(ProfileFakes::DpiProperty, "MouseDpiProperty")
CEREAL_REGISTER_TYPE_WITH_NAME(ProfileFakes::DockProperty, "MediaDockProperty")
CEREAL_REGISTER_TYPE_WITH_NAME(ProfileFakes::LightingSub, "LightingsSubproperty")
CEREAL_REGISTER_TYPE_WITH_NAME(ProfileFakes::DpiSub, "MouseDpiSubproperty")
CEREAL_REGISTER_TYPE_WITH_NAME(ProfileFakes::DockSub, "MediaDockSubproperty")
CEREAL_REGISTER_POLYMORPHIC_RELATION(Profiles::IProfileProperty, ProfileFakes::LightingProperty)
CEREAL_REGISTER_POLYMORPHIC_RELATION(Profiles::IProfileProperty, ProfileFakes::DpiProperty)
CEREAL_REGISTER_POLYMORPHIC_RELATION(Profiles::IProfileProperty, ProfileFakes::DockProperty)
