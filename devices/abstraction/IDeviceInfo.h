#pragma once

#include "devices/abstraction/IFeature.h"
#include "devices/types/DeviceInfo.h"
#include "devices/types/DeviceLayout.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>

namespace DeviceProtocol {

namespace DeviceInfo {

// The home screen's and the device selector's picture of a device.
struct Pictures
{
    QUrl homeScreen;
    QUrl deviceSelector;

    friend bool operator==(const Pictures &, const Pictures &) = default;
};

// How a model is shown, from its manifest.
struct Info
{
    DeviceType deviceType = DeviceType::Keyboard;
    QString modelName;
    // With every module the model's layout names attached.
    QUrl homeScreenIcon;
    QUrl deviceSelectorIcon;
    QList<DeviceSettingMenuItem> supportedSubscreens;
    // With only these modules attached.
    QList<std::pair<QSet<DeviceLayout::ModuleId>, Pictures>> modulePictures;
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
    // The pictures of the device with the `attached` modules: those the
    // manifest has for them, else those with every module.
    DeviceInfo::Pictures pictures(const QSet<DeviceLayout::ModuleId> &attached) const;

private:
    struct Impl;
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace DeviceProtocol
