#include "app/CompositionRoot.h"
#include "app/QuitControl.h"
#include "app/FailedInstallationReport.h"

#include "app/SessionManagerAnswer.h"
#include "devices/abstraction/ILightings.h"
#include "devices/abstraction/ProtocolCollection.h"
#include "devices/adapters/TandemAdapters.h"
#include "devices/emulated/EmulatedProtocolEnumerator.h"
#include "devices/enumerators/TandemHidProtocolEnumerator.h"
#include "devices/enumerators/TandemHubsEnumerator.h"
#include "devices/firmware/TandemFwUpdateFeature.h"
#include "devices/firmware/TandemPartsFwUpdate.h"
#include "devices/list/CompositeDeviceEnumerator.h"
#include "devices/list/DevicesList.h"
#include "devices/list/SimpleDeviceEnumerator.h"
#include "devices/list/WirelessDeviceEnumerator.h"
#include "devices/manifest/ManifestStorage.h"
#include "devices/tandem/ITandemProtocol.h"
#include "devices/tandem/TandemDeviceFactory.h"
#include "foundation/FutureUtils.h"
#include "foundation/NvAssert.h"
#include "foundation/Settings.h"
#include "foundation/SettingsFileCheck.h"
#include "foundation/UserSpaceLogger.h"
#include "hid/DeviceDetector.h"
#include "platform/FreedMemory.h"
#include "platform/IColorSchemeSource.h"
#include "platform/IInputCapture.h"
#include "platform/IMediaSessions.h"
#include "platform/ISleepInhibitor.h"
#include "platform/ISessionEventSource.h"
#include "platform/ISingleInstance.h"
#include "platform/IDesktopNotifications.h"
#include "platform/ITrayPresence.h"
#include "platform/X11Desktops.h"
#include "profiles/assignments/DynamicLightingControllersManager.h"
#include "profiles/assignments/MacroAssignmentsControllersManager.h"
#include "profiles/assignments/ProfileAssignmentsControllersManager.h"
#include "profiles/controllers/ProfileControllers.h"
#include "profiles/core/ProfileIo.h"
#include "profiles/core/ProfilesManager.h"
#include "profiles/core/ProfilesOrderController.h"
#include "profiles/properties/bindings/KeyBindingDataProvider.h"
#include "profiles/properties/lighting/LightingDataProvider.h"
#include "profiles/properties/macros/MacrosDataProvider.h"
#include "profiles/webimport/WebProfileImporter.h"
#include "qml/QmlEngineSetup.h"
#include "services/actions/ActionsExecutor.h"
#include "services/actions/ActionsFactory.h"
#include "services/actions/PlaybackInfoManager.h"
#include "services/actions/ProfileActionsSource.h"
#include "services/assets/MediaDockAssetsStorage.h"
#include "services/assets/NumpadAssetsStorage.h"
#include "services/firmware/FwNotificationsManager.h"
#include "services/firmware/FwPackagesManager.h"
#include "services/firmware/FwUpdateProcessesManager.h"
#include "services/notifications/NotificationsManager.h"
#include "services/notifications/RefusalsToast.h"
#include "services/notifications/StandingToast.h"
#include "services/notifications/ToastNotificationsManager.h"
#include "services/software/SwPackagesManager.h"
#include "services/system/Autostart.h"
#include "services/system/DynamicLightings.h"
#include "services/system/ForegroundAppWatcher.h"
#include "services/system/MediaSessionWatcher.h"
#include "services/system/NativeEventsHandler.h"
#include "platform/FlockInstallerLock.h"
#include "platform/XdgAutostartEntry.h"
#include "ui/swupdate/SwUpdateModel.h"
#include "translations/Translator.h"
#include "ui/appsettings/AppSettingsModel.h"
#include "ui/core/AppStateModel.h"
#include "ui/core/CoreModel.h"
#include "ui/framelesswindow/FramelessWindow.h"
#include "ui/fwupdate/FwUpdateModel.h"
#include "ui/fwupdate/FwUpdatePopupModel.h"
#include "ui/macros/MacroRecordingModel.h"
#include "ui/macros/WindowsInputEventsHandler.h"
#include "ui/tray/TrayIcon.h"
#include "ui/tray/TrayManager.h"
#include "ui/tutorial/TutorialModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPointer>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <utility>

NV_LOGGING_CATEGORY(lcAppMain, "app_main")

namespace App {

namespace {

// How long the quit waits for settings that wait for another process's lock
// or for room on the disk.
constexpr std::chrono::milliseconds kSettingsFlushBound = std::chrono::seconds(2);

// Logs when the main window is first mapped and first drawn (debug lines,
// for the start-up benchmark), then goes.
class FirstFrameProbe : public QObject
{
public:
    explicit FirstFrameProbe(QQuickWindow *window)
        : QObject(window)
    {
        setObjectName(QStringLiteral("firstFrameProbe"));
        m_sinceCreation.start();
        window->installEventFilter(this);
        m_frames = connect(window, &QQuickWindow::frameSwapped, this, [this] {
            // A second frame may already be queued.
            if (std::exchange(m_drawn, true))
                return;
            disconnect(m_frames);
            qCDebug(lcAppMain) << "Main window first frame after" << m_sinceCreation.elapsed() << "ms";
            deleteLater();
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && !m_exposed && static_cast<QWindow *>(watched)->isExposed()) {
            m_exposed = true;
            qCDebug(lcAppMain) << "Main window exposed after" << m_sinceCreation.elapsed() << "ms";
        }
        return false;
    }

private:
    QElapsedTimer m_sinceCreation;
    QMetaObject::Connection m_frames;
    bool m_exposed = false;
    bool m_drawn = false;
};

// Collects the script heap and hands the heap's freed pages back once a
// change has been drawn: the start, a device's arrival, a screen or overlay
// opened or closed each free many small objects at once, whose pages the
// allocator keeps otherwise. Once per change, never per frame.
class SettledMemoryReturn : public QObject
{
public:
    SettledMemoryReturn(QQuickWindow *window, Ui::AppStateModel *navigation, DevicesList *devices)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(QStringLiteral("settledMemoryReturn"));
        connect(navigation, &Ui::AppStateModel::activeScreenChanged, this, &SettledMemoryReturn::arm);
        connect(navigation, &Ui::AppStateModel::activeDeviceSubscreenChanged, this, &SettledMemoryReturn::arm);
        connect(navigation, &Ui::AppStateModel::activeScreenOverlayChanged, this, &SettledMemoryReturn::arm);
        connect(devices, &DevicesList::deviceInitialized, this, &SettledMemoryReturn::arm);
        arm();
    }

private:
    void arm()
    {
        if (std::exchange(m_armed, true))
            return;
        // The next frame shows the change made; what it replaced is gone by
        // then. Told on the render thread, if there is one.
        connect(m_window, &QQuickWindow::frameSwapped, this, &SettledMemoryReturn::returnFreed,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    }

    void returnFreed()
    {
        m_armed = false;
        if (QQmlEngine *engine = qmlEngine(m_window))
            engine->collectGarbage();
        if (Platform::returnFreedMemory())
            qCDebug(lcAppMain) << "Freed memory returned to the system";
    }

    QQuickWindow *m_window;
    bool m_armed = false;
};

// Every frame the main window draws, with the time since the window was
// made (debug lines of its own category, for the start-up benchmark). Only
// made while they are wanted: a line for each frame costs.
Q_LOGGING_CATEGORY(lcAppFrames, "app_main.frames", QtInfoMsg)

class FrameLog : public QObject
{
public:
    explicit FrameLog(QQuickWindow *window)
        : QObject(window)
    {
        m_sinceCreation.start();
        // Told on the render thread, if there is one, as it happens.
        connect(
            window, &QQuickWindow::frameSwapped, this,
            [this] {
                qCDebug(lcAppFrames) << "Main window frame" << ++m_frames << "after" << m_sinceCreation.elapsed()
                                     << "ms";
            },
            Qt::DirectConnection);
    }

private:
    QElapsedTimer m_sinceCreation;
    std::atomic<int> m_frames = 0;
};

// Whether anything in the main window still moved when the frame it shows
// was made, told with each frame (debug lines of their own category, for
// the window tests): an animation, a transition or a flick running, a
// picture or loader still loading. Once the last frame told is at rest and
// none follows, the window shows where its animations end. Only made while
// wanted: the walk over the window's objects costs.
Q_LOGGING_CATEGORY(lcAppRest, "app_main.rest", QtInfoMsg)

class RestLog : public QObject
{
public:
    explicit RestLog(QQuickWindow *window)
        : QObject(window)
        , m_window(window)
    {
        // Told on the render thread, if there is one, while the GUI thread
        // waits: the objects hold still meanwhile.
        connect(window, &QQuickWindow::afterSynchronizing, this, [this] { synchronized(); }, Qt::DirectConnection);
        connect(
            window, &QQuickWindow::frameSwapped, this,
            [this] {
                if (m_moving)
                    qCDebug(lcAppRest) << "Main window shown" << ++m_frames << "moving:" << m_moving;
                else
                    qCDebug(lcAppRest) << "Main window shown" << ++m_frames << "at rest";
            },
            Qt::DirectConnection);
    }

private:
    static bool isA(const QMetaObject *meta, const char *className)
    {
        for (; meta; meta = meta->superClass()) {
            if (qstrcmp(meta->className(), className) == 0)
                return true;
        }
        return false;
    }

