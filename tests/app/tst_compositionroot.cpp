// The composition root built in the test's process over fakes of the
// system: a main window that fails to load, "--minimize", later starts, the
// pictures a window closed to the tray showed,
// the update check from the tray and its answers as balloons, the session
// lock, a firmware installation that a quit or a lock waits for, a macro recording against profile switches, the
// quit and its log lines, and a profile change saved when the program is ended right after it (tray Quit, SIGTERM,
// SIGHUP, both signals, one more during the quit), and one made on a full disk, told and written once the disk has
// room.

#include "app/CompositionRoot.h"
#include "app/QuitControl.h"
#include "app/QuitOnSignal.h"
#include "common/FileSizeLimit.h"
#include "common/FutureOutcome.h"
#include "common/KestrelImage.h"
#include "common/LogCapture.h"
#include "common/OwnMounts.h"
#include "common/SilentServer.h"
#include "common/TransferTimeout.h"
#include "devices/abstraction/IFwUpdate.h"
#include "devices/abstraction/ProtocolCollection.h"
#include "devices/list/DevicesList.h"
#include "foundation/Settings.h"
#include "hid/DeviceDetector.h"
#include "hid/FakeHidApi.h"
#include "platform/fake/FakeColorScheme.h"
#include "platform/fake/FakeForegroundWindows.h"
#include "platform/fake/FakeMediaPlatform.h"
#include "platform/fake/FakeSessionEventSource.h"
#include "platform/fake/FakeSingleInstance.h"
#include "platform/fake/FakeDesktopNotifications.h"
#include "platform/fake/FakeTrayPresence.h"
#include "profiles/core/ProfilesManager.h"
#include "qml/QmlEngineSetup.h"
#include "services/firmware/FwUpdateProcessesManager.h"
#include "services/firmware/UpdateAvailableChecker.h"
#include "services/system/ForegroundAppWatcher.h"
#include "translations/Translator.h"
#include "ui/core/AppStateModel.h"
#include "ui/core/CoreModel.h"
#include "ui/fwupdate/FwUpdateModel.h"
#include "ui/fwupdate/FwUpdatePopupModel.h"
#include "platform/fake/FakeInputCapture.h"
#include "platform/fake/FakeSleepInhibitor.h"
#include "app/SessionManagerAnswer.h"
#include "profiles/core/Profile.h"
#include "profiles/properties/macros/MacrosProperty.h"
#include "ui/macros/MacroListModel.h"
#include "ui/macros/MacroRecordingModel.h"
#include "ui/profiles/ProfileModel.h"
#include "ui/profiles/ProfilesListModel.h"
#include "ui/toastnotifications/ToastNotificationsListModel.h"
#include "ui/tray/TrayIcon.h"
#include "ui/tray/TrayManager.h"
#include "ui/tray/TrayMenu.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFutureWatcher>
#include <QLibraryInfo>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickImageProvider>
#include <QQuickView>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QThreadPool>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <functional>

using namespace std::chrono_literals;
using App::CompositionRoot;

namespace {

// Pictures that count themselves from their decoding until the last image
// that shares their pixels, a scene graph texture's among them, lets go.
class CountedPictures : public QQuickImageProvider
{
public:
    CountedPictures()
        : QQuickImageProvider(QQuickImageProvider::Image)
    {
    }

    QImage requestImage(const QString &, QSize *size, const QSize &) override
    {
        const QSize side(64, 64);
        auto *pixels = new uchar[side.width() * side.height() * 4];
        ++live;
        QImage picture(
            pixels, side.width(), side.height(), QImage::Format_ARGB32_Premultiplied,
            [](void *info) {
                delete[] static_cast<uchar *>(info);
                --live;
            },
            pixels);
        picture.fill(Qt::darkCyan);
        *size = side;
        return picture;
    }

    static inline std::atomic<int> live{0};
};

} // namespace

class TestCompositionRoot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void modulesLoadFromResourcesAlone();
    void failingMainExitsWithMinusOne();
    void minimize_data();
    void minimize();
    void laterStartShowsTheWindow();
    void trayFreesThePicturesShown();
    void updateCheckResultAsBalloon_data();
    void updateCheckResultAsBalloon();
    void recordingBlocksSwitchesLockStopsIt();
    void checkForUpdatesFromTheTray_data();
    void checkForUpdatesFromTheTray();
    void installationOutlastsTheSession_data();
    void installationOutlastsTheSession();
    void sessionManagerSaveWritesWhatIsPending_data();
    void sessionManagerSaveWritesWhatIsPending();
    void lockRemovesDevicesUnlockBringsThemBack();
    void unlockWaitsForTheLocksCleanups();
    void quitLogsInOrder();
    void profileChangeSavedAtQuit_data();
    void profileChangeSavedAtQuit();
    void profileChangeOnAFullDisk_data();
    void profileChangeOnAFullDisk();
    void recordingEndsAtSuspendAndLock();
    void startDoesNotWaitForTheProfiles();
    // Last: their quits close every window of the process.
    void trayAnswerDecidesWhenItComes_data();
    void trayAnswerDecidesWhenItComes();
    void closingFollowsTheTrayOfTheMoment();

private:
    App::Environment environment(const QStringList &arguments = {QStringLiteral("Tavrin")},
                                 const QStringList &emulated = {})
    {
        App::Environment env;
        env.arguments = arguments;
        env.emulatedSetups = emulated;
        env.manifestsFile = QStringLiteral(TAVRIN_SHIPPED_MANIFESTS);
        env.makeDetector = [this] { return std::make_shared<NvHid::DeviceDetector>(m_hid, std::nullopt, 20ms); };
        env.foregroundApps = std::make_shared<SystemForegroundAppWatcher>(
            std::make_shared<Platform::FakeForegroundWindowSource>(), std::make_shared<Platform::FakeProcessInfo>());
        m_session = std::make_shared<Platform::FakeSessionEventSource>();
        m_session->makeReady();
        env.sessionEvents = m_session;
        env.colorScheme = std::make_shared<Platform::FakeColorScheme>();
        env.mediaPlatform = std::make_shared<Platform::FakeMediaPlatform>();
        env.singleInstance = &m_instance;
        env.tray = std::make_shared<Platform::FakeTrayPresence>();
        env.notices = std::make_shared<Platform::FakeDesktopNotifications>();
        m_capture = std::make_shared<Platform::FakeInputCapture>();
        env.inputCapture = m_capture;
        return env;
    }
    static QQuickWindow *mainWindow(CompositionRoot &root)
    {
        const QList<QObject *> objects = root.engine().rootObjects();
        return objects.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(objects.constFirst());
    }
    // Closed in the event loop, `then` run in its next turn: 0 where a quit
    // ended it, 7 where the turn after that did.
    static int closeIn(QQuickWindow *shown, const std::function<void()> &then = [] {})
    {
        QObject turn;
        QTimer::singleShot(0, shown, [shown, &turn, then] {
            shown->close();
            QTimer::singleShot(0, &turn, [&turn, then] {
                then();
                QTimer::singleShot(0, &turn, [] { QCoreApplication::exit(7); });
            });
        });
        return QApplication::exec();
    }
    static bool waitForDevices(CompositionRoot &root, qsizetype count)
    {
        return QTest::qWaitFor(
            [&root, count] { return root.devicesList().devices(DevicesList::Initialized).size() == count; }, 20000);
    }
    // The stored profiles are read on the thread pool after the start.
    static bool waitForProfiles(CompositionRoot &root)
    {
        return QTest::qWaitFor([&root] { return !root.profilesManager().isLoading(); }, 20000);
    }
    // A change of the active profile's name (at most 25 characters), saved
    // only after a delay.
    static Global::ProfileId renameActive(CompositionRoot &root, const QString &name)
    {
        Profiles::ProfilesManager &profiles = root.profilesManager();
        const Global::ProfileId id = profiles.activeProfileId();
        profiles.rename(id, name);
        return id;
    }
    static QByteArray profileFile(CompositionRoot &root, const Global::ProfileId &id)
    {
        QFile file(root.profilesManager().profileFilePath(id));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    FakeHidApi m_hid;
    Platform::FakeSingleInstance m_instance;
    std::shared_ptr<Platform::FakeSessionEventSource> m_session;
    std::shared_ptr<Platform::FakeInputCapture> m_capture;
};

