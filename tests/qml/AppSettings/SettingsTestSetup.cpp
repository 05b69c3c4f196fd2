#include "qml/AppSettings/SettingsTestSetup.h"

#include "common/HttpsTestServer.h"
#include "devices/list/DevicesList.h"
#include "foundation/Settings.h"
#include "platform/XdgAutostartEntry.h"
#include "platform/fake/FakeInstallerLock.h"
#include "profiles/controllers/DevicesListView.h"
#include "profiles/core/ProfileResolvingManager.h"
#include "services/notifications/NotificationsManager.h"
#include "services/notifications/ToastNotificationsManager.h"
#include "services/software/SwPackagesManager.h"
#include "services/system/Autostart.h"
#include "translations/Translator.h"
#include "ui/appsettings/AppSettingsModel.h"
#include "ui/swupdate/SwUpdateModel.h"
#include "ui/tutorial/TutorialModel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStandardPaths>

namespace TestBench {

namespace {

const QByteArray Package = QByteArray("the package ").repeated(4000);

} // namespace

SettingsTestSetup::SettingsTestSetup(QObject *parent)
    : QmlTestSetup(parent)
{
    QDir().mkpath(grabsDir());
}

SettingsTestSetup::~SettingsTestSetup()
{
    m_appSettings.reset();
    m_tutorial.reset();
    m_swUpdate.reset();
    m_packages.reset();
}

void SettingsTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    QmlTestSetup::qmlEngineAvailable(engine);
    m_engine = engine;
    m_appSettings.reset();
    m_tutorial.reset();
    m_swUpdate.reset();
    m_translator = std::make_shared<Translator::Translator>([] { return QStringLiteral("en"); });
    m_translator->setLanguage(QStringLiteral("en"));
    connect(m_translator.get(), &Translator::Translator::translationsReloaded, engine, &QQmlEngine::retranslate);
    reset();
}

void SettingsTestSetup::reset()
{
    m_appSettings.reset();
    m_tutorial.reset();
    m_swUpdate.reset();
    m_packages.reset();
    m_resolving.reset();
    m_view.reset();
    m_server = std::make_unique<HttpsTestServer>();
    CommonUtils::writeSetting("SwUpdate/serverUrl", m_server->url(QStringLiteral("/sw")).toString());
    CommonUtils::writeSetting("SwUpdate/installerCommand", QStringList {"/bin/sh", "-c", "exit 0", "sh", "%1"});
    CommonUtils::writeSetting("autocheckFlag", false);
    CommonUtils::writeSetting("Tutorial/completedTutorials", QVariant());
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/logs")).removeRecursively();
    QFile::remove(m_autostartDir.filePath(QStringLiteral("Tavrin.desktop")));
    m_devices = std::make_shared<DevicesList>();
    m_view = std::make_unique<Profiles::DevicesListView>(m_devices.get());
    m_resolving = std::make_shared<Profiles::ProfileResolvingManager>(m_view.get(), nullptr, nullptr);
    m_notifications = std::make_shared<Notifications::NotificationsManager>();
    m_toasts = std::make_shared<ToastNotifications::ToastNotificationsManager>();
    m_packages = std::make_shared<SwUpdateUtils::SwPackagesManager>();
    m_swUpdate = std::make_unique<Ui::SwUpdate::SwUpdateModel>(m_packages, m_notifications, m_toasts,
                                                              std::make_shared<Platform::FakeInstallerLock>());
    m_tutorial = std::make_unique<Ui::Tutorial::TutorialModel>(m_devices, m_translator);
    m_appSettings = std::make_unique<Ui::AppSettings::AppSettingsModel>(
        m_translator, m_resolving, m_toasts,
        std::make_shared<Platform::XdgAutostartEntry>(QStringLiteral("Tavrin"), m_autostartDir.path()));
    for (QObject *model : {static_cast<QObject *>(m_swUpdate.get()), static_cast<QObject *>(m_tutorial.get()),
                           static_cast<QObject *>(m_appSettings.get())})
        QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    if (m_engine)
        m_engine->rootContext()->setContextProperty(QStringLiteral("coreModel"), this);
    emit modelsChanged();
}

QObject *SettingsTestSetup::tutorialModel() const { return m_tutorial.get(); }
QObject *SettingsTestSetup::appSettingsModel() const { return m_appSettings.get(); }
QObject *SettingsTestSetup::swUpdateModel() const { return m_swUpdate.get(); }

QString SettingsTestSetup::grabsDir() const
{
    return QStringLiteral(TAVRIN_SETTINGS_TEST_BUILD_DIR "/grabs");
}

QString SettingsTestSetup::galleryDir() const
{
    return QStringLiteral(TAVRIN_SETTINGS_TEST_BUILD_DIR);
}

void SettingsTestSetup::offer(const QString &version, bool mismatched, bool held)
{
    const QString source = QStringLiteral("Tavrin-%1.deb").arg(version);
    const QByteArray integrity = QCryptographicHash::hash(Package, QCryptographicHash::Sha512).toBase64();
    const QJsonObject index {{"version", version}, {"releaseDate", "2026-04-01T12:30:00.000Z"},
                             {"integrity", QString::fromLatin1(integrity)}, {"source", source},
                             {"releaseNotes", "Faster start."}};
    m_server->route("/sw/index.json", HttpsTestServer::ok(QJsonDocument(index).toJson(QJsonDocument::Compact)));
    const HttpsTestServer::Route package = HttpsTestServer::ok(mismatched ? QByteArray("another package") : Package);
    m_server->route("/sw/" + source.toUtf8(), held ? HttpsTestServer::held(package) : package);
}

void SettingsTestSetup::unplugServer()
{
    CommonUtils::writeSetting("SwUpdate/serverUrl", "https://127.0.0.1:1/sw");
}

void SettingsTestSetup::replugServer()
{
    CommonUtils::writeSetting("SwUpdate/serverUrl", m_server->url(QStringLiteral("/sw")).toString());
}

void SettingsTestSetup::useLanguage(const QString &language)
{
    m_translator->setLanguage(language);
}

bool SettingsTestSetup::autostartEnabled() const
{
    Platform::XdgAutostartEntry entry(QStringLiteral("Tavrin"), m_autostartDir.path());
    return Autostart::isEnabled(entry, QStringLiteral("Tavrin"));
}

int SettingsTestSetup::toastsCount() const
{
    return m_toasts->toastsCount();
}

QString SettingsTestSetup::lastToast() const
{
    return m_toasts->toastsCount() > 0 ? m_toasts->toast(0).message : QString();
}

void SettingsTestSetup::clearMessages()
{
    m_messages.clear();
}

QStringList SettingsTestSetup::warnings() const
{
    return m_messages.messages();
}

} // namespace TestBench
