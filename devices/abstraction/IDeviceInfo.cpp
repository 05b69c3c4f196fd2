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
    DeviceInfo::Info info {config->deviceType, config->modelName, QUrl(config->homeScreenIcon),
                           QUrl(config->deviceSelectorIcon), config->supportedSubscreens, {}};
    for (const DeviceManifest::ModulePictures &pictures : config->modulePictures) {
        const QSet<DeviceLayout::ModuleId> modules(pictures.modules.cbegin(), pictures.modules.cend());
        info.modulePictures.append({modules, {QUrl(pictures.homeScreenIcon), QUrl(pictures.deviceSelectorIcon)}});
    }
    return info;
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

DeviceInfo::Pictures IDeviceInfo::pictures(const QSet<DeviceLayout::ModuleId> &attached) const
{
    for (const auto &[modules, pictures] : impl().info.modulePictures)
        if (modules == attached)
            return pictures;
    return {impl().info.homeScreenIcon, impl().info.deviceSelectorIcon};
}

} // namespace DeviceProtocol