void TestCompositionRoot::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Tavrin"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

void TestCompositionRoot::init()
{
    // No update server to reach.
    CommonUtils::writeSetting(QStringLiteral("FwUpdate/serverUrl"), QStringLiteral("https://127.0.0.1:9/"));
    CommonUtils::writeSetting(QStringLiteral("SwUpdate/serverUrl"), QStringLiteral("https://127.0.0.1:9/"));
    CommonUtils::writeSetting(QStringLiteral("language"), QStringLiteral("en"));
}

void TestCompositionRoot::modulesLoadFromResourcesAlone()
{
    // Nothing but the program's resources and Qt's own modules.
    QQmlApplicationEngine engine;
    engine.setImportPathList(
        {QString::fromLatin1(Tavrin::Qml::importPath), QLibraryInfo::path(QLibraryInfo::QmlImportsPath)});
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Nv/Core/qml/Main.qml")));
    QCOMPARE(engine.rootObjects().size(), 1);
    QVERIFY(qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst()));
    QQuickView tray;
    tray.engine()->setImportPathList(engine.importPathList());
    tray.setSource(QUrl(QString::fromLatin1(Ui::Tray::TrayMenu::documentUrl)));
    QCOMPARE(tray.status(), QQuickView::Ready);
    for (const char *module : {"Core", "FramelessWindow", "Tray", "SvgUtils", "QmlUtils", "KeyUtils"})
        QVERIFY2(QFile::exists(QStringLiteral(":/qt/qml/Nv/%1/qmldir").arg(QLatin1String(module))), module);
}

void TestCompositionRoot::failingMainExitsWithMinusOne()
{
    App::Environment env = environment();
    env.mainWindow = QUrl(QStringLiteral("qrc:/qt/qml/Nv/Core/qml/Missing.qml"));
    CompositionRoot root(std::move(env));
    QVERIFY(root.engine().rootObjects().isEmpty());
    // A name of this run's own: the test's folders outlive it. The change
    // comes once the profiles are read, which the quit waits for.
    const QString name = QStringLiteral("Failed %1").arg(QRandomGenerator::global()->bounded(1000000));
    Global::ProfileId id;
    bool savedAtOnce = false;
    const auto change = [&] {
        id = renameActive(root, name);
        savedAtOnce = profileFile(root, id).contains(name.toUtf8());
    };
    if (root.profilesManager().isLoading())
        connect(&root.profilesManager(), &Profiles::ProfilesManager::loaded, &root, change);
    else
        change();
    LogCapture log("app_main");
    QCOMPARE(QApplication::exec(), -1);
    QVERIFY(!id.isNull() && !savedAtOnce);
    QVERIFY(profileFile(root, id).contains(name.toUtf8()));
    QVERIFY(log.lines().contains(QStringLiteral("app_main: Cleanup completed. Proceeding with quit.")));
    // A request to show finds no window.
    QTimer::singleShot(0, &root, [&root] { root.showWindows(); });
    QCOMPARE(QApplication::exec(), -1);
}

void TestCompositionRoot::minimize_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("tray");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("minimized");

    QTest::newRow("no option") << QStringList{"Tavrin"} << true << true << false;
    QTest::newRow("--minimize") << QStringList{"Tavrin", "--minimize"} << true << false << false;
    QTest::newRow("among others") << QStringList{"Tavrin", "--emulate", "kestrel", "--minimize"} << true << false
                                  << false;
    QTest::newRow("-minimize") << QStringList{"Tavrin", "-minimize"} << true << true << false;
    QTest::newRow("--MINIMIZE") << QStringList{"Tavrin", "--MINIMIZE"} << true << true << false;
    QTest::newRow("--minimize=1") << QStringList{"Tavrin", "--minimize=1"} << true << true << false;
    QTest::newRow("minimize") << QStringList{"Tavrin", "minimize"} << true << true << false;
    // Nothing to open it from: on the task bar.
    QTest::newRow("--minimize, no tray") << QStringList{"Tavrin", "--minimize"} << false << true << true;
    QTest::newRow("no option, no tray") << QStringList{"Tavrin"} << false << true << false;
}

void TestCompositionRoot::minimize()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, tray);
    QFETCH(bool, visible);
    QFETCH(bool, minimized);
    App::Environment env = environment(arguments);
    env.tray = std::make_shared<Platform::FakeTrayPresence>(tray);
    CompositionRoot root(std::move(env));
    // Started in the tray, there is no window to hide: it is made when opened.
    QQuickWindow *window = mainWindow(root);
    QCOMPARE(bool(window), visible);
    if (!window)
        return;
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowStates().testFlag(Qt::WindowMinimized), minimized);
}

