#include "ui/swupdate/SwUpdateModel.h"

namespace Ui::SwUpdate {

SwUpdateModel::SwUpdateModel(const std::shared_ptr<::SwUpdateUtils::SwPackagesManager> &packages, const std::shared_ptr<::Notifications::NotificationsManager> &notifications, const std::shared_ptr<::ToastNotifications::ToastNotificationsManager> &toasts, QObject *parent)
    : QObject(parent)
    , m_packages(packages)
    , m_notifications(notifications)
    , m_toasts(toasts)
{
}

SwUpdateModel::~SwUpdateModel() = default;
} // namespace Ui::SwUpdate
