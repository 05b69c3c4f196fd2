#pragma once

#include "foundation/Logging.h"
#include "services/firmware/UpdateAvailableChecker.h"

#include <QElapsedTimer>
#include <QFuture>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

NV_DECLARE_LOGGING_CATEGORY(lcAppMain)

class CompositeDeviceEnumerator;
class DevicesList;
class EmulatedProtocolEnumerator;
class ForegroundAppWatcher;
class QQmlApplicationEngine;
class QQuickWindow;
class SessionManagerAnswer;
class SimpleDeviceEnumerator;
class TandemDeviceFactory;
class TandemHidProtocolEnumerator;
class TandemHubsEnumerator;
class WirelessDeviceEnumerator;

namespace Actions {
class ActionsExecutor;
class ActionsFactory;
} // namespace Actions
namespace AssetsStorage {
class MediaDockAssetsStorage;
class NumpadAssetsStorage;
} // namespace AssetsStorage
namespace DeviceBehaviors {
class PlaybackInfoManager;
}
namespace DeviceManifest {
class ManifestStorage;
}
namespace DeviceProtocol {
class ProtocolCollection;
}
namespace DynamicLightings {
class DynamicLightingsFacade;
}
namespace FwUpdateUtils {
class FwNotificationsManager;
class FwPackagesManager;
class FwUpdateProcessesManager;
} // namespace FwUpdateUtils
namespace Notifications {
class NotificationsManager;
}
namespace NativeEventsHandler {
class SessionEventsHandler;
}
namespace NvHid {
class DeviceDetector;
}
namespace Platform {
class IAutostartEntry;
class IColorSchemeSource;
class IDesktopNotifications;
class IInputCapture;
class IInstallerLock;
class IMediaPlatform;
class ISessionEventSource;
class ISingleInstance;
class ISleepInhibitor;
class ITrayPresence;
} // namespace Platform
namespace Profiles {
class DynamicLightingControllersManager;
class MacroAssignmentsControllersManager;
class ProfileAssignmentsControllersManager;
class ProfileControllers;
class ProfileIo;
class ProfilePropertyFactoriesProvider;
class ProfilesManager;
class ProfilesOrderController;
} // namespace Profiles
namespace SystemMedia {
class MediaSessionWatcher;
}
namespace SwUpdateUtils {
class SwPackagesManager;
}
namespace ToastNotifications {
class RefusalsToast;
class StandingToast;
class ToastNotificationsManager;
}
namespace Translator {
class Translator;
}
namespace Ui {
class CoreModel;
}
namespace Ui::Tray {
class TrayManager;
}
namespace WebProfiles {
class WebProfileImporter;
}