void TestCompositionRoot::laterStartShowsTheWindow()
{
    CompositionRoot root(environment({QStringLiteral("Tavrin"), QStringLiteral("--minimize")}));
    QVERIFY(!mainWindow(root));
    // A later start with --minimize (the desktop session's) leaves the
    // window as it is, unmade or shown.
    const QStringList minimized = {QStringLiteral("--minimize")};
    m_instance.startAgain(minimized);
    QVERIFY(!mainWindow(root));
    m_instance.startAgain();
    QQuickWindow *window = mainWindow(root);
    QVERIFY(window && window->isVisible());
    m_instance.startAgain(minimized);
    QCOMPARE(mainWindow(root), window);
    QVERIFY(window->isVisible());
    // Closed, the window goes with its graphics; it comes back the same way,
    // as it does from the tray's Open, with the screen the navigation names.
    root.coreModel().appStateModel()->openScreenOverlay(Ui::AppScreenOverlay::AppSettings);
    const QPointer<QQuickWindow> closed = window;
    // What the window's QML made lives in its engine, which goes with it.
    const QPointer<QQmlEngine> windowEngine = &root.engine();
    window->close();
    QVERIFY(!window->isVisible());
    QVERIFY(!window->findChild<QObject *>(QStringLiteral("contentLoader"))->property("item").value<QObject *>());
    QTRY_VERIFY_WITH_TIMEOUT(!closed, 10000);
    QVERIFY(!windowEngine);
    QVERIFY(root.engine().rootObjects().isEmpty());
    emit root.tray().trayIcon()->systemTrayIcon().activated(QSystemTrayIcon::Trigger);
    window = mainWindow(root);
    QVERIFY(window && window->isVisible());
    QCOMPARE(root.engine().rootObjects().size(), 1);
    QCOMPARE(root.coreModel().appStateModel()->activeScreenOverlay(), Ui::AppScreenOverlay::AppSettings);
    QTRY_VERIFY_WITH_TIMEOUT(window->findChild<QObject *>(QStringLiteral("contentLoader"))->property("item").value<QObject *>(), 10000);
    // The window made anew follows a change of language as the first did.
    const auto titled = [window](const QString &title) {
        const QList<QObject *> objects = window->findChildren<QObject *>();
        return std::any_of(objects.cbegin(), objects.cend(),
                           [&title](const QObject *object) { return object->property("title").toString() == title; });
    };
    QTRY_VERIFY_WITH_TIMEOUT(titled(QStringLiteral("Settings")), 10000);
    const auto english = qScopeGuard([&root] { root.translator().setLanguage(QStringLiteral("en")); });
    root.translator().setLanguage(QStringLiteral("de"));
    QTRY_VERIFY_WITH_TIMEOUT(titled(QStringLiteral("Einstellungen")), 10000);
}

// Closed to the tray, the window lets go of the pictures its content showed:
// their pixels are freed by the time it is gone, also under the software
// scene graph (the test's), whose textures would keep them until a frame.
void TestCompositionRoot::trayFreesThePicturesShown()
{
    QTemporaryDir folder;
    QFile document(folder.filePath(QStringLiteral("Pictures.qml")));
    QVERIFY(document.open(QIODevice::WriteOnly));
    // Its content lives while it is visible, as the main window's does.
    document.write(R"(import QtQuick
Window {
    id: root
    width: 300; height: 200; visible: true
    Loader {
        active: root.visible
        sourceComponent: Row {
            Image { source: "image://counted/first" }
            Image { source: "image://counted/second" }
        }
    }
}
)");
    document.close();
    App::Environment env = environment({QStringLiteral("Tavrin"), QStringLiteral("--minimize")});
    env.mainWindow = QUrl::fromLocalFile(document.fileName());
    CompositionRoot root(std::move(env));
    root.engine().addImageProvider(QStringLiteral("counted"), new CountedPictures);
    m_instance.startAgain();
    QQuickWindow *window = mainWindow(root);
    QVERIFY(window && window->isVisible());
    // A frame asked for after the first, which may be drawn already.
    QSignalSpy frames(window, &QQuickWindow::frameSwapped);
    window->update();
    QVERIFY(frames.wait(10000));
    QCOMPARE(CountedPictures::live.load(), 2);
    const QPointer<QQuickWindow> closed = window;
    window->close();
    QTRY_VERIFY_WITH_TIMEOUT(!closed, 10000);
    QCOMPARE(CountedPictures::live.load(), 0);
}

void TestCompositionRoot::updateCheckResultAsBalloon_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("clickShows");

    QTest::newRow("update") << int(UpdateAvailableChecker::UpdatesAvailable) << "en"
                            << "tray.icon: Show system message \"Update available\" \"Click here to open the "
                               "application and view details.\""
                            << true;
    QTest::newRow("none") << int(UpdateAvailableChecker::NoUpdates) << "en"
                          << "tray.icon: Show system message \"You have the latest version\" \"No updates available\""
                          << false;
    QTest::newRow("update, German") << int(UpdateAvailableChecker::UpdatesAvailable) << "de"
                                    << "tray.icon: Show system message \"Update verfügbar\" \"Hier klicken, um das "
                                       "Programm zu öffnen und mehr zu erfahren.\""
                                    << true;
    QTest::newRow("none, French") << int(UpdateAvailableChecker::NoUpdates) << "fr"
                                  << "tray.icon: Show system message \"Vous disposez de la dernière version\" \"Pas "
                                     "de mise à jour disponible\""
                                  << false;
    QTest::newRow("failed") << int(UpdateAvailableChecker::CheckFailed) << "en"
                            << "tray.icon: Show system message \"Update check failed\" \"The update servers could "
                               "not be reached. Please verify your Internet connection and try again.\""
                            << false;
    QTest::newRow("failed, German") << int(UpdateAvailableChecker::CheckFailed) << "de"
                                    << "tray.icon: Show system message \"Updateprüfung fehlgeschlagen\" \"Die "
                                       "Updateserver waren nicht erreichbar. Bitte überprüfen Sie Ihre "
                                       "Internetverbindung und versuchen Sie es erneut.\""
                                    << false;
    // One half failed alone: the words name it, not the connection.
    QTest::newRow("software failed") << int(UpdateAvailableChecker::SoftwareCheckFailed) << "en"
                                     << "tray.icon: Show system message \"Update check failed\" \"The software update "
                                        "server could not be reached, so Tavrin's own version was not checked. Please "
                                        "try again later.\""
                                     << false;
    QTest::newRow("firmware failed") << int(UpdateAvailableChecker::FirmwareCheckFailed) << "en"
                                     << "tray.icon: Show system message \"Update check failed\" \"The firmware update "
                                        "server could not be reached, so the devices' firmware was not checked. Tavrin "
                                        "itself is up to date.\""
                                     << false;
    QTest::newRow("software failed, German")
        << int(UpdateAvailableChecker::SoftwareCheckFailed) << "de"
        << "tray.icon: Show system message \"Updateprüfung fehlgeschlagen\" \"Der Software-Updateserver war nicht "
           "erreichbar, daher wurde die Version von Tavrin nicht geprüft. Bitte versuchen Sie es später erneut.\""
        << false;
    QTest::newRow("firmware failed, French")
        << int(UpdateAvailableChecker::FirmwareCheckFailed) << "fr"
        << "tray.icon: Show system message \"Échec de la vérification des mises à jour\" \"Le serveur de mise à "
           "jour du firmware est injoignable, le firmware des appareils n'a donc pas été vérifié. Tavrin est à "
           "jour.\""
        << false;
    QTest::newRow("other value") << 7 << "en" << QString() << false;
}

