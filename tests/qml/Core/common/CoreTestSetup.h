#pragma once

#include "qml/Core/common/RecordingTestSetup.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

class QQmlEngine;

namespace Notifications {
class NotificationsManager;
}
namespace ToastNotifications {
class ToastNotificationsManager;
}
namespace Translator {
class Translator;
}
class DevicesList;

namespace Ui {
class DeviceModel;
class PatchNotesModel;
}
namespace Ui::Banner {
class BannerModel;
}
namespace Ui::AppSettings {
class AppSettingsModel;
}
namespace Ui::SwUpdate {
class SwUpdateModel;
}
namespace Ui::Tutorial {
class TutorialModel;
}
namespace SwUpdateUtils {
class SwPackagesManager;
}
namespace Ui::FwUpdate {
class FwUpdatePopupModel;
}
namespace Ui::Notifications {
class NotificationsListModel;
}
namespace Ui::ToastNotifications {
class ToastNotificationsListModel;
}

namespace TestBench {

// The bench of the main window's QML tests: "coreModel" is a fresh
// FakeCoreModel.qml (beside this file) whenever a test asks, with real
// notifications and toasts models over real managers, a real active device
// model and patch-notes model with no device and a real banner model; "appSettingsLocation"
// a settings file of its own per test; the shell's translator; and the
// warnings a test logged.
class CoreTestSetup : public RecordingTestSetup
{
    Q_OBJECT
    Q_PROPERTY(QObject *coreModel READ coreModel NOTIFY coreModelChanged)

public:
    explicit CoreTestSetup(QObject *parent = nullptr);
    ~CoreTestSetup() override;

    QObject *coreModel() const;

    // A new fake in "coreModel", the former one destroyed.
    Q_INVOKABLE QObject *resetCoreModel();
    // An empty settings file of its own in "appSettingsLocation".
    Q_INVOKABLE QUrl freshSettings();

    Q_INVOKABLE QString addNotification(const QString &title, const QString &description);
    Q_INVOKABLE void removeNotification(const QString &id);
    Q_INVOKABLE int notificationsCount() const;
    Q_INVOKABLE void clearNotifications();

    // Switches the shell's translator ("en", "de", "fr"); the engine
    // translates again when the catalogue is loaded.
    Q_INVOKABLE void useLanguage(const QString &language);

    // The fake firmware update model's popup model, a real one made anew
    // with the fake.
    Q_INVOKABLE void setFwPopup(int state, const QString &message, double progress);


signals:
    void coreModelChanged();

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine);

private:
    std::shared_ptr<::Notifications::NotificationsManager> m_notifications;
    std::shared_ptr<::ToastNotifications::ToastNotificationsManager> m_toasts;
    std::unique_ptr<Ui::Notifications::NotificationsListModel> m_notificationsModel;
    std::unique_ptr<Ui::ToastNotifications::ToastNotificationsListModel> m_toastsModel;
    // The side bar and the patch-notes popup take these types only: real
    // ones with no device.
    std::shared_ptr<DevicesList> m_devicesList;
    std::unique_ptr<Ui::DeviceModel> m_activeDeviceModel;
    std::unique_ptr<Ui::PatchNotesModel> m_patchNotesModel;
    std::shared_ptr<Translator::Translator> m_translator;
    // On a cache with only the built-in banner.
    std::unique_ptr<Ui::Banner::BannerModel> m_bannerModel;
    // Real ones for the popups and the settings page, which take these types
    // only: every tutorial completed, no automatic check, an unreachable
    // update server, an autostart entry of the bench's own.
    std::shared_ptr<SwUpdateUtils::SwPackagesManager> m_swPackages;
    std::unique_ptr<Ui::SwUpdate::SwUpdateModel> m_swUpdateModel;
    std::unique_ptr<Ui::Tutorial::TutorialModel> m_tutorialModel;
    std::unique_ptr<Ui::AppSettings::AppSettingsModel> m_appSettingsModel;
    QTemporaryDir m_autostartDir;
    std::unique_ptr<Ui::FwUpdate::FwUpdatePopupModel> m_fwPopupModel;
    QPointer<QObject> m_coreModel;
    QQmlEngine *m_engine = nullptr;
    QTemporaryDir m_settingsDir;
    int m_settingsFiles = 0;
};

} // namespace TestBench