    // The property whose value tells that `object` moves, if it is of a kind
    // that does.
    static const char *movingProperty(const QObject *object, bool *moving)
    {
        const QMetaObject *meta = object->metaObject();
        // A view's own transitions (rows added, moved, displaced) stay
        // running once they have run: they are not told.
        if (isA(meta, "QQuickTransition") && object->parent() && isA(object->parent()->metaObject(), "QQuickItemView"))
            return nullptr;
        if (isA(meta, "QQuickAbstractAnimation") || isA(meta, "QQuickTransition")) {
            *moving = object->property("running").toBool();
            return "running";
        }
        if (isA(meta, "QQuickFlickable")) {
            *moving = object->property("moving").toBool();
            return "moving";
        }
        // Status 2 is Loading; a hidden picture may be the source of a shown
        // effect.
        if (isA(meta, "QQuickImageBase") || isA(meta, "QQuickLoader")) {
            *moving = object->property("status").toInt() == 2;
            return "status";
        }
        return nullptr;
    }

    // The window's objects, and the items below its content that others
    // made for it (layer effects, popups' items in the overlay).
    QSet<QObject *> objects() const
    {
        const QList<QObject *> children = m_window->findChildren<QObject *>();
        QSet<QObject *> found(children.cbegin(), children.cend());
        QList<QQuickItem *> items{m_window->contentItem()};
        while (!items.isEmpty()) {
            QQuickItem *item = items.takeLast();
            found.insert(item);
            items.append(item->childItems());
        }
        return found;
    }

    void synchronized()
    {
        static const QMetaMethod update =
            QQuickWindow::staticMetaObject.method(QQuickWindow::staticMetaObject.indexOfSlot("update()"));
        // The first that moves is named, for a test that waits in vain.
        const char *first = nullptr;
        for (QObject *object : objects()) {
            bool moving = false;
            const char *name = movingProperty(object, &moving);
            if (!moving)
                continue;
            if (!first)
                first = object->metaObject()->className();
            // An end that changes nothing drawn asks for no frame: it asks
            // for one here (the window's update draws one in any case), so
            // that the end is told.
            const QMetaProperty property = object->metaObject()->property(object->metaObject()->indexOfProperty(name));
            if (property.hasNotifySignal())
                connect(object, property.notifySignal(), m_window, update, Qt::UniqueConnection);
        }
        m_moving = first;
    }

    QQuickWindow *m_window;
    // What moved at the last synchronisation, the frame after it shows.
    const char *m_moving = nullptr;
    int m_frames = 0;
};

// Keeps the window through a close that `waits` says the window must
// outlast: the close goes no further.
class CloseKeeper : public QObject
{
public:
    CloseKeeper(QWindow *window, std::function<bool()> waits)
        : QObject(window)
        , m_waits(std::move(waits))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Close || !m_waits())
            return false;
        event->ignore();
        return true;
    }

private:
    std::function<bool()> m_waits;
};

// Returns once `future` has finished; this thread's events go on meanwhile.
template<typename T>
void waitProcessingEvents(const QFuture<T> &future)
{
    if (future.isFinished())
        return;
    QEventLoop loop;
    QFutureWatcher<T> watcher;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    if (!future.isFinished())
        loop.exec();
}

void fillDefaults(Environment &environment)
{
    if (!environment.makeDetector)
        environment.makeDetector = [] { return std::make_shared<NvHid::DeviceDetector>(); };
    if (!environment.foregroundApps)
        environment.foregroundApps = std::shared_ptr<ForegroundAppWatcher>(ForegroundAppWatcher::instance(),
                                                                           [](ForegroundAppWatcher *) {});
    if (!environment.sessionEvents)
        environment.sessionEvents = Platform::createSessionEventSource();
    if (!environment.colorScheme)
        environment.colorScheme = Platform::createColorSchemeSource();
    if (!environment.mediaPlatform)
        environment.mediaPlatform = Platform::createMediaPlatform();
    if (!environment.tray)
        environment.tray = Platform::createTrayPresence();
    // The icon's name is the desktop entry's, installed into the icon theme.
    if (!environment.notices)
        environment.notices = Platform::createDesktopNotifications(QCoreApplication::applicationName(),
                                                                   QStringLiteral("tavrin"),
                                                                   Ui::Tray::TrayIcon::iconFile());
    if (!environment.installerLock)
        environment.installerLock = std::make_shared<Platform::FlockInstallerLock>();
    if (!environment.autostart)
        environment.autostart = std::make_shared<Platform::XdgAutostartEntry>(QCoreApplication::applicationName());
    if (environment.autostartProgram.isEmpty())
        environment.autostartProgram = QCoreApplication::applicationFilePath();
    if (!environment.inputCapture)
        environment.inputCapture = Platform::createInputCapture();
    if (!environment.sleepInhibitor)
        environment.sleepInhibitor = Platform::createSleepInhibitor();
    if (!environment.logoutInhibitor)
        environment.logoutInhibitor = Platform::createLogoutInhibitor();
}

// A new instance once this one has ended: the single-instance guard would
// send an earlier start back to this process.
void startAgainAfterExit()
{
    const QStringList arguments {QStringLiteral("-c"),
                                 QStringLiteral("while kill -0 \"$1\" 2>/dev/null; do sleep 0.2; done; exec \"$2\""),
                                 QStringLiteral("sh"), QString::number(QCoreApplication::applicationPid()),
                                 QCoreApplication::applicationFilePath()};
    if (!QProcess::startDetached(QStringLiteral("/bin/sh"), arguments))
        qCWarning(lcAppMain) << "Cannot start the program again";
}

} // namespace