void TestCompositionRoot::updateCheckResultAsBalloon()
{
    QFETCH(int, result);
    QFETCH(QString, language);
    QFETCH(QString, line);
    QFETCH(bool, clickShows);
    CompositionRoot root(environment({QStringLiteral("Tavrin"), QStringLiteral("--minimize")}));
    const auto english = qScopeGuard([&root] { root.translator().setLanguage(QStringLiteral("en")); });
    root.translator().setLanguage(language);
    QVERIFY(!mainWindow(root));
    Ui::Tray::TrayIcon &icon = *root.tray().trayIcon();

    LogCapture log("tray.icon");
    emit root.updateChecker().showNotificationRequested(UpdateAvailableChecker::Result(result));
    QCOMPARE(log.lines(), line.isEmpty() ? QStringList() : QStringList{line});
    QCOMPARE(icon.isMessagePending(), !line.isEmpty());
    emit icon.systemTrayIcon().messageClicked();
    QQuickWindow *window = mainWindow(root);
    QCOMPARE(window && window->isVisible(), clickShows);
    QVERIFY(!icon.isMessagePending());
    // A found update opens the window on its notifications.
    QCOMPARE(root.coreModel().appStateModel()->activeScreenOverlay(),
             clickShows ? Ui::AppScreenOverlay::Notifications : Ui::AppScreenOverlay::None);
}

// While a macro is being recorded no profile is activated; a session lock
// ends the recording.
void TestCompositionRoot::recordingBlocksSwitchesLockStopsIt()
{
    CompositionRoot root(environment());
    const auto quitFirst = qScopeGuard([&root] { root.onAboutToQuit(); });
    QTRY_VERIFY_WITH_TIMEOUT(m_session->registered, 5000);
    QVERIFY(waitForProfiles(root));
    Profiles::ProfilesManager &profiles = root.profilesManager();
    const Global::ProfileId first = profiles.activeProfileId();
    const Global::ProfileId second = profiles.create(first, QStringLiteral("Second"));
    Ui::Macros::MacroRecordingModel &recording = *root.coreModel().macroRecordingModel();

    recording.startRecording();
    QVERIFY(root.coreModel().appStateModel()->macroRecordingActive());
    profiles.activate(second);
    QCOMPARE(profiles.activeProfileId(), first);

    m_session->emitSession(Platform::SessionEvent::Lock);
    QVERIFY(!recording.recordingActive());
    QVERIFY(!root.coreModel().appStateModel()->macroRecordingActive());
    profiles.activate(second);
    QCOMPARE(profiles.activeProfileId(), second);
    m_session->emitSession(Platform::SessionEvent::Unlock);
}

// The check runs when the tray asks; an unreachable server gives its
// warning and the balloon that the check failed, and the program goes on.
// Servers that refuse the connection, or accept it and never answer: the
// check fails, and the tray says so.
void TestCompositionRoot::checkForUpdatesFromTheTray_data()
{
    QTest::addColumn<bool>("silent");
    QTest::newRow("refused") << false;
    QTest::newRow("never answers") << true;
}

void TestCompositionRoot::checkForUpdatesFromTheTray()
{
    QFETCH(bool, silent);
    const TransferTimeout shorter(std::chrono::seconds(2));
    SilentServer server;
    QVERIFY(server.isListening());
    if (silent) {
        CommonUtils::writeSetting(QStringLiteral("SwUpdate/serverUrl"), server.url(QStringLiteral("/sw")).toString());
        CommonUtils::writeSetting(QStringLiteral("FwUpdate/serverUrl"), server.url(QStringLiteral("/fw")).toString());
    }
    CompositionRoot root(environment());
    QSignalSpy results(&root.updateChecker(), &UpdateAvailableChecker::showNotificationRequested);
    LogCapture log("fw_upd.checker");
    QVERIFY(log.lines().isEmpty());
    root.tray().trayMenu()->requestCheckForUpdates();
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 20000);
    // No device: the firmware had nothing to ask, the software's half failed.
    QCOMPARE(results.constFirst().constFirst().value<UpdateAvailableChecker::Result>(),
             UpdateAvailableChecker::SoftwareCheckFailed);
    QCOMPARE(log.lines().size(), 1);
    QVERIFY2(log.lines().constFirst().startsWith(QStringLiteral("fw_upd.checker: Check for updates failed: ")),
             qPrintable(log.lines().constFirst()));
    QVERIFY(root.tray().trayIcon()->isMessagePending());
}

namespace {

// The main firmware a device reports.
QVersionNumber mainFirmware(const DeviceProtocol::IProtocol &protocol)
{
    const auto feature = DeviceProtocol::featureAs<DeviceProtocol::IFwUpdate>(protocol, DeviceManifest::FeatureId::FwUpdate);
    const QList<DeviceProtocol::ProductFwVersions> versions = feature ? feature->fwVersions() : QList<DeviceProtocol::ProductFwVersions>();
    return versions.isEmpty() ? QVersionNumber() : versions.constFirst().versions.value(FwUpdateUtils::McuTypeNs::McuType::Main);
}

// That of the first device of the collection.
QVersionNumber mainFirmware(const CompositionRoot &root)
{
    const QList<DeviceProtocol::IProtocolPtr> protocols = root.protocols().protocols();
    return protocols.isEmpty() ? QVersionNumber() : mainFirmware(*protocols.constFirst());
}

} // namespace

// What would cut an installation just begun waits for its end: a quit as a
// signal or the window manager's close asks for it, a session lock, which
// takes the devices away only then (an unlock before leaves them); the tray's
// Quit is off, and sleep and shutdown held off, for as long. A quit that
// waits has the window up meanwhile, a signal's out of the tray, the close's
// kept, its popup saying that the program ends then.
void TestCompositionRoot::installationOutlastsTheSession_data()
{
    QTest::addColumn<QString>("cut");
    // What the session manager answers to the hold asked for.
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("language");
    // Why the holds are asked, in the user's language: GNOME's logout
    // dialog shows it.
    QTest::addColumn<QString>("why");
    const QString english = QStringLiteral("Installing the firmware of Kestrel");
    QTest::newRow("quit") << "quit" << "" << "en" << english;
    QTest::newRow("quit, the hold refused") << "quit" << "no system bus" << "en" << english;
    QTest::newRow("window closed without a tray") << "close" << "" << "en" << english;
    QTest::newRow("lock") << "lock" << "" << "en" << english;
    QTest::newRow("lock, then unlock") << "unlock" << "" << "en" << english;
    QTest::newRow("the session manager asks to end the session") << "session" << "" << "en" << english;
    QTest::newRow("the session manager asks to end the session, German")
        << "session" << "" << "de" << "Firmware von Kestrel wird installiert";
    QTest::newRow("the session manager asks to end the session, French")
        << "session" << "" << "fr" << "Installation du firmware de Kestrel";
}

