// The software update model on the real packages manager and update process
// over the software tests' server, with an installer lock in memory: the
// check's outcomes and their order, the new-version notification kept in
// step with the announcements, the update's states and texts (a refused
// second start, failures of every kind, an installer command that succeeds),
// the automatic check, and the report of an update installed before start.

#include "SoftwareTestSupport.h"
#include "common/LogCapture.h"
#include "foundation/AppVersion.h"
#include "platform/fake/FakeInstallerLock.h"
#include "services/notifications/NotificationsManager.h"
#include "services/notifications/ToastNotificationsManager.h"
#include "services/software/SwPackagesManager.h"
#include "ui/swupdate/SwUpdateModel.h"
#include "translations/Translations.h"
#include "ui/swupdate/SwUpdateNotifications.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTranslator>

using namespace SoftwareTest;
using Ui::SwUpdate::SwUpdateModel;
using ToastNotifications::ToastType;

namespace {

const QByteArray Package = QByteArray("the 1.2.0 package ").repeated(2000);
const QString Source = QStringLiteral("linux/Tavrin-1.2.0.deb");

QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

QString versionPath()
{
    return QStringLiteral("%1/%2_ver.txt").arg(dataFolder(), QCoreApplication::applicationName());
}

QString installerPath()
{
    return QStringLiteral("%1/%2 updater.deb").arg(dataFolder(), QCoreApplication::applicationName());
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

} // namespace

class TestSwUpdateModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void checkFindsNoNewerVersion_data();
    void checkFindsNoNewerVersion();
    void checkFindsNewerVersion();
    void checkFindsKnownNewerVersion();
    void failedCheck_data();
    void failedCheck();
    void announcementsKeepOneNotification();
    void update_data();
    void update();
    void updateDuringInstallationIsRefused();
    void autocheck();
    void installedBeforeStart();
    void notifications();
    void notificationsFollowTheLanguage_data();
    void notificationsFollowTheLanguage();

private:
    std::unique_ptr<SwUpdateModel> makeModel();
    void offer(const QString &version, const QByteArray &package = Package)
    {
        m_server->offer(index(version, Source, integrityOf(Package)), notes(version));
        m_server->serve(Source, HttpsTestServer::ok(package));
    }
    int newSwNotifications() const
    {
        int count = 0;
        for (int i = 0; i < m_notifications->notificationsCount(); ++i)
            count += qobject_cast<Ui::SwUpdate::NewSwNotification *>(m_notifications->notification(i).get()) ? 1 : 0;
        return count;
    }
    QStringList toastMessages() const
    {
        QStringList messages;
        for (int i = 0; i < m_toasts->toastsCount(); ++i)
            messages.append(m_toasts->toast(i).message);
        return messages;
    }

    std::optional<Server> m_server;
    std::shared_ptr<SwUpdateUtils::SwPackagesManager> m_packages;
    std::shared_ptr<Notifications::NotificationsManager> m_notifications;
    std::shared_ptr<ToastNotifications::ToastNotificationsManager> m_toasts;
    std::shared_ptr<Platform::FakeInstallerLock> m_lock;
};

void TestSwUpdateModel::init()
{
    QDir(dataFolder()).removeRecursively();
    QVERIFY(QDir().mkpath(dataFolder()));
    m_server.emplace();
    CommonUtils::writeSetting("autocheckFlag", false);
    CommonUtils::writeSetting("SwUpdate/installerCommand", QStringList {"/bin/sh", "-c", "exit 0", "sh", "%1"});
    m_packages = std::make_shared<SwUpdateUtils::SwPackagesManager>();
    m_notifications = std::make_shared<Notifications::NotificationsManager>();
    m_toasts = std::make_shared<ToastNotifications::ToastNotificationsManager>();
    m_lock = std::make_shared<Platform::FakeInstallerLock>();
}

void TestSwUpdateModel::cleanup()
{
    m_packages.reset();
    m_server.reset();
    CommonUtils::writeSetting("autocheckFlag", QVariant());
    CommonUtils::writeSetting("SwUpdate/installerCommand", QVariant());
    QDir(dataFolder()).removeRecursively();
}

std::unique_ptr<SwUpdateModel> TestSwUpdateModel::makeModel()
{
    return std::make_unique<SwUpdateModel>(m_packages, m_notifications, m_toasts, m_lock);
}

void TestSwUpdateModel::checkFindsNoNewerVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::newRow("the running one") << "1.1.2";
    QTest::newRow("an older one") << "1.0.9";
}

