#pragma once


#include <QObject>

#include <memory>

namespace Profiles {
class ProfileResolvingManager;
}
namespace ToastNotifications {
class ToastNotificationsManager;
}
namespace Translator {
class Translator;
}

namespace Ui::AppSettings {

// The application settings overlay. Until its screen is built it keeps what the core model gives it.
class AppSettingsModel : public QObject
{
    Q_OBJECT

public:
    AppSettingsModel(const std::shared_ptr<::Translator::Translator> &translator, const std::shared_ptr<::Profiles::ProfileResolvingManager> &resolvingManager, const std::shared_ptr<::ToastNotifications::ToastNotificationsManager> &toasts, QObject *parent = nullptr);
    ~AppSettingsModel() override;

private:
    std::weak_ptr<::Translator::Translator> m_translator;
    std::weak_ptr<::Profiles::ProfileResolvingManager> m_resolvingManager;
    std::weak_ptr<::ToastNotifications::ToastNotificationsManager> m_toasts;
};

} // namespace Ui::AppSettings