void TestCompositionRoot::installationOutlastsTheSession()
{
    QFETCH(QString, cut);
    QFETCH(QString, refusal);
    QFETCH(QString, language);
    QFETCH(QString, why);
    App::Environment env = environment({QStringLiteral("Tavrin")}, {QStringLiteral("kestrel")});
    const auto inhibitor = std::make_shared<Platform::FakeSleepInhibitor>();
    inhibitor->refusal = refusal;
    env.sleepInhibitor = inhibitor;
    const auto logoutInhibitor = std::make_shared<Platform::FakeSleepInhibitor>();
    env.logoutInhibitor = logoutInhibitor;
    if (cut == QLatin1String("close"))
        env.tray = std::make_shared<Platform::FakeTrayPresence>(false);
    CompositionRoot root(std::move(env));
    const auto quitFirst = qScopeGuard([&root] { root.onAboutToQuit(); });
    const auto english = qScopeGuard([&root] { root.translator().setLanguage(QStringLiteral("en")); });
    root.translator().setLanguage(language);
    QVERIFY(waitForDevices(root, 1));
    QTRY_VERIFY_WITH_TIMEOUT(m_session->registered, 5000);
    const QVersionNumber before = mainFirmware(root);
    QVERIFY(before != QVersionNumber(1, 13, 0));
    FwUpdateUtils::FwUpdateProcessesManager &processes = root.fwUpdateProcesses();
    const Ui::Tray::TrayMenu &menu = *root.tray().trayMenu();
    LogCapture log("app_main");
    LogCapture popupLog("ui.fw_upd.popup");
    QObject context;
    // Connected after the root: each change of state finds Quit and the hold
    // already set.
    QStringList states;
    // The device as it came back from its restart.
    QVersionNumber atEnd;
    connect(&root.protocols(), &DeviceProtocol::ProtocolCollection::protocolAdded, &context,
            [&](const DeviceProtocol::IProtocolPtr &protocol) { atEnd = mainFirmware(*protocol); });
    connect(&processes, &FwUpdateUtils::FwUpdateProcessesManager::stateChanged, &context, [&] {
        states.append(QStringLiteral("%1 %2 %3").arg(processes.isUpdateRunning() ? "installing" : "idle",
                                                    menu.isQuitEnabled() ? "on" : "off",
                                                    inhibitor->held ? "held" : "free"));
    });
    QFuture<void> update;
    QFutureWatcher<void> watcher;
    bool cutWhileInstalling = false;
    // What the quit's wait showed: the window up, its popup saying so.
    const auto waitShown = [&root] {
        const QQuickWindow *window = mainWindow(root);
        return window && window->isVisible() && root.coreModel().fwUpdateModel()->popupModel()->quitWaits();
    };
    bool shownWhileWaiting = false;
    // A signal's quit meets the window in the tray.
    if (cut == QLatin1String("quit"))
        root.hideWindows();
    // What the session manager was answered, and whether the window with
    // the installation was up for it.
    QStringList asked;
    bool shownWhenAsked = false;
    bool toldWhenAsked = false;
    // The image's transfer begins: what would cut it comes now.
    const QString transfer =
        FwUpdateUtils::FwUpdateProcessesManager::stageText(DeviceProtocol::IFwUpdateProcess::State::Updating);
    connect(&watcher, &QFutureWatcherBase::progressTextChanged, &context, [&](const QString &text) {
        if (text != transfer || std::exchange(cutWhileInstalling, true))
            return;
        if (cut == QLatin1String("quit")) {
            root.quitControl().requestQuit(App::QuitControl::Reason::Signal);
            shownWhileWaiting = waitShown();
            return;
        }
        if (cut == QLatin1String("close")) {
            mainWindow(root)->close();
            shownWhileWaiting = waitShown();
            return;
        }
        if (cut == QLatin1String("session")) {
            root.hideWindows();
            root.sessionManagerAnswer().commitData({[&] {
                                                        asked.append(QStringLiteral("may speak"));
                                                        return true;
                                                    },
                                                    [&] { asked.append(QStringLiteral("held off")); }});
            shownWhenAsked = mainWindow(root)->isVisible();
            toldWhenAsked = root.coreModel().fwUpdateModel()->popupModel()->logoutPutOff();
            return;
        }
        m_session->emitSession(Platform::SessionEvent::Lock);
        if (cut == QLatin1String("unlock"))
            m_session->emitSession(Platform::SessionEvent::Unlock);
    });
    const auto start = [&] {
        // The device is not kept here: it goes when the list lets it go.
        update = processes.startUpdate(root.devicesList().devices(DevicesList::Initialized).constFirst()->protocol(),
                                       {{QStringLiteral("Kestrel"), {{FwUpdateUtils::McuTypeNs::McuType::Main, kestrelMainImage113()}}}});
        watcher.setFuture(update);
    };
    const bool quits = cut == QLatin1String("quit") || cut == QLatin1String("close");
    if (quits) {
        QTimer::singleShot(0, &context, start);
        QCOMPARE(QApplication::exec(), 0);
    } else {
        start();
        QTRY_VERIFY_WITH_TIMEOUT(cutWhileInstalling, 20000);
        // Its device stays, detection goes on to see it come back.
        QCOMPARE(root.devicesList().devices(DevicesList::Initialized | DevicesList::NotInitialized).size(), 1);
        QVERIFY(root.detector().isRunning());
        QTRY_VERIFY_WITH_TIMEOUT(update.isFinished(), 30000);
        if (cut == QLatin1String("lock")) {
            // Then the lock's way.
            QVERIFY(waitForDevices(root, 0));
            QVERIFY(!root.detector().isRunning());
            m_session->emitSession(Platform::SessionEvent::Unlock);
        }
        QVERIFY(waitForDevices(root, 1));
        QVERIFY(root.detector().isRunning());
        QTRY_COMPARE_WITH_TIMEOUT(mainFirmware(root), QVersionNumber(1, 13, 0), 10000);
    }
    QVERIFY(cutWhileInstalling);
    QCOMPARE(TestSupport::outcome(update), QStringLiteral("value"));
    QCOMPARE(atEnd, QVersionNumber(1, 13, 0));
    const QString taken = QStringLiteral("take Tavrin: ") + why;
    QCOMPARE(logoutInhibitor->events, (QStringList{taken, "let go"}));
    if (cut == QLatin1String("session")) {
        QCOMPARE(asked, (QStringList{"may speak", "held off"}));
        QVERIFY(shownWhenAsked);
        // Until the installation's end, which the next one does not say.
        QVERIFY(toldWhenAsked);
        QVERIFY(!root.coreModel().fwUpdateModel()->popupModel()->logoutPutOff());
    }
    QCOMPARE(popupLog.lines().contains(
                 QStringLiteral("ui.fw_upd.popup: The logout was put off until the installation has ended")),
             cut == QLatin1String("session"));
    if (refusal.isEmpty()) {
        QCOMPARE(states, (QStringList{"installing off held", "idle on free"}));
        QCOMPARE(inhibitor->events, (QStringList{taken, "let go"}));
    } else {
        // The installation goes on, and the log tells once.
        QCOMPARE(states, (QStringList{"installing off free", "idle on free"}));
        QCOMPARE(inhibitor->events, QStringList{taken});
        QCOMPARE(log.lines().count(QStringLiteral("app_main: Sleep and shutdown are not held off while the firmware "
                                                  "installs: no system bus")),
                 1);
    }
    if (quits) {
        QVERIFY(shownWhileWaiting);
        const QStringList lines = log.lines();
        const qsizetype waits =
            lines.indexOf(QStringLiteral("app_main: The quit waits until the firmware installation of Kestrel has ended"));
        QVERIFY2(waits >= 0 && waits < lines.indexOf(QStringLiteral("app_main: Application is about to quit.")),
                 qPrintable(lines.join(u'\n')));
        // The quit came: the program did not run on.
        QVERIFY2(!popupLog.lines().contains(QStringLiteral("ui.fw_upd.popup: Tavrin runs on after the installation")),
                 qPrintable(popupLog.lines().join(u'\n')));
    }
}

