#pragma once

#include "qml/common/MessageRecorder.h"
#include "qml/common/QmlTestSetup.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class DevicesList;
class HttpsTestServer;
class QQmlEngine;
namespace Notifications {
class NotificationsManager;
}
namespace Platform {
class FakeInstallerLock;
class XdgAutostartEntry;
}
namespace Profiles {
class DevicesListView;
class ProfileResolvingManager;
}
namespace SwUpdateUtils {
class SwPackagesManager;
}
namespace ToastNotifications {
class ToastNotificationsManager;
}
namespace Translator {
class Translator;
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

namespace TestBench {

// The bench of the tutorial, settings and update QML tests: the three real
// models (as "coreModel" too, for the settings page's Review), an update
// server on loopback that the test fills, an autostart entry of its own,
// the translator, grabs and gallery paths, and the warnings a test logged.
class SettingsTestSetup : public QmlTestSetup
{
    Q_OBJECT
    Q_PROPERTY(QObject *tutorialModel READ tutorialModel NOTIFY modelsChanged)
    Q_PROPERTY(QObject *appSettingsModel READ appSettingsModel NOTIFY modelsChanged)
    Q_PROPERTY(QObject *swUpdateModel READ swUpdateModel NOTIFY modelsChanged)
    Q_PROPERTY(QString grabsDir READ grabsDir CONSTANT)
    Q_PROPERTY(QString galleryDir READ galleryDir CONSTANT)

public:
    explicit SettingsTestSetup(QObject *parent = nullptr);
    ~SettingsTestSetup() override;

    QObject *tutorialModel() const;
    QObject *appSettingsModel() const;
    QObject *swUpdateModel() const;
    QString grabsDir() const;
    QString galleryDir() const;

    // Fresh models: nothing completed, no update known, nothing stored.
    Q_INVOKABLE void reset();
    // The server's newest version; the installer matches the index unless
    // `mismatched`, and is held back while `held`.
    Q_INVOKABLE void offer(const QString &version, bool mismatched = false, bool held = false);
    // No server at all: every request is refused.
    Q_INVOKABLE void unplugServer();
    Q_INVOKABLE void replugServer();
    Q_INVOKABLE void useLanguage(const QString &language);
    Q_INVOKABLE bool autostartEnabled() const;
    Q_INVOKABLE int toastsCount() const;
    Q_INVOKABLE QString lastToast() const;
    Q_INVOKABLE void clearMessages();
    Q_INVOKABLE QStringList warnings() const;

signals:
    void modelsChanged();

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine);

private:
    QQmlEngine *m_engine = nullptr;
    QTemporaryDir m_autostartDir;
    std::unique_ptr<HttpsTestServer> m_server;
    std::shared_ptr<Translator::Translator> m_translator;
    std::shared_ptr<DevicesList> m_devices;
    std::unique_ptr<Profiles::DevicesListView> m_view;
    std::shared_ptr<Profiles::ProfileResolvingManager> m_resolving;
    std::shared_ptr<Notifications::NotificationsManager> m_notifications;
    std::shared_ptr<ToastNotifications::ToastNotificationsManager> m_toasts;
    std::shared_ptr<SwUpdateUtils::SwPackagesManager> m_packages;
    std::unique_ptr<Ui::SwUpdate::SwUpdateModel> m_swUpdate;
    std::unique_ptr<Ui::Tutorial::TutorialModel> m_tutorial;
    std::unique_ptr<Ui::AppSettings::AppSettingsModel> m_appSettings;
    MessageRecorder m_messages;
};

} // namespace TestBench