void TestSwUpdateModel::checkFindsNoNewerVersion()
{
    QFETCH(QString, version);
    offer(version);
    const auto model = makeModel();
    QSignalSpy ask(model.get(), &SwUpdateModel::openAskPopup);
    model->checkSwUpdate();
    QCOMPARE(model->checkingState(), SwUpdateModel::Checking);
    QTRY_COMPARE_WITH_TIMEOUT(model->checkingState(), SwUpdateModel::ReadyToCheck, 15000);
    QCOMPARE(model->serverAppVersion(), version);
    QCOMPARE(ask.size(), 0);
    QCOMPARE(toastMessages(), QStringList {"You have the latest version. No updates available"});
    QCOMPARE(m_toasts->toast(0).type, ToastType::Info);
    QCOMPARE(newSwNotifications(), 0);
}

void TestSwUpdateModel::checkFindsNewerVersion()
{
    offer("1.2.0");
    const auto model = makeModel();
    QStringList order;
    connect(model.get(), &SwUpdateModel::serverAppVersionChanged, this, [&] { order << "version"; });
    connect(model.get(), &SwUpdateModel::checkingStateChanged, this,
            [&] { order << QStringLiteral("state %1").arg(model->checkingState()); });
    connect(m_notifications.get(), &Notifications::NotificationsManager::notificationInserted, this,
            [&] { order << "notification"; });
    connect(model.get(), &SwUpdateModel::openAskPopup, this, [&] { order << "ask"; });
    model->checkSwUpdate();
    QTRY_VERIFY_WITH_TIMEOUT(order.contains("ask"), 15000);
    QCOMPARE(order, (QStringList {"state 1", "version", "state 2", "notification", "ask"}));
    QCOMPARE(model->serverAppVersion(), QStringLiteral("1.2.0"));
    QVERIFY(toastMessages().isEmpty());
}

void TestSwUpdateModel::checkFindsKnownNewerVersion()
{
    offer("1.2.0");
    const auto model = makeModel();
    QSignalSpy ask(model.get(), &SwUpdateModel::openAskPopup);
    model->checkSwUpdate();
    QTRY_COMPARE_WITH_TIMEOUT(ask.size(), 1, 15000);
    // The manager announces nothing new the second time: the check itself
    // leaves "Checking...".
    model->checkSwUpdate();
    QCOMPARE(model->checkingState(), SwUpdateModel::Checking);
    QTRY_COMPARE_WITH_TIMEOUT(ask.size(), 2, 15000);
    QCOMPARE(model->checkingState(), SwUpdateModel::ReadyToUpdate);
    QCOMPARE(newSwNotifications(), 1);
}

void TestSwUpdateModel::failedCheck_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("told");
    QTest::newRow("server error") << QByteArray() << "Update check failed. Please verify your Internet connection and try again.";
    QTest::newRow("index refused") << QByteArray("{\"version\": 7}") << "Update check failed. Please try again.";
}

// The reason stays shown until closed, as the firmware check's does.
void TestSwUpdateModel::failedCheck()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, told);
    offer("1.2.0");
    const auto model = makeModel();
    QSignalSpy ask(model.get(), &SwUpdateModel::openAskPopup);
    model->checkSwUpdate();
    QTRY_COMPARE_WITH_TIMEOUT(ask.size(), 1, 15000);
    m_server->serve("index.json", answer.isEmpty() ? HttpsTestServer::status(500) : HttpsTestServer::ok(answer));
    QSignalSpy failed(model.get(), &SwUpdateModel::serverCommunicationError);
    model->checkSwUpdate();
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 15000);
    QCOMPARE(model->checkingState(), SwUpdateModel::ReadyToCheck);
    QCOMPARE(toastMessages(), QStringList {told});
    QCOMPARE(m_toasts->toast(0).type, ToastType::Error);
    QCOMPARE(m_toasts->toast(0).expiration, ToastNotifications::ExpirationPolicy::Never);
    QCOMPARE(model->serverAppVersion(), QStringLiteral("1.2.0"));
    QCOMPARE(newSwNotifications(), 1);
}

void TestSwUpdateModel::announcementsKeepOneNotification()
{
    const auto model = makeModel();
    QSignalSpy ask(model.get(), &SwUpdateModel::openAskPopup);
    const auto announce = [&](const QString &version) {
        offer(version);
        model->checkSwUpdate();
        QTRY_COMPARE_WITH_TIMEOUT(model->serverAppVersion(), version, 15000);
    };
    announce("1.2.0");
    announce("1.3.0");
    QCOMPARE(newSwNotifications(), 1);
    QCOMPARE(m_notifications->notificationsCount(), 1);
    // Removed from the panel by the user: the next one comes without a removal.
    m_notifications->removeNotification(m_notifications->notification(0)->id());
    announce("1.4.0");
    QCOMPARE(newSwNotifications(), 1);
    // Not newer: gone, ready to check.
    announce("1.1.2");
    QCOMPARE(newSwNotifications(), 0);
    QTRY_COMPARE(model->checkingState(), SwUpdateModel::ReadyToCheck);
}