// A session manager's ask before the session ends, or to save, finds the
// change just made written when it is answered, where a change is otherwise
// saved only after a delay; with no installation nothing is held off.
void TestCompositionRoot::sessionManagerSaveWritesWhatIsPending_data()
{
    QTest::addColumn<bool>("beforeTheEnd");
    QTest::newRow("before the session ends") << true;
    QTest::newRow("to save") << false;
}

void TestCompositionRoot::sessionManagerSaveWritesWhatIsPending()
{
    QFETCH(bool, beforeTheEnd);
    CompositionRoot root(environment());
    const auto quitFirst = qScopeGuard([&root] { root.onAboutToQuit(); });
    QVERIFY(waitForProfiles(root));
    const QString name = QStringLiteral("Asked %1").arg(QRandomGenerator::global()->bounded(1000000));
    const Global::ProfileId id = renameActive(root, name);
    QVERIFY(!profileFile(root, id).contains(name.toUtf8()));
    QStringList asked;
    if (beforeTheEnd) {
        root.sessionManagerAnswer().commitData({[&] {
                                                    asked.append(QStringLiteral("may speak"));
                                                    return true;
                                                },
                                                [&] { asked.append(QStringLiteral("held off")); }});
    } else {
        root.sessionManagerAnswer().saveState();
    }
    QVERIFY(profileFile(root, id).contains(name.toUtf8()));
    QVERIFY(asked.isEmpty());
}

void TestCompositionRoot::lockRemovesDevicesUnlockBringsThemBack()
{
    CompositionRoot root(environment({QStringLiteral("Tavrin")}, {QStringLiteral("kestrel")}));
    const auto quitFirst = qScopeGuard([&root] { root.onAboutToQuit(); });
    QVERIFY(waitForDevices(root, 1));
    QVERIFY(root.detector().isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(m_session->registered, 5000);

    m_session->emitSession(Platform::SessionEvent::Lock);
    QVERIFY(!root.detector().isRunning());
    QVERIFY(waitForDevices(root, 0));
    QVERIFY(root.devicesList().devices(DevicesList::Initialized | DevicesList::NotInitialized).isEmpty());

    m_session->emitSession(Platform::SessionEvent::Unlock);
    QVERIFY(waitForDevices(root, 1));
    QVERIFY(root.detector().isRunning());
    // The same again: a second lock and unlock.
    m_session->emitSession(Platform::SessionEvent::Lock);
    QVERIFY(waitForDevices(root, 0));
    m_session->emitSession(Platform::SessionEvent::Unlock);
    QVERIFY(waitForDevices(root, 1));
}

void TestCompositionRoot::unlockWaitsForTheLocksCleanups()
{
    // A hub and its three nodes: the hub's cleanup takes its time, and the
    // other enumerators' cleanups wait for it.
    CompositionRoot root(environment({QStringLiteral("Tavrin")}, {QStringLiteral("eyrie-hub")}));
    const auto quitFirst = qScopeGuard([&root] { root.onAboutToQuit(); });
    QVERIFY(waitForDevices(root, 4));
    QTRY_VERIFY_WITH_TIMEOUT(m_session->registered, 5000);
    QStringList events;
    const QObject listener;
    connect(&root.devicesList(), &DevicesList::deviceRemoved, &listener, [&events] { events.append("removed"); });
    connect(&root.devicesList(), &DevicesList::deviceAdded, &listener, [&events] { events.append("added"); });

    // Unlocked right after the lock: while devices of the lock are still
    // there, detection waits. (The emulated hub may answer fast enough for
    // all of them to be gone already.)
    m_session->emitSession(Platform::SessionEvent::Lock);
    m_session->emitSession(Platform::SessionEvent::Unlock);
    if (events.count("removed") < 4)
        QVERIFY(!root.detector().isRunning());
    QTRY_COMPARE_WITH_TIMEOUT(events.count("added"), 4, 20000);
    QVERIFY(waitForDevices(root, 4));
    QVERIFY(root.detector().isRunning());
    QCOMPARE(events.count("removed"), 4);
    QVERIFY2(events.lastIndexOf("removed") < events.indexOf("added"), qPrintable(events.join(' ')));

    // Locked again before that unlock's detection started: it stays off
    // until the next unlock, which waits for both locks' cleanups.
    events.clear();
    m_session->emitSession(Platform::SessionEvent::Lock);
    m_session->emitSession(Platform::SessionEvent::Unlock);
    m_session->emitSession(Platform::SessionEvent::Lock);
    QVERIFY(waitForDevices(root, 0));
    QTRY_COMPARE_WITH_TIMEOUT(events.count("removed"), 4, 20000);
    QVERIFY(!root.detector().isRunning());
    QCOMPARE(events.count("added"), 0);
    m_session->emitSession(Platform::SessionEvent::Unlock);
    QTRY_COMPARE_WITH_TIMEOUT(events.count("added"), 4, 20000);
    QVERIFY(waitForDevices(root, 4));
    QCOMPARE(events.count("removed"), 4);
}

void TestCompositionRoot::quitLogsInOrder()
{
    CompositionRoot root(environment({QStringLiteral("Tavrin")}, {QStringLiteral("kestrel")}));
    const auto quitFirst = qScopeGuard([&root] { root.onAboutToQuit(); });
    QVERIFY(waitForDevices(root, 1));
    LogCapture log("app_main");
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCOMPARE(QApplication::exec(), 0);
    QStringList lines = log.lines();
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.at(0), QStringLiteral("app_main: Application is about to quit."));
    QCOMPARE(lines.at(1), QStringLiteral("app_main: Save profiles."));
    QCOMPARE(lines.at(2), QStringLiteral("app_main: Starting cleanup..."));
    QVERIFY2(lines.at(3).startsWith(QStringLiteral("app_main: Device removed Device(Kestrel")), qPrintable(lines.at(3)));
    QCOMPARE(lines.at(4), QStringLiteral("app_main: Cleanup completed. Proceeding with quit."));
    QVERIFY(root.devicesList().devices(DevicesList::Initialized | DevicesList::NotInitialized).isEmpty());
}

void TestCompositionRoot::profileChangeSavedAtQuit_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QList<int>>("sent");
    // Arriving once the quit runs: asks nothing more.
    QTest::addColumn<QList<int>>("duringQuit");
    QTest::newRow("tray Quit") << "tray" << QList<int>() << QList<int>();
    QTest::newRow("SIGTERM") << "signal" << QList<int>{SIGTERM} << QList<int>();
    // A closed terminal; a session's end, which may send both at once.
    QTest::newRow("SIGHUP") << "signal" << QList<int>{SIGHUP} << QList<int>();
    QTest::newRow("SIGHUP and SIGTERM") << "signal" << QList<int>{SIGHUP, SIGTERM} << QList<int>();
    QTest::newRow("SIGHUP, SIGTERM during the quit") << "signal" << QList<int>{SIGHUP} << QList<int>{SIGTERM};
}

