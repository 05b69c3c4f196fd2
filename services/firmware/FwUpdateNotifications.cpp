#include "services/firmware/FwUpdateNotifications.h"

#include "devices/abstraction/IDeviceInfo.h"
#include "devices/abstraction/IFwUpdate.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

NV_LOGGING_CATEGORY(lcFwNotification, "ui.fw_upd.notification")

namespace {

QString modelNameOf(const DeviceControllerPtr &dev)
{
    const auto info = std::dynamic_pointer_cast<DeviceProtocol::IDeviceInfo>(
        dev->protocol()->feature(DeviceManifest::FeatureId::DeviceInfo));
    return info ? info->deviceModelName() : dev->modelName();
}

} // namespace

namespace Ui::FwUpdate {

FwUpdateAvailableNotificationModel::FwUpdateAvailableNotificationModel(Notifications::IDeviceNotification *notification,
                                                                       bool isMandatoryUpdate, QObject *parent)
    : BasicDeviceNotificationModel(notification, parent)
    , m_isMandatoryUpdate(isMandatoryUpdate)
{
}

FwUpdateAvailableNotificationModel::~FwUpdateAvailableNotificationModel() = default;

QUrl FwUpdateAvailableNotificationModel::componentUrl() const
{
    return QUrl(m_isMandatoryUpdate ? QStringLiteral("qrc:/qt/qml/Nv/FwUpdate/qml/FwUpdateRequiredNotificationDelegate.qml")
                                    : QStringLiteral("qrc:/qt/qml/Nv/FwUpdate/qml/FwUpdateAvailableNotificationDelegate.qml"));
}

void FwUpdateAvailableNotificationModel::openProductSettings()
{
    emit openProductSettingsRequested();
}

struct FwUpdateAvailableNotification::Impl
{
    QString modelName;
    bool isMandatoryUpdate = false;
    std::unique_ptr<FwUpdateAvailableNotificationModel> model;
};

FwUpdateAvailableNotification::FwUpdateAvailableNotification(const DeviceControllerPtr &dev, QObject *parent)
    : IDeviceNotification(dev, parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(dev, "dev");
    m_impl->modelName = modelNameOf(dev);
    m_impl->isMandatoryUpdate = dev->protocol()->status() == DeviceProtocol::IProtocol::Status::Bootloader;
    m_impl->model = std::make_unique<FwUpdateAvailableNotificationModel>(this, m_impl->isMandatoryUpdate);
    connect(m_impl->model.get(), &FwUpdateAvailableNotificationModel::openProductSettingsRequested, this,
            [this] { emit openProductSettingsRequested(deviceId()); });
}

FwUpdateAvailableNotification::~FwUpdateAvailableNotification() = default;

QString FwUpdateAvailableNotification::title() const
{
    return tr("Firmware Updates Available");
}

QString FwUpdateAvailableNotification::description() const
{
    if (impl().isMandatoryUpdate)
        return tr("A crucial firmware update is necessary to be installed on your device. Please go to the device's "
                  "settings page in order to install it.");
    return tr("The newest Firmware version is available for %1. Please Go to Settings in order to install it.")
        .arg(impl().modelName);
}

Notifications::INotificationModel *FwUpdateAvailableNotification::model() const
{
    return impl().model.get();
}

} // namespace Ui::FwUpdate

namespace FwUpdateUi {

FwSuccessfulUpdateNotificationModel::FwSuccessfulUpdateNotificationModel(Notifications::IDeviceNotification *notification,
                                                                         QObject *parent)
    : BasicDeviceNotificationModel(notification, parent)
{
}

FwSuccessfulUpdateNotificationModel::~FwSuccessfulUpdateNotificationModel() = default;

QUrl FwSuccessfulUpdateNotificationModel::componentUrl() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Nv/FwUpdate/qml/FwSuccessfulUpdateNotificationDelegate.qml"));
}

struct FwSuccessfulUpdateNotification::Impl
{
    QString modelName;
    QString version;
    std::unique_ptr<FwSuccessfulUpdateNotificationModel> model;
};

FwSuccessfulUpdateNotification::FwSuccessfulUpdateNotification(const DeviceControllerPtr &dev, QObject *parent)
    : IDeviceNotification(dev, parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(dev, "dev");
    m_impl->modelName = modelNameOf(dev);
    const auto fwUpdateFeature = std::dynamic_pointer_cast<DeviceProtocol::IFwUpdate>(
        dev->protocol()->feature(DeviceManifest::FeatureId::FwUpdate));
    NV_ASSERT(fwUpdateFeature, "no firmware-update feature");
    const QList<DeviceProtocol::ProductFwVersions> versions = fwUpdateFeature->fwVersions();
    NV_ASSERT(!versions.empty(), "no firmware products");
    m_impl->version = versions.first().versions.value(FwUpdateUtils::McuTypeNs::McuType::Main).toString();
    m_impl->model = std::make_unique<FwSuccessfulUpdateNotificationModel>(this);
    qCDebug(lcFwNotification).noquote() << "Installed:" << title();
}

FwSuccessfulUpdateNotification::~FwSuccessfulUpdateNotification() = default;

QString FwSuccessfulUpdateNotification::title() const
{
    return tr("Firmware update version %1 for %2 installed").arg(impl().version, impl().modelName);
}

QString FwSuccessfulUpdateNotification::description() const
{
    return QString();
}

Notifications::INotificationModel *FwSuccessfulUpdateNotification::model() const
{
    return impl().model.get();
}

} // namespace FwUpdateUi
