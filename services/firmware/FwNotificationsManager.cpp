#include "services/firmware/FwNotificationsManager.h"

#include "devices/abstraction/IFwUpdate.h"
#include "devices/list/DevicesList.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "services/firmware/FwPackagesManager.h"
#include "services/firmware/FwUpdateNotifications.h"
#include "services/notifications/NotificationsManager.h"

#include <QHash>
#include <QSet>

#include <functional>

NV_LOGGING_CATEGORY(lcFwNotifications, "fw_upd.notification_manager")

namespace FwUpdateUtils {

namespace {

std::shared_ptr<DeviceProtocol::IFwUpdate> fwUpdateOf(const DeviceControllerPtr &device)
{
    return std::dynamic_pointer_cast<DeviceProtocol::IFwUpdate>(
        device->protocol()->feature(DeviceManifest::FeatureId::FwUpdate));
}

// The products of a tracked device, which has the feature.
QList<DeviceProtocol::ProductFwVersions> productsOf(const DeviceControllerPtr &device)
{
    const auto feature = fwUpdateOf(device);
    NV_ASSERT(feature, "feature");
    return feature->fwVersions();
}

bool carries(const QList<DeviceProtocol::ProductFwVersions> &products, const QString &productName)
{
    return std::any_of(products.cbegin(), products.cend(),
                       [&](const DeviceProtocol::ProductFwVersions &record) { return record.productName == productName; });
}

} // namespace

struct DeviceEntry
{
    std::weak_ptr<DeviceController> device;
    // Expires exactly when the notification has left the list.
    std::weak_ptr<Notifications::INotification> notification;
};

struct FwNotificationsManager::Impl
{
    std::weak_ptr<Notifications::NotificationsManager> notificationManager;
    std::weak_ptr<FwPackagesManager> packageManager;
    QHash<Global::DeviceId, DeviceEntry> devices;
    QHash<QString, std::function<void(const DeviceControllerPtr &)>> pending;
    // The ready devices still in the list: an answer for one that has left
    // makes no entry.
    QSet<Global::DeviceId> listed;