void TestCompositionRoot::profileChangeSavedAtQuit()
{
    QFETCH(QString, how);
    QFETCH(QList<int>, sent);
    QFETCH(QList<int>, duringQuit);
    const QuitOnSignal quitOnSignal;
    // Before the root's quit, which then waits for its saves and cleanups.
    QObject context;
    connect(qApp, &QCoreApplication::aboutToQuit, &context, [&duringQuit] {
        for (const int signal : std::as_const(duringQuit))
            ::raise(signal);
    });
    LogCapture log("app.signals");
    CompositionRoot root(environment({QStringLiteral("Tavrin")}, {QStringLiteral("kestrel")}));
    const auto quitFirst = qScopeGuard([&root] { root.onAboutToQuit(); });
    QVERIFY(waitForDevices(root, 1));
    const QString name = QStringLiteral("%1 %2").arg(how).arg(QRandomGenerator::global()->bounded(1000000));
    Global::ProfileId id;
    QTimer::singleShot(0, &root, [&] {
        id = renameActive(root, name);
        if (how == QLatin1String("signal")) {
            for (const int signal : sent)
                ::raise(signal);
            return;
        }
        // Right click on the icon, then Quit in the popup.
        emit root.tray().trayIcon()->systemTrayIcon().activated(QSystemTrayIcon::Context);
        QQuickView *view = root.tray().trayMenu()->menuView();
        if (!view->isVisible()) {
            QCoreApplication::exit(99);
            return;
        }
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(100, 84));
    });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(profileFile(root, id).contains(name.toUtf8()));
    QVERIFY(root.devicesList().devices(DevicesList::Initialized | DevicesList::NotInitialized).isEmpty());
    if (!duringQuit.isEmpty())
        QVERIFY2(log.lines().contains(QStringLiteral("app.signals: Signal 15 while the quit is under way")),
                 qPrintable(log.lines().join(u'\n')));
}

void TestCompositionRoot::profileChangeOnAFullDisk_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("said"); // the toast while the changes wait
    QTest::newRow("a file size limit")
        << "limit" << "The profile files cannot be written, so changed profile settings will not be kept after Tavrin quits.";
    // Room on a disk comes back, and the retry writes them then.
    QTest::newRow("a full file system") << "full"
                                        << "The disk is full, so changed profile settings cannot be written yet. "
                                           "They are written once there is room on the disk.";
}