void TestSwUpdateModel::update_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("message");
    const QString retry = "Update failed. Please restart the update.";
    QTest::newRow("installed") << "ok" << int(SwUpdateModel::Installed)
                               << "Latest Software version has been installed successfully!";
    QTest::newRow("no connection") << "unreachable" << int(SwUpdateModel::DownloadFailed)
                                   << "Update failed. Please check Internet Connection and restart the update.";
    QTest::newRow("mismatched installer") << "mismatch" << int(SwUpdateModel::InstallationFailed) << retry;
    QTest::newRow("installer fails") << "exit 3" << int(SwUpdateModel::InstallationFailed) << retry;
    QTest::newRow("stored installer unreadable") << "unreadable" << int(SwUpdateModel::InstallationFailed) << retry;
}

void TestSwUpdateModel::update()
{
    QFETCH(QString, setup);
    QFETCH(int, state);
    QFETCH(QString, message);
    offer("1.2.0", setup == "mismatch" ? QByteArray("another package") : Package);
    if (setup == "unreachable")
        CommonUtils::writeSetting("SwUpdate/serverUrl", "https://127.0.0.1:1/sw");
    if (setup == "exit 3")
        CommonUtils::writeSetting("SwUpdate/installerCommand", QStringList {"/bin/sh", "-c", "exit 3", "sh", "%1"});
    if (setup == "unreadable") {
        // A stored installer that cannot be hashed fails with a FileError.
        writeFile(versionPath(), "1.2.0");
        QVERIFY(QDir().mkpath(installerPath()));
    }
    const auto model = makeModel();
    QStringList order;
    connect(model.get(), &SwUpdateModel::popupStateChanged, this,
            [&] { order << QStringLiteral("state %1").arg(model->popupState()); });
    connect(model.get(), &SwUpdateModel::openSwUpdatePopup, this, [&] { order << "open"; });
    connect(model.get(), &SwUpdateModel::popupMsgChanged, this, [&] { order << "message"; });
    model->updateApplication();
    // Shown before the first stage.
    QCOMPARE(order.mid(0, 2), (QStringList {"state 1", "open"}));
    QCOMPARE(model->currentProgressPoint(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(int(model->popupState()), state, 15000);
    QCOMPARE(model->popupMsg(), message);
    QCOMPARE(model->maxProgressPoint(), 100);
    if (setup == "ok")
        QCOMPARE(model->currentProgressPoint(), 100);
    QVERIFY(!m_lock->isHeld());
}

void TestSwUpdateModel::updateDuringInstallationIsRefused()
{
    offer("1.2.0");
    m_server->serve(Source, HttpsTestServer::held(HttpsTestServer::ok(Package)));
    const auto model = makeModel();
    QSignalSpy opened(model.get(), &SwUpdateModel::openSwUpdatePopup);
    model->updateApplication();
    QTRY_COMPARE_WITH_TIMEOUT(m_server->count(Source), 1, 15000);
    LogCapture log("ui.sw_upd.model");
    model->updateApplication();
    // The popup is shown again, nothing else starts.
    QCOMPARE(opened.size(), 2);
    QVERIFY(log.messages().contains("An update is already being installed"));
    QCOMPARE(m_server->count("index.json"), 1);
    QCOMPARE(model->popupState(), SwUpdateModel::Installation);
}

void TestSwUpdateModel::autocheck()
{
    const auto model = makeModel();
    QVERIFY(!model->autocheck());
    QSignalSpy changed(model.get(), &SwUpdateModel::autocheckChanged);
    model->setAutocheck(false);
    QCOMPARE(changed.size(), 0);
    offer("1.1.2");
    model->setAutocheck(true);
    QCOMPARE(changed.size(), 1);
    QVERIFY(model->autocheck());
    QCOMPARE(CommonUtils::readSetting("autocheckFlag").toBool(), true);
    // The automatic check's announcement: no toast, no question.
    QTRY_COMPARE_WITH_TIMEOUT(model->serverAppVersion(), QStringLiteral("1.1.2"), 15000);
    QVERIFY(toastMessages().isEmpty());
    model->setAutocheck(false);
}

void TestSwUpdateModel::installedBeforeStart()
{
    // Another version's file reports nothing: the model made after it
    // reports its own a second later, and only that.
    writeFile(versionPath(), "1.0.0");
    const auto other = makeModel();
    QVERIFY(!QFile::exists(versionPath()));
    writeFile(versionPath(), CommonUtils::applicationVersion().toString().toUtf8());
    writeFile(installerPath(), Package);
    QElapsedTimer clock;
    clock.start();
    const auto model = makeModel();
    QVERIFY(!QFile::exists(versionPath()) && !QFile::exists(installerPath()));
    QStringList order;
    connect(m_toasts.get(), &ToastNotifications::ToastNotificationsManager::toastInserted, this, [&] { order << "toast"; });
    connect(m_notifications.get(), &Notifications::NotificationsManager::notificationInserted, this,
            [&] { order << "notification"; });
    QTRY_COMPARE_WITH_TIMEOUT(order.size(), 2, 10000);
    QVERIFY(clock.elapsed() >= 1000);
    QCOMPARE(order, (QStringList {"toast", "notification"}));
    QCOMPARE(toastMessages(), QStringList {"Latest Software version has been installed successfully!"});
    QCOMPARE(m_toasts->toast(0).type, ToastType::Success);
    QCOMPARE(m_notifications->notificationsCount(), 1);
    QCOMPARE(m_notifications->notification(0)->title(), QStringLiteral("Update Successful"));
    QCOMPARE(m_notifications->notification(0)->model()->componentUrl(),
             QUrl("qrc:/qt/qml/Nv/SwUpdate/qml/SuccessfulSwUpdateNotificationDelegate.qml"));
}

void TestSwUpdateModel::notifications()
{
    offer("1.2.0");
    const auto model = makeModel();
    model->checkSwUpdate();
    QTRY_COMPARE_WITH_TIMEOUT(newSwNotifications(), 1, 15000);
    auto notification = m_notifications->notification(0);
    QCOMPARE(notification->title(), QStringLiteral("Software Updates Available"));
    Notifications::INotificationModel *notificationModel = notification->model();
    QCOMPARE(notification->model(), notificationModel);
    auto *newModel = qobject_cast<Ui::SwUpdate::NewSwNotificationModel *>(notificationModel);
    QVERIFY(newModel);
    QCOMPARE(newModel->componentUrl(), QUrl("qrc:/qt/qml/Nv/SwUpdate/qml/NewSwNotificationDelegate.qml"));
    QSignalSpy settings(model.get(), &SwUpdateModel::openAppSettingsRequested);
    QVERIFY(QMetaObject::invokeMethod(newModel, "openAppSettings"));
    QCOMPARE(settings.size(), 1);

    // Destroyed with its notification, once the manager lets go of it.
    QPointer<QObject> guard(newModel);
    std::weak_ptr<Notifications::INotification> weak = notification;
    m_notifications->removeNotification(notification->id());
    QVERIFY(guard);
    notification.reset();
    QVERIFY(weak.expired());
    QVERIFY(!guard);
}

// Made in English, both notifications read in the language chosen since,
// through their models too, and in English again without it.
void TestSwUpdateModel::notificationsFollowTheLanguage_data()
{
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<QStringList>("texts"); // the new version's title and text, the installed one's
    QTest::newRow("de") << QLocale::German
                        << QStringList{"Software-Updates verfügbar",
                                       "Eine neuere Version der Software ist verfügbar. Um sie zu installieren, öffnen "
                                       "Sie bitte die App-Einstellungen.",
                                       "Update erfolgreich", "Die neuste Software-Version wurde erfolgreich installiert!"};
    QTest::newRow("fr") << QLocale::French
                        << QStringList{"Mises à jour logicielles disponibles",
                                       "La dernière version de l'application est disponible. Veuillez vous rendre dans "
                                       "les Paramètres pour l'installer.",
                                       "Mise à jour réussie", "La dernière version du logiciel a été installée avec succès !"};
}

void TestSwUpdateModel::notificationsFollowTheLanguage()
{
    QFETCH(QLocale::Language, language);
    QFETCH(QStringList, texts);
    const Ui::SwUpdate::NewSwNotification available;
    const Ui::SwUpdate::SuccessfulSwUpdateNotification installed;
    const auto read = [&] {
        return QStringList{available.title(), available.description(), installed.model()->title(),
                           installed.model()->description()};
    };
    const QStringList english = read();
    QCOMPARE(english.first(), QStringLiteral("Software Updates Available"));
    QTranslator catalogue;
    QVERIFY(Translations::loadCatalogue(catalogue, QLocale(language)));
    QCoreApplication::installTranslator(&catalogue);
    const auto removed = qScopeGuard([&] { QCoreApplication::removeTranslator(&catalogue); });
    QCOMPARE(read(), texts);
    QCOMPARE(available.model()->title(), texts.first());
    QCoreApplication::removeTranslator(&catalogue);
    QCOMPARE(read(), english);
}

QTEST_GUILESS_MAIN(TestSwUpdateModel)
#include "tst_swupdatemodel.moc"
