#pragma once


#include <QObject>

#include <memory>

namespace Notifications {
class NotificationsManager;
}
namespace SwUpdateUtils {
class SwPackagesManager;
}
namespace ToastNotifications {
class ToastNotificationsManager;
}

namespace Ui::SwUpdate {

// The software update flow. Until its screen is built it keeps what the core model gives it.
class SwUpdateModel : public QObject
{
    Q_OBJECT

public:
    SwUpdateModel(const std::shared_ptr<::SwUpdateUtils::SwPackagesManager> &packages, const std::shared_ptr<::Notifications::NotificationsManager> &notifications, const std::shared_ptr<::ToastNotifications::ToastNotificationsManager> &toasts, QObject *parent = nullptr);
    ~SwUpdateModel() override;

signals:
    // The flow wants the application settings shown.
    void openAppSettingsRequested();

private:
    std::weak_ptr<::SwUpdateUtils::SwPackagesManager> m_packages;
    std::weak_ptr<::Notifications::NotificationsManager> m_notifications;
    std::weak_ptr<::ToastNotifications::ToastNotificationsManager> m_toasts;
};

} // namespace Ui::SwUpdate