// Told once, with the file as it was, in the language of the moment, and
// written once a write can land, which takes the toast back and says so; a
// later full disk is told again.
void TestCompositionRoot::profileChangeOnAFullDisk()
{
    QFETCH(QString, how);
    QFETCH(QString, said);
    // A full file system on a tmpfs of its own at the profiles folder.
    if (how == u"full" && !OwnMounts::inChild("profileChangeOnAFullDisk", Profiles::ProfilesManager::storageDirPath()))
        return;
    CompositionRoot root(environment());
    const auto quitFirst = qScopeGuard([&root] { root.onAboutToQuit(); });
    QVERIFY(waitForProfiles(root));
    const Global::ProfileId active = root.profilesManager().activeProfileId();
    QTRY_VERIFY_WITH_TIMEOUT(!profileFile(root, active).isEmpty(), 10000);
    const QByteArray before = profileFile(root, active);
    const auto text = [](const QString &source) {
        return QCoreApplication::translate("App::CompositionRoot", source.toUtf8().constData());
    };
    const QString notKept = said;
    const QString kept = QStringLiteral("The profile files can be written again: the changed profile settings are kept.");
    const QAbstractItemModel *toasts = root.coreModel().toastsModel();
    const auto told = [&](const QString &message) {
        int count = 0;
        for (int row = 0; row < toasts->rowCount(); ++row)
            count += toasts->index(row, 0).data(Ui::ToastNotifications::ToastNotificationsListModel::ToastMessageRole)
                             .toString() == message ? 1 : 0;
        return count;
    };
    const QString filler = Profiles::ProfilesManager::storageDirPath() + QStringLiteral("/filler");
    // No room until the returned guard goes.
    const auto noRoom = [&]() -> std::optional<FileSizeLimit> {
        if (how == u"limit")
            return std::make_optional<FileSizeLimit>(64);
        if (!OwnMounts::fillFileSystem(filler))
            qWarning("cannot fill %s", qPrintable(filler));
        return std::nullopt;
    };
    const auto roomAgain = [&](std::optional<FileSizeLimit> &limit) {
        limit.reset();
        QFile::remove(filler);
    };
    const QString name = QStringLiteral("Full %1").arg(QRandomGenerator::global()->bounded(1000000));
    {
        std::optional<FileSizeLimit> limit = noRoom();
        QVERIFY(!limit || limit->held());
        renameActive(root, name);
        QTRY_COMPARE_WITH_TIMEOUT(told(text(notKept)), 1, 10000);
        QCOMPARE(profileFile(root, active), before);
        // Said anew in the language chosen while it stands.
        root.translator().setLanguage(QStringLiteral("fr"));
        QVERIFY(text(notKept) != notKept);
        // At the language change that the catalogue's loading posts.
        QTRY_COMPARE_WITH_TIMEOUT(told(text(notKept)), 1, 10000);
        QCOMPARE(told(notKept), 0);
        roomAgain(limit);
    }
    QTRY_VERIFY_WITH_TIMEOUT(profileFile(root, active).contains(name.toUtf8()), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(told(text(kept)), 1, 20000);
    QCOMPARE(told(text(notKept)), 0);
    QVERIFY(text(kept) != kept);

    root.translator().setLanguage(QStringLiteral("en"));
    const QString again = QStringLiteral("Again %1").arg(QRandomGenerator::global()->bounded(1000000));
    {
        std::optional<FileSizeLimit> limit = noRoom();
        renameActive(root, again);
        QTRY_COMPARE_WITH_TIMEOUT(told(notKept), 1, 10000);
        roomAgain(limit);
    }
    QTRY_VERIFY_WITH_TIMEOUT(profileFile(root, active).contains(again.toUtf8()), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(told(notKept), 0, 20000);
}

// A suspend and a lock each end a recording on the shown device: what was
// typed is in the macro, and the capture is gone.
void TestCompositionRoot::recordingEndsAtSuspendAndLock()
{
    CompositionRoot root(environment({QStringLiteral("Tavrin")}, {QStringLiteral("kestrel")}));
    const auto quitFirst = qScopeGuard([&root] { root.onAboutToQuit(); });
    QTRY_VERIFY_WITH_TIMEOUT(m_session->registered, 5000);
    QVERIFY(waitForDevices(root, 1));
    const DeviceControllerPtr kestrel = root.devicesList().devices(DevicesList::Initialized).constFirst();
    root.coreModel().appStateModel()->activateDevice(kestrel->id());
    Ui::Macros::MacroListModel &list = *root.coreModel().macroListModel();
    QTRY_VERIFY_WITH_TIMEOUT(list.maxMacrosCount() > 0, 10000);
    list.createMacro();
    const QUuid macro = list.selectedMacroId();
    const auto macros = root.profilesManager()
                            .profile(root.profilesManager().activeProfileId())
                            ->subproperty<Profiles::MacrosProperty>(kestrel);
    QVERIFY(macros);
    Ui::Macros::MacroRecordingModel &recording = *root.coreModel().macroRecordingModel();

    recording.startRecording();
    QVERIFY(m_capture->keyboard);
    m_capture->tap(0x41);
    m_session->emitPower(Platform::PowerEvent::Suspend);
    QVERIFY(!recording.recordingActive());
    QVERIFY(!m_capture->keyboard);
    QCOMPARE(macros->macroEvents(macro).size(), 2);
    m_session->emitPower(Platform::PowerEvent::ResumeAutomatic);

    recording.startRecording();
    m_capture->tap(0x42);
    m_session->emitSession(Platform::SessionEvent::Lock);
    QVERIFY(!recording.recordingActive());
    QVERIFY(!m_capture->keyboard);
    QCOMPARE(macros->macroEvents(macro).size(), 4);
    m_session->emitSession(Platform::SessionEvent::Unlock);
}

// The window is made while the profiles are still being read; the user's
// order of them survives that, and devices are looked for only once the
// profiles are there.
void TestCompositionRoot::startDoesNotWaitForTheProfiles()
{
    const auto ordered = [](CompositionRoot &root) {
        QStringList names;
        const Ui::Profiles::ProfilesListModel *model = root.coreModel().profilesModel();
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row).data(Ui::Profiles::ProfilesListModel::ProfileNameRole).toString();
        return names;
    };
    QStringList kept;
    {
        CompositionRoot root(environment());
        const auto quitFirst = qScopeGuard([&root] { root.onAboutToQuit(); });
        QVERIFY(waitForProfiles(root));
        Profiles::ProfilesManager &profiles = root.profilesManager();
        const Global::ProfileId base = profiles.activeProfileId();
        for (int i = 0; i < 2; ++i)
            profiles.create(base, QStringLiteral("Order %1").arg(QRandomGenerator::global()->bounded(1000000)));
        // New ones go on top: the one at the bottom moved up, unlike any
        // order rebuilt from the files alone.
        Ui::Profiles::ProfilesListModel *model = root.coreModel().profilesModel();
        model->moveProfile(model->rowCount() - 1, 0);
        kept = ordered(root);
    }
    // The pool's threads held until the window is up: on a loaded machine
    // the read could otherwise end within the window's own making.
    QSemaphore held;
    QThreadPool &pool = *QThreadPool::globalInstance();
    const int threads = pool.maxThreadCount();
    for (int i = 0; i < threads; ++i)
        pool.start([&held] { held.acquire(); });
    CompositionRoot root(environment({QStringLiteral("Tavrin")}, {QStringLiteral("kestrel")}));
    const auto quitFirst = qScopeGuard([&root] { root.onAboutToQuit(); });
    // Before the quit, which waits for the read.
    auto release = qScopeGuard([&held, threads] { held.release(threads); });
    QVERIFY(mainWindow(root) && mainWindow(root)->isVisible());
    QVERIFY(root.profilesManager().isLoading());
    QCOMPARE(root.coreModel().profilesModel()->rowCount(), 0);
    QVERIFY(root.coreModel().profilesModel()->activeProfileModel()->name().isEmpty());
    bool addedWhileLoading = false;
    connect(&root.devicesList(), &DevicesList::deviceAdded, this,
            [&root, &addedWhileLoading] { addedWhileLoading |= root.profilesManager().isLoading(); });
    release.dismiss();
    held.release(threads);
    QVERIFY(waitForProfiles(root));
    QCOMPARE(ordered(root), kept);
    QVERIFY(!root.coreModel().profilesModel()->activeProfileModel()->name().isEmpty());
    QVERIFY(waitForDevices(root, 1));
    QVERIFY(!addedWhileLoading);
}

// The desktop tells of its tray over the bus, a while after it is asked,
// and nothing waits for it but what its answer decides: a start with
// "--minimize" makes no window before it (none where a tray is there, a
// minimised one where none is), and a close where the last answer told of
// no tray quits only once the answer asked for at the close tells so too.
void TestCompositionRoot::trayAnswerDecidesWhenItComes_data()
{
    QTest::addColumn<bool>("minimize");
    QTest::addColumn<bool>("answer");
    QTest::newRow("start in the tray, a tray") << true << true;
    QTest::newRow("start in the tray, none") << true << false;
    QTest::newRow("closed, a tray") << false << true;
    QTest::newRow("closed, none") << false << false;
}

void TestCompositionRoot::trayAnswerDecidesWhenItComes()
{
    QFETCH(bool, minimize);
    QFETCH(bool, answer);
    App::Environment env = environment(minimize ? QStringList{QStringLiteral("Tavrin"), QStringLiteral("--minimize")}
                                                : QStringList{QStringLiteral("Tavrin")});
    const auto tray = std::make_shared<Platform::FakeTrayPresence>(false, Platform::ITrayPresence::Kind::DBus);
    tray->answerLater();
    env.tray = tray;
    CompositionRoot root(std::move(env));
    if (minimize) {
        QVERIFY(!mainWindow(root));
        tray->set(answer);
        QQuickWindow *window = mainWindow(root);
        QCOMPARE(bool(window), !answer);
        QVERIFY(!window || window->windowStates().testFlag(Qt::WindowMinimized));
        return;
    }
    QQuickWindow *window = mainWindow(root);
    QVERIFY(window && window->isVisible());
    QCOMPARE(closeIn(window, [&] { tray->set(answer); }), answer ? 7 : 0);
    if (answer)
        QTRY_VERIFY_WITH_TIMEOUT(!mainWindow(root), 10000);
}

// A tray that goes while the window is in it leaves the window minimised
// on the task bar, one that comes leaves it as it is; closing the window
// quits only where no tray is there at that moment.
void TestCompositionRoot::closingFollowsTheTrayOfTheMoment()
{
    App::Environment env = environment({QStringLiteral("Tavrin"), QStringLiteral("--minimize")});
    const auto tray = std::make_shared<Platform::FakeTrayPresence>(true);
    env.tray = tray;
    CompositionRoot root(std::move(env));
    QVERIFY(!mainWindow(root));
    tray->set(false);
    QQuickWindow *window = mainWindow(root);
    QVERIFY(window && window->isVisible());
    QVERIFY(window->windowStates().testFlag(Qt::WindowMinimized));
    tray->set(true);
    QCOMPARE(mainWindow(root), window);
    QVERIFY(window->isVisible());
    QVERIFY(window->windowStates().testFlag(Qt::WindowMinimized));

    window->showNormal();
    QCOMPARE(closeIn(window), 7);
    QTRY_VERIFY_WITH_TIMEOUT(!mainWindow(root), 10000);
    tray->set(false);
    window = mainWindow(root);
    QVERIFY(window && window->isVisible());
    QCOMPARE(closeIn(window), 0);
}

QTEST_MAIN(TestCompositionRoot)
#include "tst_compositionroot.moc"