CompositionRoot::CompositionRoot(Environment environment)
{
    // Before the first settings object reads the file.
    const bool settingsKept = CommonUtils::screenSettingsFile();
    // Before anything is written: the first write puts the user's own there.
    const bool othersSettings = CommonUtils::SettingsStore::settingsFile().refusedOthersFile();
    fillDefaults(environment);
    // Once the settings are read, which note whether a start made it.
    if (environment.makeAutostartEntry)
        Autostart::initAtStart(*environment.autostart, QCoreApplication::applicationName(),
                               environment.autostartProgram);
    m_translator = std::make_shared<Translator::Translator>();
    m_manifests = environment.manifestsFile.isEmpty()
                      ? std::make_shared<DeviceManifest::ManifestStorage>()
                      : std::make_shared<DeviceManifest::ManifestStorage>(environment.manifestsFile);
    for (const DeviceManifest::Manifest &manifest : m_manifests->manifests())
        qCInfo(lcAppMain) << "Device manifest" << manifest.id() << manifest.modelName();
    m_notifications = std::make_shared<Notifications::NotificationsManager>();
    m_toasts = std::make_shared<ToastNotifications::ToastNotificationsManager>();
    // Shown once the window is, until the changes are written or it is
    // closed: the log is not where a user looks.
    m_settingsNotKept = std::make_unique<ToastNotifications::StandingToast>(
            m_toasts,
            [] {
                // Something the program does not move keeps the file or its
                // lock out: the user can.
                const QString blocked = CommonUtils::SettingsStore::settingsFile().blockedBy();
                if (blocked == CommonUtils::SettingsStore::settingsFile().path())
                    return tr("The settings file cannot be written while another user's file at %1 cannot be set "
                              "aside. Move or remove it, and the changed settings are kept.")
                        .arg(blocked);
                if (!blocked.isEmpty())
                    return tr("The settings file cannot be written while %1 is in the way of its lock. Move or remove "
                              "it, and the changed settings are kept.")
                        .arg(blocked);
                if (CommonUtils::SettingsStore::settingsFile().lacksRoom())
                    return tr("The disk is full, so changed settings cannot be written yet. They are written once "
                              "there is room on the disk.");
                return tr("The settings file cannot be written, so changed settings will not be kept after Tavrin quits.");
            },
            [] { return tr("The settings file can be written again: the changed settings are kept."); });
    // Found later, while a setting is read or written on any thread.
    // Told again where what keeps them out changed: the text follows.
    connect(
        &CommonUtils::SettingsNotices::instance(), &CommonUtils::SettingsNotices::changesNotKept,
        m_settingsNotKept.get(),
        [toast = m_settingsNotKept.get()] {
            toast->begin();
            toast->refresh();
        },
        Qt::QueuedConnection);
    connect(&CommonUtils::SettingsNotices::instance(), &CommonUtils::SettingsNotices::changesKept,
            m_settingsNotKept.get(), &ToastNotifications::StandingToast::end, Qt::QueuedConnection);
    // Once it is listened to: what a write meets from now on is told to it.
    if (!settingsKept)
        m_settingsNotKept->begin();
    tellStartRefusals(environment, othersSettings);
    m_mediaDockAssets = std::make_shared<AssetsStorage::MediaDockAssetsStorage>();
    m_numpadAssets = std::make_shared<AssetsStorage::NumpadAssetsStorage>();
    // The models' default data, before any profile is read.
    Profiles::LightingDataProvider::registerProviders(*m_manifests);
    Profiles::KeyBindingDataProvider::registerProviders(m_manifests->manifests());
    Profiles::MacrosDataProvider::registerProviders(m_manifests->manifests());

    createDevices(environment);
    createProfiles(environment);
    m_profilesNotKept = std::make_unique<ToastNotifications::StandingToast>(
            m_toasts,
            [this] {
                if (m_profiles->changesWaitForRoom())
                    return tr("The disk is full, so changed profile settings cannot be written yet. They are written "
                              "once there is room on the disk.");
                return tr("The profile files cannot be written, so changed profile settings will not be kept after Tavrin quits.");
            },
            [] { return tr("The profile files can be written again: the changed profile settings are kept."); });
    connect(m_profiles.get(), &Profiles::ProfilesManager::changesNotKept, m_profilesNotKept.get(),
            &ToastNotifications::StandingToast::begin);
    connect(m_profiles.get(), &Profiles::ProfilesManager::changesKept, m_profilesNotKept.get(),
            &ToastNotifications::StandingToast::end);
    // A save refused while the profiles loaded (a profiles folder that is
    // not the user's) was told before anyone listened.
    if (!m_profiles->allChangesKept())
        m_profilesNotKept->begin();
    tellLightingRefusals();
    logDevices();
    m_trayPresence = environment.tray;
    createUserInterface(environment);
    sayStartRefusals();
    connectTray(environment);

    connect(qApp, &QCoreApplication::aboutToQuit, this, &CompositionRoot::onAboutToQuit);
    // Every listener of the list is there now.
    m_constructed = true;
    if (m_profilesReady && !m_locked)
        startDetection();
}

CompositionRoot::~CompositionRoot() = default;

std::chrono::milliseconds CompositionRoot::quitBound()
{
    return ITandemProtocol::WritesBound + kSettingsFlushBound;
}