    std::shared_ptr<Notifications::NotificationsManager> notifications() const
    {
        auto notificationManager = this->notificationManager.lock();
        NV_ASSERT(notificationManager, "notificationManager");
        return notificationManager;
    }
    std::shared_ptr<FwPackagesManager> packages() const
    {
        auto packageManager = this->packageManager.lock();
        NV_ASSERT(packageManager, "packageManager");
        return packageManager;
    }
};

FwNotificationsManager::FwNotificationsManager(const std::shared_ptr<Notifications::NotificationsManager> &notificationManager,
                                               const std::shared_ptr<FwPackagesManager> &packageManager,
                                               DevicesList *devices)
    : m_impl(std::make_unique<Impl>())
{
    impl().notificationManager = notificationManager;
    impl().packageManager = packageManager;
    connect(devices, &DevicesList::deviceInitialized, this, &FwNotificationsManager::onDeviceInserted);
    connect(devices, &DevicesList::deviceRemoved, this, &FwNotificationsManager::onDeviceRemoved);
    connect(packageManager.get(), &FwPackagesManager::infoChanged, this,
            [this](const QString &productName) { onFwInfoChanged(productName); });
}

FwNotificationsManager::~FwNotificationsManager() = default;

void FwNotificationsManager::onDeviceInserted(const DeviceControllerPtr &device)
{
    NV_ASSERT(device, "device");
    impl().listed.insert(device->id());
    if (device->isDongle() || !fwUpdateOf(device))
        return;
    const QList<DeviceProtocol::ProductFwVersions> products = productsOf(device);
    const std::weak_ptr<DeviceController> weak = device;
    FutureUtils::then(impl().packages()->getMcuUpdateInfo(products), this,
                      [this, products, weak](const QList<McuUpdateInfo> &infos) {
                          const DeviceControllerPtr device = weak.lock();
                          if (!device || !impl().listed.contains(device->id()))
                              return;
                          if (const auto earlier = impl().devices.find(device->id()); earlier != impl().devices.end())
                              removeNotification(earlier->notification);
                          std::shared_ptr<Notifications::INotification> notification;
                          if (isNewVersionAvailable(infos))
                              notification = showUpdateAvailableNotification(device);
                          impl().devices.insert(device->id(), DeviceEntry {device, notification});
                          for (const DeviceProtocol::ProductFwVersions &record : products) {
                              if (auto action = impl().pending.take(record.productName))
                                  action(device);
                          }
                      });
}

void FwNotificationsManager::onDeviceRemoved(const DeviceControllerPtr &device)
{
    NV_ASSERT(device, "device");
    impl().listed.remove(device->id());
    if (!device->isInitialized())
        return;
    const auto found = impl().devices.find(device->id());
    if (found == impl().devices.end())
        return;
    const std::weak_ptr<Notifications::INotification> notification = found->notification;
    impl().devices.erase(found);
    removeNotification(notification);
}

void FwNotificationsManager::onFwInfoChanged(const QString &productName)
{
    const auto packageManager = impl().packages();
    const QList<Global::DeviceId> ids = impl().devices.keys();
    for (const Global::DeviceId &id : ids) {
        const auto found = impl().devices.constFind(id);
        if (found == impl().devices.cend())
            continue;
        const DeviceControllerPtr device = found->device.lock();
        if (!device)
            continue;
        const QList<DeviceProtocol::ProductFwVersions> products = productsOf(device);
        if (!carries(products, productName))
            continue;
        const std::weak_ptr<Notifications::INotification> posted = found->notification;
        removeNotification(posted);
        const std::weak_ptr<DeviceController> weak = device;
        FutureUtils::then(packageManager->getMcuUpdateInfo(products), this, [this, weak](const QList<McuUpdateInfo> &infos) {
            const DeviceControllerPtr device = weak.lock();
            if (!device || !isNewVersionAvailable(infos))
                return;
            const auto entry = impl().devices.find(device->id());
            if (entry == impl().devices.end())
                return;
            // An earlier answer may have posted one meanwhile.
            const std::weak_ptr<Notifications::INotification> earlier = entry->notification;
            removeNotification(earlier);
            const auto notification = showUpdateAvailableNotification(device);
            if (const auto again = impl().devices.find(device->id()); again != impl().devices.end())
                again->notification = notification;
        });
    }
}

void FwNotificationsManager::showDeviceUpdatedNotification(const QString &productName)
{
    DeviceControllerPtr found;
    for (const DeviceEntry &entry : std::as_const(impl().devices)) {
        const DeviceControllerPtr devPtr = entry.device.lock();
        if (devPtr && carries(productsOf(devPtr), productName))
            found = devPtr;
    }
    if (found) {
        showDeviceUpdated(found);
        return;
    }
    impl().pending.insert(productName, [this](const DeviceControllerPtr &device) { showDeviceUpdated(device); });
}

void FwNotificationsManager::showDeviceUpdated(const DeviceControllerPtr &device)
{
    impl().notifications()->addNotification(std::make_shared<FwUpdateUi::FwSuccessfulUpdateNotification>(device));
}

std::shared_ptr<Notifications::INotification> FwNotificationsManager::showUpdateAvailableNotification(
    const DeviceControllerPtr &device)
{
    const auto notificationManager = impl().notifications();
    const auto notification = std::make_shared<Ui::FwUpdate::FwUpdateAvailableNotification>(device);
    connect(notification.get(), &Ui::FwUpdate::FwUpdateAvailableNotification::openProductSettingsRequested, this,
            &FwNotificationsManager::openProductSettingsRequested);
    notificationManager->addNotification(notification);
    emit newVersionAvailable(device);
    return notification;
}

void FwNotificationsManager::removeNotification(const std::weak_ptr<Notifications::INotification> &notification)
{
    if (const auto listed = notification.lock())
        impl().notifications()->removeNotification(listed);
}

} // namespace FwUpdateUtils