namespace App {

class QuitControl;
class FailedInstallationReport;

// What the program takes from the system; the defaults are the real ones,
// tests put fakes in their place.
struct Environment
{
    // The program's arguments: "--minimize" (exactly) starts hidden, or
    // minimised where there is no tray.
    QStringList arguments;
    // Emulated devices to plug in beside the HID ones (--emulate).
    QStringList emulatedSetups;
    QUrl mainWindow = QUrl(QStringLiteral("qrc:/qt/qml/Nv/Core/qml/Main.qml"));
    // The device manifests; empty: "devices_manifests.bin" beside the program.
    QString manifestsFile;
    // The running instance, told of later starts; kept by the caller.
    Platform::ISingleInstance *singleInstance = nullptr;
    // Makes the HID detector; its thread runs once it is made.
    std::function<std::shared_ptr<NvHid::DeviceDetector>()> makeDetector;
    std::shared_ptr<ForegroundAppWatcher> foregroundApps;
    std::shared_ptr<Platform::ISessionEventSource> sessionEvents;
    std::shared_ptr<Platform::IColorSchemeSource> colorScheme;
    // The desktop's media players, for the media docks.
    std::shared_ptr<Platform::IMediaPlatform> mediaPlatform;
    // Whether a panel shows tray icons, and when that changes: without one,
    // closing the window quits.
    std::shared_ptr<Platform::ITrayPresence> tray;
    // The desktop's notification server, where the tray's balloons go so
    // that a click on them does what they say.
    std::shared_ptr<Platform::IDesktopNotifications> notices;
    // The installer lock the program's own update takes for its installer.
    std::shared_ptr<Platform::IInstallerLock> installerLock;
    // The entry that starts the program with the desktop session; a refusal
    // it met while the start wrote it is said once.
    std::shared_ptr<Platform::IAutostartEntry> autostart;
    // Whether the start makes that entry where no start has made it yet,
    // and has it follow the program (Autostart::initAtStart): the program's
    // own start does.
    bool makeAutostartEntry = false;
    // The program the entry starts; empty: this one.
    QString autostartProgram;
    // Why the run keeps no log file (UserSpaceLogger::refusal), said once.
    QString logsRefusal;
    // The PC's keyboard and mouse, captured while a macro is recorded.
    std::shared_ptr<Platform::IInputCapture> inputCapture;
    // Holds the system's sleep and shutdown off while a device's firmware
    // is being installed.
    std::shared_ptr<Platform::ISleepInhibitor> sleepInhibitor;
    // Holds the session's logout off meanwhile, where its session manager
    // takes such a hold.
    std::shared_ptr<Platform::ISleepInhibitor> logoutInhibitor;
};

// The program's composition root: every long-lived service, made in one
// fixed order as members of this object, so that they go in exactly the
// reverse order; the user interface on top; and the actions that tie the
// tray, the single-instance channel, the session lock and the quit to them.
// GUI thread only; lives inside the application object.
class CompositionRoot : public QObject
{
    Q_OBJECT

public:
    using StopFunction = std::function<QFuture<std::true_type>()>;

    explicit CompositionRoot(Environment environment);
    ~CompositionRoot() override;

    // The longest the quit's own work takes, its teardown after it aside:
    // the devices' writes, then the settings that wait for another
    // process's lock.
    static std::chrono::milliseconds quitBound();

    // Every window of the user interface shown and brought to the front,
    // made first after a start in the tray; exit with -1 when there is none.
    void showWindows();
    void hideWindows();
    // Every window minimised to the task bar, made first where it is not:
    // without a tray that is the way back to it.
    void showWindowsMinimised();
    // Locked: devices removed and detection stopped, once a firmware
    // installation under way has ended; unlocked: detection again, once the
    // lock's cleanups have finished.
    void onSessionLockChanged(bool isLocked);
    // The display's connection broke: the window goes without a word to it,
    // and the program quits (once an installation under way has ended).
    void onDisplayGone();
    // Saves the profiles and removes the devices, waiting for both while
    // events are processed.
    void onAboutToQuit();
    // The update check's answer as a tray balloon; a found update's balloon
    // opens the window when clicked.
    void showUpdateCheckResult(UpdateAvailableChecker::Result result);