void CompositionRoot::tellStartRefusals(const Environment &environment, bool othersSettings)
{
    // Begun by sayStartRefusals.
    const auto say = [this](ToastNotifications::StandingToast::Text text) {
        m_startRefusals.push_back(
            std::make_unique<ToastNotifications::StandingToast>(m_toasts, std::move(text), nullptr));
    };
    // The write that soon puts the user's own file there ends the word that
    // the settings are not kept: this one says why the defaults came back.
    // Set aside by the first write, queued by now; where that cannot keep
    // it aside, the toast says so, also where it is shown already.
    if (othersSettings) {
        say([file = CommonUtils::settingsFilePath()] {
            const CommonUtils::SettingsStore &settings = CommonUtils::SettingsStore::settingsFile();
            if (settings.blockedBy() == settings.path())
                return tr("The settings file %1 is not yours, and Tavrin cannot set it aside, so it started with the "
                          "default settings.")
                    .arg(file);
            return tr("The settings file %1 was not yours, so Tavrin set it aside and started with the default "
                      "settings.")
                .arg(file);
        });
        connect(&CommonUtils::SettingsNotices::instance(), &CommonUtils::SettingsNotices::changesNotKept,
                m_startRefusals.back().get(), &ToastNotifications::StandingToast::refresh, Qt::QueuedConnection);
    }
    if (!environment.logsRefusal.isEmpty()) {
        const QString folder = NvCore::UserSpaceLogger::logDirectory();
        say([folder] {
            return tr("Tavrin cannot write its log files in %1, so this run keeps no log to export.").arg(folder);
        });
    }
    using Kind = Platform::IAutostartEntry::Refusal::Kind;
    const Kind autostart = environment.autostart->refusal().kind;
    // Something else at the entry's place is only logged, as ever: the
    // settings page's switch tells it.
    if (autostart == Kind::OtherUsers || autostart == Kind::Unwritable)
        say([entry = environment.autostart] { return Ui::AppSettings::autostartRefusalText(*entry); });
    if (const QString device = FailedInstallationReport::takeKept(); !device.isEmpty())
        say([device] { return FailedInstallationReport::keptText(device); });
}

void CompositionRoot::sayStartRefusals()
{
    const Ui::Tutorial::TutorialModel *tutorial = m_coreModel->tutorialModel();
    const auto sayAll = [this] {
        for (const std::unique_ptr<ToastNotifications::StandingToast> &toast : m_startRefusals)
            toast->begin();
    };
    if (!tutorial->tutorialAvailable()) {
        sayAll();
        return;
    }
    m_startRefusalsWait = connect(tutorial, &Ui::Tutorial::TutorialModel::tutorialAvailableChanged, this,
                                  [this, tutorial, sayAll] {
                                      if (tutorial->tutorialAvailable())
                                          return;
                                      disconnect(m_startRefusalsWait);
                                      sayAll();
                                  });
}

void CompositionRoot::createDevices(const Environment &environment)
{
    m_protocols = std::make_shared<DeviceProtocol::ProtocolCollection>();
    m_devices = std::make_shared<DevicesList>();
    m_factory = std::make_shared<TandemDeviceFactory>(m_manifests);
    registerTandemAdapters(*m_factory);
    registerTandemFwUpdate(*m_factory);
    registerTandemPartsFwUpdate();
    // Its constructor starts the detector thread, whose first pass could
    // announce the plugged devices before the enumerator listens, or before
    // the profiles are read; it starts again once they are, and that pass
    // announces them all.
    m_detector = environment.makeDetector();
    m_detector->stop();
    m_hidProtocols = std::make_unique<TandemHidProtocolEnumerator>(m_factory, m_detector);
    m_protocols->addEnumerator(m_hidProtocols.get());
    m_stopFunctions.append([this] { return m_hidProtocols->cleanup(); });
    // Emulated devices come and go with the HID ones.
    if (!environment.emulatedSetups.isEmpty()) {
        m_emulatedProtocols = std::make_unique<EmulatedProtocolEnumerator>(m_factory, environment.emulatedSetups);
        m_protocols->addEnumerator(m_emulatedProtocols.get());
        m_stopFunctions.append([this] { return m_emulatedProtocols->cleanup(); });
    }
    m_simpleDevices = std::make_unique<SimpleDeviceEnumerator>(m_protocols);
    m_devices->addEnumerator(m_simpleDevices.get());
    m_stopFunctions.append([this] { return m_simpleDevices->cleanup(); });
    m_compositeDevices = std::make_unique<CompositeDeviceEnumerator>(m_protocols);
    m_devices->addEnumerator(m_compositeDevices.get());
    m_stopFunctions.append([this] { return m_compositeDevices->cleanup(); });
    m_wirelessDevices = std::make_unique<WirelessDeviceEnumerator>(m_protocols);
    m_devices->addEnumerator(m_wirelessDevices.get());
    m_stopFunctions.append([this] { return m_wirelessDevices->cleanup(); });
    // Registers a nodes enumerator with the collection for every hub announced.
    m_hubs = std::make_unique<TandemHubsEnumerator>(m_factory, m_protocols);
    m_stopHubs = [this] { return m_hubs->cleanup(); };
}

void CompositionRoot::createProfiles(const Environment &environment)
{
    m_factories = std::make_shared<Profiles::ProfilePropertyFactoriesProvider>();
    m_profileIo = std::make_shared<Profiles::ProfileIo>(m_factories, m_mediaDockAssets, m_numpadAssets);
    m_webImporter =
        std::make_shared<WebProfiles::WebProfileImporter>(m_factories, *m_manifests, m_mediaDockAssets, m_numpadAssets);
    m_profiles = std::make_shared<Profiles::ProfilesManager>(m_factories, m_profileIo, m_webImporter, m_toasts);
    m_foregroundApps = environment.foregroundApps;
    // The per-device views come before every other listener of the list.
    m_profileControllers = std::make_unique<Profiles::ProfileControllers>(m_devices.get(), m_profiles);
    m_factories->registerFactories(m_profiles, m_profileControllers->actualized(), m_mediaDockAssets);
    m_profileControllers->start(m_factories);
    // Read on the thread pool while the window is made: start does not wait
    // for what the profiles hold. Until they are there no device is listed,
    // so nothing asks for a device's profile. With nothing to read the
    // collection is filled at once.
    connect(m_profiles.get(), &Profiles::ProfilesManager::loaded, this, &CompositionRoot::onProfilesLoaded);
    m_profilesLoad = m_profiles->load();
    m_profilesOrder = std::make_shared<Profiles::ProfilesOrderController>(m_profiles.get());
    m_macroAssignments = std::make_shared<Profiles::MacroAssignmentsControllersManager>(
        m_devices.get(), m_profileControllers->active());
    m_profileAssignments =
        std::make_shared<Profiles::ProfileAssignmentsControllersManager>(m_devices.get(), m_profiles);
    // Only where the system drives device lighting itself.
    if (DynamicLightings::isSupported()) {
        m_dynamicLightings = std::make_shared<DynamicLightings::DynamicLightingsFacade>();
        m_dynamicLightingControllers = std::make_shared<Profiles::DynamicLightingControllersManager>(
            m_devices.get(), m_profileControllers->active(), m_dynamicLightings);
    }
    m_fwProcesses = std::make_shared<FwUpdateUtils::FwUpdateProcessesManager>(m_protocols.get());
    m_fwPackages = std::make_shared<FwUpdateUtils::FwPackagesManager>(m_devices.get());
    m_fwNotifications =
        std::make_shared<FwUpdateUtils::FwNotificationsManager>(m_notifications, m_fwPackages, m_devices.get());
    m_swPackages = std::make_shared<SwUpdateUtils::SwPackagesManager>();
    m_installerLock = environment.installerLock;
    m_autostart = environment.autostart;
    // Bound keys acting on the computer, and what it plays shown on the media docks.
    m_actionsFactory = std::make_shared<Actions::ActionsFactory>(m_profiles, m_profilesOrder);
    auto profileActions =
        std::make_unique<Actions::ProfileActionsSource>(m_actionsFactory, m_profileControllers->actualized());
    m_actionsExecutor = std::make_unique<Actions::ActionsExecutor>(m_devices.get(), m_actionsFactory,
                                                                   m_profileControllers->actualized());
    m_actionsExecutor->addSource(std::move(profileActions));
    m_mediaSessions = std::make_shared<SystemMedia::MediaSessionWatcher>(environment.mediaPlatform);
    m_playbackInfo = std::make_unique<DeviceBehaviors::PlaybackInfoManager>(m_devices.get(), m_mediaSessions);
}

