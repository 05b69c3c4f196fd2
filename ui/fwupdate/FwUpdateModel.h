#pragma once

#include "devices/abstraction/DeviceController.h"

#include <QObject>

#include <memory>

namespace FwUpdateUtils {
class FwNotificationsManager;
class FwPackagesManager;
class FwUpdateProcessesManager;
} // namespace FwUpdateUtils
namespace ToastNotifications {
class ToastNotificationsManager;
}

namespace Ui::FwUpdate {

// The firmware update screen of the active device, whatever its status. Until its screen is built it keeps what the
// core model gives it.
class FwUpdateModel : public QObject
{
    Q_OBJECT

public:
    FwUpdateModel(const std::shared_ptr<::FwUpdateUtils::FwUpdateProcessesManager> &processes, const std::shared_ptr<::FwUpdateUtils::FwPackagesManager> &packages, const std::shared_ptr<::FwUpdateUtils::FwNotificationsManager> &notifications, const std::shared_ptr<::ToastNotifications::ToastNotificationsManager> &toasts, QObject *parent = nullptr);
    ~FwUpdateModel() override;

    void setDevice(const DeviceControllerPtr &dev);
    // The device given last, while it exists.
    [[nodiscard]] DeviceControllerPtr device() const;

private:
    std::weak_ptr<::FwUpdateUtils::FwUpdateProcessesManager> m_processes;
    std::weak_ptr<::FwUpdateUtils::FwPackagesManager> m_packages;
    std::weak_ptr<::FwUpdateUtils::FwNotificationsManager> m_notifications;
    std::weak_ptr<::ToastNotifications::ToastNotificationsManager> m_toasts;
    std::weak_ptr<DeviceController> m_device;
};

} // namespace Ui::FwUpdate