    // Where a quit is asked (a signal, the display's end, the session's):
    // it waits for a firmware installation under way.
    [[nodiscard]] QuitControl &quitControl() const;
    [[nodiscard]] Translator::Translator &translator() const;
    [[nodiscard]] DevicesList &devicesList() const;
    [[nodiscard]] Profiles::ProfilesManager &profilesManager() const;
    [[nodiscard]] NvHid::DeviceDetector &detector() const;
    [[nodiscard]] QQmlApplicationEngine &engine() const;
    [[nodiscard]] Ui::Tray::TrayManager &tray() const;
    [[nodiscard]] Ui::CoreModel &coreModel() const;
    [[nodiscard]] NativeEventsHandler::SessionEventsHandler &nativeEvents() const;
    [[nodiscard]] FwUpdateUtils::FwUpdateProcessesManager &fwUpdateProcesses() const;
    [[nodiscard]] UpdateAvailableChecker &updateChecker() const;
    [[nodiscard]] DeviceProtocol::ProtocolCollection &protocols() const;
    [[nodiscard]] Profiles::ProfilePropertyFactoriesProvider &propertyFactories() const;
    [[nodiscard]] SessionManagerAnswer &sessionManagerAnswer() const;

private:
    void createDevices(const Environment &environment);
    void createProfiles(const Environment &environment);
    // Said once a start, until closed: what the start could not write, and
    // a settings file it found that was another user's (`othersSettings`).
    void tellStartRefusals(const Environment &environment, bool othersSettings);
    void createUserInterface(const Environment &environment);
    // The start's refusals shown once no tutorial covers the window: a
    // first start's stands over the toasts until it is done or skipped.
    void sayStartRefusals();
    // The main window's engine with what its QML is given; made anew each
    // time the window is released.
    void makeEngine();
    // The main window, once: at start, or at the first opening after a start
    // in the tray.
    void loadMainWindow();
    // Hidden to the tray, the window is destroyed with its graphics.
    void releaseMainWindow(QQuickWindow *window);
    void connectTray(const Environment &environment);
    // Started with "--minimize": in the tray where there is one, else
    // minimised to the task bar; the desktop's first answer is waited for.
    void startInTheTray();
    // A tray gone while the window was in it leaves the task bar to open it.
    void onTrayChanged();
    [[nodiscard]] bool windowShown() const;
    void logDevices();
    // A lighting write that a device refuses is said, once for a run of them.
    void tellLightingRefusals();
    // Devices are looked for only once the profiles are read.
    void onProfilesLoaded();
    // The enumerators' cleanups, the hubs' first: their nodes' sessions are
    // closed through the hubs' own.
    QFuture<std::true_type> cleanUpDevices();
    void startDetection();
    // The lock's cleanups and the detector stopped.
    void lockDevices();
    // An installation begun or ended: the sleep and the logout held off,
    // and what waited for its end done.
    void onInstallationChanged();
    // What the quit would write, written now: a session manager asks.
    void writePending();