void CompositionRoot::createUserInterface(const Environment &environment)
{
    m_coreModel = std::make_unique<Ui::CoreModel>(
        m_devices, m_profiles, m_profilesOrder, m_profileControllers->active(), m_macroAssignments,
        m_profileControllers->resolving(), m_notifications, m_toasts, m_fwProcesses, m_fwPackages, m_fwNotifications,
        m_mediaDockAssets, m_numpadAssets, m_swPackages, m_translator, m_installerLock, m_autostart,
        std::make_shared<NativeInputHandler::WindowsInputEventsHandler>(environment.inputCapture),
        environment.autostartProgram);
    m_coreModel->setSessionAbilities(m_foregroundApps->canTellFront(),
                                     !environment.inputCapture || environment.inputCapture->seesOtherPrograms());
    // After an installed update: into the new version.
    connect(m_coreModel->swUpdateModel(), &Ui::SwUpdate::SwUpdateModel::restartRequested, this, [] {
        startAgainAfterExit();
        QCoreApplication::quit();
    });
    makeEngine();
    m_mainWindowUrl = environment.mainWindow;
    if (environment.singleInstance)
        connect(environment.singleInstance, &Platform::ISingleInstance::instanceStarted, this,
                [this](const QStringList &options) {
                    // The desktop session's start (the autostart entry) or a
                    // user's script: the window stays as the user left it, shown
                    // or not, and nothing comes to the front.
                    if (options.contains(QStringLiteral("--minimize"))) {
                        qCInfo(lcAppMain) << "A later start with --minimize left the window as it was";
                        return;
                    }
                    m_quitControl->laterStart();
                    showWindows();
                });
    // Started in the tray, the window is made when it is first opened: even
    // a hidden one would set up the graphics stack with its threads. Without
    // a tray nothing could open it: it starts minimised to the task bar.
    if (environment.arguments.contains(QStringLiteral("--minimize")))
        startInTheTray();
    else
        loadMainWindow();
}

void CompositionRoot::startInTheTray()
{
    if (m_trayPresence->isAvailable()) {
        qCDebug(lcAppMain) << "Main window waits in the tray";
    } else if (m_trayPresence->isAnswerPending()) {
        qCDebug(lcAppMain) << "Main window waits for the desktop to tell of a tray";
        m_trayStartWait = true;
    } else {
        qCInfo(lcAppMain) << "No tray to wait in: the main window starts minimised";
        showWindowsMinimised();
    }
}

void CompositionRoot::makeEngine()
{
    m_engine = std::make_unique<QQmlApplicationEngine>();
    Tavrin::Qml::setUpEngine(*m_engine);
    m_engine->rootContext()->setContextProperty(QStringLiteral("coreModel"), m_coreModel.get());
    m_engine->rootContext()->setContextProperty(QStringLiteral("appSettingsLocation"),
                                                QUrl::fromLocalFile(CommonUtils::settingsFilePath()));
    connect(m_translator.get(), &Translator::Translator::translationsReloaded, m_engine.get(),
            &QQmlEngine::retranslate);
    connect(
        m_engine.get(), &QQmlApplicationEngine::objectCreationFailed, qApp, [] { QCoreApplication::exit(-1); },
        Qt::QueuedConnection);
    connect(m_engine.get(), &QQmlApplicationEngine::objectCreated, this, [this](QObject *object) {
        auto *window = qobject_cast<QQuickWindow *>(object);
        if (!window)
            return;
        // Each opening is timed again.
        const auto probe = [window] {
            if (!window->findChild<QObject *>(QStringLiteral("firstFrameProbe"), Qt::FindDirectChildrenOnly))
                new FirstFrameProbe(window);
        };
        probe();
        new SettledMemoryReturn(window, m_coreModel->appStateModel(), m_devices.get());
        // A recording refuses the close itself.
        new CloseKeeper(window, [this] {
            return !m_coreModel->macroRecordingModel()->recordingActive() && m_quitControl->closeWaits();
        });
        if (lcAppFrames().isDebugEnabled())
            new FrameLog(window);
        if (lcAppRest().isDebugEnabled())
            new RestLog(window);
        // The window manager makes it active a moment after it shows.
        connect(window, &QWindow::activeChanged, window, [window] {
            qCDebug(lcAppMain) << (window->isActive() ? "Main window active" : "Main window inactive");
        });
        connect(window, &QWindow::visibleChanged, window, [this, window, probe](bool visible) {
            if (visible) {
                probe();
                return;
            }
            qCDebug(lcAppMain) << "Main window hidden";
            // Hidden before it was drawn: the next opening is timed anew.
            delete window->findChild<QObject *>(QStringLiteral("firstFrameProbe"), Qt::FindDirectChildrenOnly);
            releaseMainWindow(window);
        });
    });
}

void CompositionRoot::loadMainWindow()
{
    if (m_mainWindowLoaded || m_displayGone)
        return;
    m_mainWindowLoaded = true;
    qCDebug(lcAppMain) << "Main window loads";
    m_engine->load(m_mainWindowUrl);
}

namespace {

// The pictures of a hidden window that no item shows any more, out of Qt
// Quick's picture cache, which keeps them a while otherwise, and out of its
// scene graph. The software one keeps the texture of a picture, which shares
// its pixels, until it synchronizes a frame after the picture left the cache,
// and past the window's end; a window in the tray draws none, so a grab of
// the emptied window is that frame. OpenGL's textures go with the window.
// On Wayland the software frame is drawn into the surface's shared memory,
// which a hidden or closed window no longer has: its textures go with the
// window only.
void dropPictures(QQuickWindow &window)
{
    if (window.rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
        return;
    window.releaseResources();
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    window.grabWindow();
}

} // namespace

void CompositionRoot::releaseMainWindow(QQuickWindow *window)
{
    // Once the hiding is over, and only if nothing showed it again meanwhile.
    QTimer::singleShot(0, this, [this, guard = QPointer<QQuickWindow>(window)] {
        // Released with a gone display, its graphics would talk to it.
        if (!guard || guard->isVisible() || m_displayGone)
            return;
        // The content it unloaded when hidden goes first, and with it the
        // pictures it showed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dropPictures(*guard);
        // Its scene graph, render thread and graphics context go with it; the
        // next opening makes it anew, on the screen the navigation names.
        delete guard.data();
        m_mainWindowLoaded = false;
        // What it deleted later goes while its engine still stands.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Its engine goes too, with all the window's QML made: types and
        // their caches, singletons, script heap and pools, which an engine
        // keeps at their largest. The next opening makes a new one, as a
        // start in the tray does.
        m_engine.reset();
        makeEngine();
        qCDebug(lcAppMain) << "Main window released";
        // The heap pages its many small objects leave behind.
        if (Platform::returnFreedMemory())
            qCDebug(lcAppMain) << "Freed memory returned to the system";
        // And the pages of the code and fonts it ran: in the tray they stay
        // unused until the window is shown again.
        if (Platform::trimMappedFiles())
            qCDebug(lcAppMain) << "Mapped files' pages returned to the system";
    });
}

void CompositionRoot::connectTray(const Environment &environment)
{
    m_nativeEvents = std::make_unique<NativeEventsHandler::SessionEventsHandler>(environment.sessionEvents);
    m_tray = std::make_unique<Ui::Tray::TrayManager>(environment.colorScheme, m_trayPresence, environment.notices);
    m_updateChecker = std::make_unique<UpdateAvailableChecker>(m_swPackages, m_fwPackages, m_fwProcesses, m_devices);
    // The tray as it is when the window closes, not as it was at the start:
    // a login's panel may come after the program, a restarted one goes.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    m_quitControl = std::make_unique<QuitControl>(
        m_trayPresence, [this] { return windowShown(); }, [] { QCoreApplication::quit(); });
    connect(qApp, &QGuiApplication::lastWindowClosed, this, [this] {
        // The close's own wait for the tray takes a start's place.
        m_trayStartWait = false;
        m_quitControl->windowClosed();
    });
    m_trayWasAvailable = m_trayPresence->isAvailable();
    connect(m_trayPresence.get(), &Platform::ITrayPresence::changed, this, &CompositionRoot::onTrayChanged);

