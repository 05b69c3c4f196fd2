#include "ui/fwupdate/FwUpdateModel.h"

namespace Ui::FwUpdate {

FwUpdateModel::FwUpdateModel(const std::shared_ptr<::FwUpdateUtils::FwUpdateProcessesManager> &processes, const std::shared_ptr<::FwUpdateUtils::FwPackagesManager> &packages, const std::shared_ptr<::FwUpdateUtils::FwNotificationsManager> &notifications, const std::shared_ptr<::ToastNotifications::ToastNotificationsManager> &toasts, QObject *parent)
    : QObject(parent)
    , m_processes(processes)
    , m_packages(packages)
    , m_notifications(notifications)
    , m_toasts(toasts)
{
}

FwUpdateModel::~FwUpdateModel() = default;

void FwUpdateModel::setDevice(const DeviceControllerPtr &dev)
{
    m_device = dev;
}

DeviceControllerPtr FwUpdateModel::device() const
{
    return m_device.lock();
}
} // namespace Ui::FwUpdate
