#pragma once

#include "devices/abstraction/IFeature.h"
#include "devices/types/DeviceInfo.h"

#include <QList>
#include <QString>
#include <QUrl>

namespace DeviceProtocol {

namespace DeviceInfo {

// How a model is shown, from its manifest.
struct Info
{
    DeviceType deviceType = DeviceType::Keyboard;
    QString modelName;
    QUrl homeScreenIcon;
    QUrl deviceSelectorIcon;
    QList<DeviceSettingMenuItem> supportedSubscreens;
};

} // namespace DeviceInfo

// Complete in itself: everything comes from the manifest, so init needs no
// device request. A manifest without a device-info section gives the default
// record.
class IDeviceInfo : public IFeature
{
    Q_OBJECT

public:
    explicit IDeviceInfo(const IProtocolPtr &protocol);
    ~IDeviceInfo() override;

    DeviceManifest::FeatureId id() const override;
    QString name() const override;
    QFuture<std::true_type> init() override;

    DeviceInfo::DeviceType deviceType() const;
    QString deviceModelName() const;
    QUrl homeScreenIcon() const;
    QUrl deviceSelectorIcon() const;
    QList<DeviceInfo::DeviceSettingMenuItem> supportedSubscreens() const;
    const DeviceInfo::Info &info() const;

private:
    struct Impl;
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace DeviceProtocol