    connect(m_tray.get(), &Ui::Tray::TrayManager::openRequested, this, [this] { showWindows(); });
    connect(m_tray.get(), &Ui::Tray::TrayManager::checkForUpdatesRequested, m_updateChecker.get(),
            &UpdateAvailableChecker::checkForUpdates);
    connect(m_tray.get(), &Ui::Tray::TrayManager::quitRequested, qApp, &QCoreApplication::quit);
    // No quitting while a device's firmware is being installed.
    connect(m_fwProcesses.get(), &FwUpdateUtils::FwUpdateProcessesManager::stateChanged, m_tray.get(),
            [this] { m_tray->setQuitEnabled(!m_fwProcesses->isUpdateRunning()); });
    m_sleepInhibitor = environment.sleepInhibitor;
    connect(m_sleepInhibitor.get(), &Platform::ISleepInhibitor::refused, this, [](const QString &reason) {
        qCWarning(lcAppMain).noquote() << "Sleep and shutdown are not held off while the firmware installs:" << reason;
    });
    m_logoutInhibitor = environment.logoutInhibitor;
    connect(m_logoutInhibitor.get(), &Platform::ISleepInhibitor::refused, this, [](const QString &reason) {
        qCWarning(lcAppMain).noquote() << "The logout is not held off while the firmware installs:" << reason;
    });
    m_sessionAnswer = std::make_unique<SessionManagerAnswer>(
        SessionManagerAnswer::Program{[this] { return m_quitControl->isInstalling() ? m_fwProcesses->installingDevice() : QString(); },
                                      [this] { writePending(); }, [this] { showWindows(); },
                                      [this] { m_coreModel->fwUpdateModel()->popupModel()->setLogoutPutOff(true); }});
    m_sessionAnswer->answer(*qGuiApp);
    connect(m_fwProcesses.get(), &FwUpdateUtils::FwUpdateProcessesManager::stateChanged, this,
            &CompositionRoot::onInstallationChanged);
    // A quit that waits leaves the window up, saying so, where there is a
    // display to show it on.
    connect(m_quitControl.get(), &QuitControl::waitingForInstallationChanged, this, [this](bool waiting) {
        m_coreModel->fwUpdateModel()->popupModel()->setQuitWaits(waiting);
        if (waiting && m_quitControl->canShowTheWait())
            showWindows();
    });
    // The window stays with a failure that only a close waited for; a quit
    // that still waits follows at once, before the window could tell it.
    m_failedInstallation = std::make_unique<FailedInstallationReport>(environment.notices);
    connect(m_fwProcesses.get(), &FwUpdateUtils::FwUpdateProcessesManager::failed, this,
            [this](const QString &device) {
                if (m_quitControl->installationFailed())
                    m_failedInstallation->report(device);
            });
    connect(m_updateChecker.get(), &UpdateAvailableChecker::showNotificationRequested, m_tray.get(),
            [this](UpdateAvailableChecker::Result result) { showUpdateCheckResult(result); });
    connect(m_nativeEvents.get(), &NativeEventsHandler::SessionEventsHandler::sessionLockChanged, this,
            &CompositionRoot::onSessionLockChanged);
    connect(m_quitControl.get(), &QuitControl::lockDue, this, [this] {
        if (m_locked && !m_quitting)
            lockDevices();
    });
    // No profile switches while a macro is being recorded.
    Ui::Macros::MacroRecordingModel *recording = m_coreModel->macroRecordingModel();
    // Nobody types into a sleeping machine: the recording ends and is saved.
    connect(m_nativeEvents.get(), &NativeEventsHandler::SessionEventsHandler::systemAboutToSleepOrHibernation,
            recording, &Ui::Macros::MacroRecordingModel::stopActiveRecording);
    connect(recording, &Ui::Macros::MacroRecordingModel::recordingActiveChanged, m_profiles.get(),
            [this, recording] { m_profiles->setProfileSwitchBlocked(recording->recordingActive()); });
    // The popup's engine is not the main window's.
    connect(m_translator.get(), &Translator::Translator::translationsReloaded, m_tray.get(),
            &Ui::Tray::TrayManager::retranslate);
}

void CompositionRoot::onTrayChanged()
{
    const bool available = m_trayPresence->isAvailable();
    // An answer that tells what the one before did changes nothing.
    const bool wasAvailable = std::exchange(m_trayWasAvailable, available);
    if (m_trayStartWait || m_quitControl->isWaitingForTray()) {
        if (!available && m_trayPresence->isAnswerPending())
            return;
        // A later start may have shown the window meanwhile.
        if (std::exchange(m_trayStartWait, false)) {
            if (!m_mainWindowLoaded)
                startInTheTray();
        } else {
            m_quitControl->trayAnswered();
        }
        return;
    }
    if (available == wasAvailable)
        return;
    if (available) {
        qCDebug(lcAppMain) << "A tray came: closing the window leaves the program in it";
        return;
    }
    qCInfo(lcAppMain) << "The tray went: closing the window quits";
    if (windowShown())
        return;
    qCInfo(lcAppMain) << "No tray to wait in: the main window comes back minimised";
    showWindowsMinimised();
}

bool CompositionRoot::windowShown() const
{
    const QList<QObject *> roots = m_mainWindowLoaded ? m_engine->rootObjects() : QList<QObject *>();
    return std::any_of(roots.cbegin(), roots.cend(), [](const QObject *object) {
        const auto *window = qobject_cast<const QWindow *>(object);
        return window && window->isVisible();
    });
}