    // Rows in the order of creation; the members go backwards.
    std::shared_ptr<Translator::Translator> m_translator;
    std::shared_ptr<DeviceManifest::ManifestStorage> m_manifests;
    std::shared_ptr<Notifications::NotificationsManager> m_notifications;
    std::shared_ptr<ToastNotifications::ToastNotificationsManager> m_toasts;
    // Said while changed settings or profiles cannot be written, until they are.
    std::unique_ptr<ToastNotifications::StandingToast> m_settingsNotKept;
    std::unique_ptr<ToastNotifications::StandingToast> m_profilesNotKept;
    // What the start could not write (the log files, the autostart entry)
    // or set aside (another user's settings file), said until closed.
    std::vector<std::unique_ptr<ToastNotifications::StandingToast>> m_startRefusals;
    QMetaObject::Connection m_startRefusalsWait;
    // Said while a device does not take the lighting written to it.
    std::unique_ptr<ToastNotifications::RefusalsToast> m_lightingNotTaken;
    std::shared_ptr<AssetsStorage::MediaDockAssetsStorage> m_mediaDockAssets;
    std::shared_ptr<AssetsStorage::NumpadAssetsStorage> m_numpadAssets;
    std::shared_ptr<DeviceProtocol::ProtocolCollection> m_protocols;
    std::shared_ptr<DevicesList> m_devices;
    std::shared_ptr<TandemDeviceFactory> m_factory;
    QList<StopFunction> m_stopFunctions;
    StopFunction m_stopHubs;
    std::shared_ptr<NvHid::DeviceDetector> m_detector;
    std::unique_ptr<TandemHidProtocolEnumerator> m_hidProtocols;
    std::unique_ptr<EmulatedProtocolEnumerator> m_emulatedProtocols;
    std::unique_ptr<SimpleDeviceEnumerator> m_simpleDevices;
    std::unique_ptr<CompositeDeviceEnumerator> m_compositeDevices;
    std::unique_ptr<WirelessDeviceEnumerator> m_wirelessDevices;
    std::unique_ptr<TandemHubsEnumerator> m_hubs;
    std::shared_ptr<Profiles::ProfilePropertyFactoriesProvider> m_factories;
    std::shared_ptr<Profiles::ProfileIo> m_profileIo;
    std::shared_ptr<WebProfiles::WebProfileImporter> m_webImporter;
    std::shared_ptr<Profiles::ProfilesManager> m_profiles;
    std::shared_ptr<ForegroundAppWatcher> m_foregroundApps;
    // Active and actualized controllers, then the conflict resolution, the
    // actualizing controllers and the linked-profile activation.
    std::unique_ptr<Profiles::ProfileControllers> m_profileControllers;
    std::shared_ptr<Profiles::ProfilesOrderController> m_profilesOrder;
    std::shared_ptr<Profiles::MacroAssignmentsControllersManager> m_macroAssignments;
    std::shared_ptr<Profiles::ProfileAssignmentsControllersManager> m_profileAssignments;
    std::shared_ptr<DynamicLightings::DynamicLightingsFacade> m_dynamicLightings;
    std::shared_ptr<Profiles::DynamicLightingControllersManager> m_dynamicLightingControllers;
    std::shared_ptr<FwUpdateUtils::FwUpdateProcessesManager> m_fwProcesses;
    std::shared_ptr<FwUpdateUtils::FwPackagesManager> m_fwPackages;
    std::shared_ptr<FwUpdateUtils::FwNotificationsManager> m_fwNotifications;
    std::shared_ptr<SwUpdateUtils::SwPackagesManager> m_swPackages;
    std::shared_ptr<Platform::IInstallerLock> m_installerLock;
    std::shared_ptr<Platform::IAutostartEntry> m_autostart;
    std::shared_ptr<Platform::ITrayPresence> m_trayPresence;
    std::shared_ptr<Platform::ISleepInhibitor> m_sleepInhibitor;
    std::shared_ptr<Platform::ISleepInhibitor> m_logoutInhibitor;
    std::unique_ptr<SessionManagerAnswer> m_sessionAnswer;
    std::shared_ptr<Actions::ActionsFactory> m_actionsFactory;
    // Owns the profile actions source.
    std::unique_ptr<Actions::ActionsExecutor> m_actionsExecutor;
    std::shared_ptr<SystemMedia::MediaSessionWatcher> m_mediaSessions;
    std::unique_ptr<DeviceBehaviors::PlaybackInfoManager> m_playbackInfo;
    std::unique_ptr<Ui::CoreModel> m_coreModel;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<NativeEventsHandler::SessionEventsHandler> m_nativeEvents;
    std::unique_ptr<Ui::Tray::TrayManager> m_tray;
    std::unique_ptr<UpdateAvailableChecker> m_updateChecker;
    std::unique_ptr<QuitControl> m_quitControl;
    // An installation that failed with a quit waiting behind it.
    std::unique_ptr<FailedInstallationReport> m_failedInstallation;

    QFuture<std::true_type> m_profilesLoad;
    bool m_profilesReady = false;
    bool m_constructed = false;
    QUrl m_mainWindowUrl;
    bool m_mainWindowLoaded = false;
    bool m_displayGone = false;
    // A start in the tray waits for the desktop's answer about the tray
    // (a close's wait is the quit's), and what it told before.
    bool m_trayStartWait = false;
    bool m_trayWasAvailable = false;
    QElapsedTimer m_sinceStart;
    bool m_emulatedPlugged = false;
    bool m_locked = false;
    // From the quit's start on no device is looked for again: an unlock's
    // detection waits for a lock's cleanup, which may end within the quit.
    bool m_quitting = false;
    quint64 m_unlocks = 0;
    // The cleanups of locks still running; detection waits for them.
    QList<QFuture<std::true_type>> m_lockCleanups;
};

} // namespace App
