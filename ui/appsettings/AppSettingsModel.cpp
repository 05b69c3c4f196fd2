#include "ui/appsettings/AppSettingsModel.h"

namespace Ui::AppSettings {

AppSettingsModel::AppSettingsModel(const std::shared_ptr<::Translator::Translator> &translator, const std::shared_ptr<::Profiles::ProfileResolvingManager> &resolvingManager, const std::shared_ptr<::ToastNotifications::ToastNotificationsManager> &toasts, QObject *parent)
    : QObject(parent)
    , m_translator(translator)
    , m_resolvingManager(resolvingManager)
    , m_toasts(toasts)
{
}

AppSettingsModel::~AppSettingsModel() = default;
} // namespace Ui::AppSettings