void CompositionRoot::tellLightingRefusals()
{
    // The log alone would leave the window showing layers the keyboard
    // does not have.
    m_lightingNotTaken = std::make_unique<ToastNotifications::RefusalsToast>(
            m_toasts,
            [] { return tr("A device did not take the lighting sent to it, so its lights may differ from what Tavrin shows."); },
            [] { return tr("The devices take their lighting again: their lights are as Tavrin shows them."); });
    connect(m_devices.get(), &DevicesList::deviceInitialized, m_lightingNotTaken.get(),
            [notice = m_lightingNotTaken.get()](const DeviceControllerPtr &device) {
                const DeviceProtocol::IProtocolPtr protocol = device->protocol();
                const auto lightings = protocol ? DeviceProtocol::featureAs<DeviceProtocol::ILightings>(
                                                      *protocol, DeviceManifest::FeatureId::OnDeviceLightings)
                                                : nullptr;
                if (!lightings)
                    return;
                const DeviceProtocol::ILightings *source = lightings.get();
                connect(source, &DeviceProtocol::ILightings::refusedWritesChanged, notice,
                        [notice, source] { notice->setRefusing(source, source->hasRefusedWrites()); });
                notice->setRefusing(source, source->hasRefusedWrites());
            });
}

void CompositionRoot::logDevices()
{
    m_sinceStart.start();
    connect(m_devices.get(), &DevicesList::deviceAdded, this,
            [](const DeviceControllerPtr &device) { qCInfo(lcAppMain) << "Device added" << device; });
    connect(m_devices.get(), &DevicesList::deviceInitialized, this, [this](const DeviceControllerPtr &device) {
        qCInfo(lcAppMain).noquote() << "Device initialized" << device << device->protocol()->status()
                                    << (device->protocol()->isEmulated() ? "emulated" : "") << "after"
                                    << m_sinceStart.elapsed() << "ms";
    });
    connect(m_devices.get(), &DevicesList::deviceRemoved, this,
            [](const DeviceControllerPtr &device) { qCInfo(lcAppMain) << "Device removed" << device; });
}

void CompositionRoot::showWindows()
{
    if (m_displayGone)
        return;
    loadMainWindow();
    const QList<QObject *> roots = m_engine->rootObjects();
    if (roots.isEmpty()) {
        QCoreApplication::exit(-1);
        return;
    }
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    for (QObject *object : roots) {
        if (auto *window = qobject_cast<QWindow *>(object)) {
            // Where the user is, before it is shown: one left on another
            // desktop would be raised and activated there, out of sight, and
            // a minimised one, mapped again while still there, stays
            // minimised and only asks for attention.
            if (Platform::moveToCurrentDesktop(*window))
                qCDebug(lcAppMain) << "Main window moved to the current desktop";
            // A Wayland compositor tells a client neither that its window
            // was minimised nor, without the activation protocol, takes its
            // wish to come to the front: one minimised or behind is mapped
            // anew, which every compositor shows and puts in front.
            if (wayland && window->isVisible()
                && (window->windowStates().testFlag(Qt::WindowMinimized) || !window->isActive())) {
                qCDebug(lcAppMain) << "Main window mapped anew to come back";
                const Qt::WindowStates states = window->windowStates() & ~Qt::WindowMinimized;
                window->hide();
                window->setWindowStates(Qt::WindowNoState);
                // Mapped anew the window starts in the normal state; the
                // compositor takes another once it has shown that.
                if (auto *quick = qobject_cast<QQuickWindow *>(window); quick && states != Qt::WindowNoState) {
                    auto once = std::make_shared<QMetaObject::Connection>();
                    *once = connect(quick, &QQuickWindow::frameSwapped, quick, [quick, states, once] {
                        QObject::disconnect(*once);
                        quick->setWindowStates(states);
                    }, Qt::QueuedConnection);
                }
            }
            // Also out of the minimised state.
            window->show();
            window->raise();
            window->requestActivate();
        }
    }
}

void CompositionRoot::hideWindows()
{
    const QList<QObject *> roots = m_engine->rootObjects();
    // Does nothing before the loop runs; a failed creation still ends the
    // run through its queued exit.
    if (roots.isEmpty()) {
        QCoreApplication::exit(-1);
        return;
    }
    for (QObject *object : roots) {
        if (auto *window = qobject_cast<QWindow *>(object))
            window->hide();
    }
}

void CompositionRoot::showWindowsMinimised()
{
    if (m_displayGone)
        return;
    loadMainWindow();
    for (QObject *object : m_engine->rootObjects()) {
        if (auto *frameless = qobject_cast<Ui::FramelessWindow::FramelessWindow *>(object))
            frameless->showMinimizedOnceMapped();
        else if (auto *window = qobject_cast<QWindow *>(object))
            window->showMinimized();
    }
}

void CompositionRoot::showUpdateCheckResult(UpdateAvailableChecker::Result result)
{
    // The texts are the tray icon's.
    Ui::Tray::TrayIcon *icon = m_tray->trayIcon();
    const auto failed = [icon](const QString &text) {
        icon->showMessage(QCoreApplication::translate("Ui::Tray::TrayIcon", "Update check failed"), text);
    };
    switch (result) {
    case UpdateAvailableChecker::UpdatesAvailable:
        icon->showMessage(
            QCoreApplication::translate("Ui::Tray::TrayIcon", "Update available"),
            QCoreApplication::translate("Ui::Tray::TrayIcon", "Click here to open the application and view details."),
            [this] {
                showWindows();
                m_coreModel->appStateModel()->openScreenOverlay(Ui::AppScreenOverlay::Notifications);
            });
        return;
    case UpdateAvailableChecker::NoUpdates:
        icon->showMessage(QCoreApplication::translate("Ui::Tray::TrayIcon", "You have the latest version"),
                          QCoreApplication::translate("Ui::Tray::TrayIcon", "No updates available"));
        return;
    case UpdateAvailableChecker::CheckFailed:
        failed(QCoreApplication::translate("Ui::Tray::TrayIcon", "The update servers could not be reached. Please "
                                                                 "verify your Internet connection and try again."));
        return;
    // One half failed alone: its words say which, so that a connection
    // that served the other is not blamed.
    case UpdateAvailableChecker::SoftwareCheckFailed:
        failed(QCoreApplication::translate("Ui::Tray::TrayIcon", "The software update server could not be reached, "
                                                                 "so Tavrin's own version was not checked. Please "
                                                                 "try again later."));
        return;
    case UpdateAvailableChecker::FirmwareCheckFailed:
        failed(QCoreApplication::translate("Ui::Tray::TrayIcon", "The firmware update server could not be reached, "
                                                                 "so the devices' firmware was not checked. Tavrin "
                                                                 "itself is up to date."));
        return;
    }
}

QFuture<std::true_type> CompositionRoot::cleanUpDevices()
{
    m_emulatedPlugged = false;
    // Every device's writes begun or waiting go out now, side by side within
    // one bound; each enumerator closes a device once its own have ended,
    // the nodes of the hubs before the protocols they run over.
    for (const DeviceProtocol::IProtocolPtr &protocol : m_protocols->protocols())
        (void)protocol->finishWrites();
    const auto cleanUpRest = [this](const QFuture<std::true_type> &) {
        QList<QFuture<std::true_type>> futures;
        for (const StopFunction &stop : std::as_const(m_stopFunctions))
            futures.append(stop());
        return FutureUtils::whenAllEnded(futures);
    };
    return FutureUtils::unwrap(FutureUtils::then(m_stopHubs(), this, cleanUpRest));
}

