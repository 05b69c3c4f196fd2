#include "devices/abstraction/IDeviceInfo.h"

#include "foundation/FutureUtils.h"

namespace DeviceProtocol {

struct IDeviceInfo::Impl
{
    DeviceInfo::Info info;
};

namespace {
DeviceInfo::Info infoOf(const IProtocolPtr &protocol)
{
    const auto config = protocol->manifest().config<DeviceManifest::FeatureId::DeviceInfo>();
    if (!config)
        return {};
    return {config->deviceType, config->modelName, QUrl(config->homeScreenIcon),
            QUrl(config->deviceSelectorIcon), config->supportedSubscreens};
}
} // namespace

IDeviceInfo::IDeviceInfo(const IProtocolPtr &protocol)
    : IFeature(protocol)
    , m_impl(new Impl{infoOf(protocol)})
{
}

IDeviceInfo::~IDeviceInfo() = default;

DeviceManifest::FeatureId IDeviceInfo::id() const
{
    return DeviceManifest::FeatureId::DeviceInfo;
}

QString IDeviceInfo::name() const
{
    return QStringLiteral("DeviceInfo");
}

QFuture<std::true_type> IDeviceInfo::init()
{
    return FutureUtils::makeCompletionFuture();
}

DeviceInfo::DeviceType IDeviceInfo::deviceType() const
{
    return impl().info.deviceType;
}

QString IDeviceInfo::deviceModelName() const
{
    return impl().info.modelName;
}

QUrl IDeviceInfo::homeScreenIcon() const
{
    return impl().info.homeScreenIcon;
}

QUrl IDeviceInfo::deviceSelectorIcon() const
{
    return impl().info.deviceSelectorIcon;
}

QList<DeviceInfo::DeviceSettingMenuItem> IDeviceInfo::supportedSubscreens() const
{
    return impl().info.supportedSubscreens;
}

const DeviceInfo::Info &IDeviceInfo::info() const
{
    return impl().info;
}

} // namespace DeviceProtocol
