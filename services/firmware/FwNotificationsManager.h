#pragma once

#include "devices/abstraction/DeviceController.h"

#include <QObject>
#include <QString>

#include <memory>

class DevicesList;

namespace Notifications {
class INotification;
class NotificationsManager;
} // namespace Notifications

namespace FwUpdateUtils {

class FwPackagesManager;

// Posts the firmware notifications: update-available when a ready device
// (not a dongle) has an MCU with a newer firmware, withdrawn when the device
// goes and reconsidered when one of its products' information changes; and
// device-updated after an installation, once a device of the product is back
// and its update information has arrived. At most one update-available
// notification per device. GUI thread only.
class FwNotificationsManager : public QObject
{
    Q_OBJECT

public:
    // Both managers are kept weakly and must outlive this one; so must the list.
    FwNotificationsManager(const std::shared_ptr<Notifications::NotificationsManager> &notificationManager,
                           const std::shared_ptr<FwPackagesManager> &packageManager, DevicesList *devices);
    ~FwNotificationsManager() override;

    // For the device that carries the product (the last one met), or for the
    // next one that is ready; a second call for the product replaces a waiting one.
    void showDeviceUpdatedNotification(const QString &productName);

signals:
    void newVersionAvailable(DeviceControllerPtr device);
    void openProductSettingsRequested(Global::DeviceId devId);

private slots:
    void onDeviceInserted(const DeviceControllerPtr &device);
    void onDeviceRemoved(const DeviceControllerPtr &device);
    void onFwInfoChanged(const QString &productName);

private:
    std::shared_ptr<Notifications::INotification> showUpdateAvailableNotification(const DeviceControllerPtr &device);
    void removeNotification(const std::weak_ptr<Notifications::INotification> &notification);
    void showDeviceUpdated(const DeviceControllerPtr &device);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace FwUpdateUtils