void CompositionRoot::onProfilesLoaded()
{
    m_profilesReady = true;
    m_profileControllers->followForegroundApps(m_foregroundApps.get());
    if (m_constructed && !m_locked)
        startDetection();
}

void CompositionRoot::startDetection()
{
    if (m_quitting)
        return;
    m_detector->start();
    if (m_emulatedProtocols && !m_emulatedPlugged) {
        m_emulatedProtocols->start();
        m_emulatedPlugged = true;
    }
}

void CompositionRoot::lockDevices()
{
    m_lockCleanups.append(cleanUpDevices());
    m_detector->stop();
}

void CompositionRoot::onSessionLockChanged(bool isLocked)
{
    if (isLocked) {
        m_locked = true;
        m_coreModel->macroRecordingModel()->stopActiveRecording();
        // A device half written is worse than one kept through a lock: the
        // devices go once its installation has ended.
        if (m_quitControl->lockWaits())
            return;
        lockDevices();
        return;
    }
    m_locked = false;
    // What the lock left for the installation's end is not needed any more.
    m_quitControl->dropWaitingLock();
    const quint64 unlock = ++m_unlocks;
    m_lockCleanups.removeIf([](const QFuture<std::true_type> &cleanup) { return cleanup.isFinished(); });
    // Detection starts only once the devices of the lock are gone, so that
    // none is removed after it came back.
    FutureUtils::then(FutureUtils::whenAll(m_lockCleanups.begin(), m_lockCleanups.end()), this,
                      [this, unlock](const QList<QFuture<std::true_type>> &) {
                          if (!m_locked && unlock == m_unlocks && m_profilesReady)
                              startDetection();
                      });
}

void CompositionRoot::onInstallationChanged()
{
    const bool installing = m_fwProcesses->isUpdateRunning();
    if (installing == m_quitControl->isInstalling())
        return;
    if (installing) {
        qCInfo(lcAppMain).noquote() << "Firmware installation of" << m_fwProcesses->installingDevice() << "begun";
        // In the user's language: GNOME's logout dialog shows it.
        const QString why = tr("Installing the firmware of %1").arg(m_fwProcesses->installingDevice());
        m_sleepInhibitor->take(QStringLiteral("Tavrin"), why);
        m_logoutInhibitor->take(QStringLiteral("Tavrin"), why);
        m_quitControl->setInstallation(true, m_fwProcesses->installingDevice());
        return;
    }
    m_sleepInhibitor->letGo();
    m_logoutInhibitor->letGo();
    m_coreModel->fwUpdateModel()->popupModel()->setLogoutPutOff(false);
    qCInfo(lcAppMain) << "Firmware installation ended";
    m_quitControl->setInstallation(false);
}

void CompositionRoot::onDisplayGone()
{
    if (std::exchange(m_displayGone, true))
        return;
    m_quitControl->requestQuit(QuitControl::Reason::DisplayGone);
}

void CompositionRoot::onAboutToQuit()
{
    qCInfo(lcAppMain) << "Application is about to quit.";
    m_quitting = true;
    m_quitControl->setQuitRunning(true);
    const auto quitDone = qScopeGuard([this] { m_quitControl->setQuitRunning(false); });
    // What is still being read is saved with the rest.
    waitProcessingEvents(m_profilesLoad);
    // A recording still running goes into the profile that is saved now.
    m_coreModel->macroRecordingModel()->stopActiveRecording();
    // An editing under way ends here, as a press elsewhere would end it: a
    // number its field refuses is taken back before the save.
    for (QObject *object : m_engine->rootObjects()) {
        auto *window = qobject_cast<QQuickWindow *>(object);
        if (QQuickItem *focused = window ? window->activeFocusItem() : nullptr)
            focused->setFocus(false);
    }
    qCInfo(lcAppMain) << "Save profiles.";
    const std::shared_ptr<Profiles::ProfilesManager> profileManager = m_profiles;
    NV_ASSERT(profileManager, "");
    QList<QFuture<std::true_type>> futures{profileManager->saveAll()};
    qCInfo(lcAppMain) << "Starting cleanup...";
    futures.append(cleanUpDevices());
    futures.append(m_failedInstallation->noticeSent());
    // The saves and cleanups finish through this thread's events.
    waitProcessingEvents(FutureUtils::whenAll(futures.begin(), futures.end()));
    // Settings that wait for the lock or for room on the disk, within a bound.
    CommonUtils::SettingsStore::flushAll(kSettingsFlushBound);
    // Their content goes while the windows stand, as on a hide to the tray:
    // left to the window's own teardown, an item that holds the focus is
    // cleared through the window's focus handling after Qt 6.4 has freed
    // it, and the exit crashes.
    for (QObject *object : m_engine->rootObjects()) {
        if (auto *window = qobject_cast<QWindow *>(object))
            window->hide();
    }
    qCInfo(lcAppMain) << "Cleanup completed. Proceeding with quit.";
}

QuitControl &CompositionRoot::quitControl() const
{
    return *m_quitControl;
}

void CompositionRoot::writePending()
{
    // The quit writes it itself; profiles still being read are saved whole.
    if (m_quitting)
        return;
    waitProcessingEvents(m_profilesLoad);
    waitProcessingEvents(m_profiles->saveAll());
    CommonUtils::SettingsStore::flushAll(kSettingsFlushBound);
}

SessionManagerAnswer &CompositionRoot::sessionManagerAnswer() const
{
    return *m_sessionAnswer;
}

Translator::Translator &CompositionRoot::translator() const
{
    return *m_translator;
}

DevicesList &CompositionRoot::devicesList() const
{
    return *m_devices;
}

Profiles::ProfilesManager &CompositionRoot::profilesManager() const
{
    return *m_profiles;
}

NvHid::DeviceDetector &CompositionRoot::detector() const
{
    return *m_detector;
}

QQmlApplicationEngine &CompositionRoot::engine() const
{
    return *m_engine;
}

Ui::Tray::TrayManager &CompositionRoot::tray() const
{
    return *m_tray;
}

Ui::CoreModel &CompositionRoot::coreModel() const
{
    return *m_coreModel;
}

NativeEventsHandler::SessionEventsHandler &CompositionRoot::nativeEvents() const
{
    return *m_nativeEvents;
}

FwUpdateUtils::FwUpdateProcessesManager &CompositionRoot::fwUpdateProcesses() const
{
    return *m_fwProcesses;
}

UpdateAvailableChecker &CompositionRoot::updateChecker() const
{
    return *m_updateChecker;
}

DeviceProtocol::ProtocolCollection &CompositionRoot::protocols() const
{
    return *m_protocols;
}

Profiles::ProfilePropertyFactoriesProvider &CompositionRoot::propertyFactories() const
{
    return *m_factories;
}

} // namespace App
