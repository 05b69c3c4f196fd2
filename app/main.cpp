#include "app/QuitOnSignal.h"
#include "devices/abstraction/ProtocolCollection.h"
#include "devices/emulated/EmulatedProtocolEnumerator.h"
#include "devices/enumerators/TandemHubsEnumerator.h"
#include "devices/list/CompositeDeviceEnumerator.h"
#include "devices/list/DevicesList.h"
#include "devices/list/SimpleDeviceEnumerator.h"
#include "devices/list/WirelessDeviceEnumerator.h"
#include "devices/manifest/ManifestStorage.h"
#include "devices/tandem/TandemDeviceFactory.h"
#include "devices/adapters/TandemAdapters.h"
#include "devices/enumerators/TandemHidProtocolEnumerator.h"
#include "devices/firmware/TandemFwUpdateFeature.h"
#include "devices/firmware/TandemPartsFwUpdate.h"
#include "hid/DeviceDetector.h"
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
#include "services/actions/ActionsExecutor.h"
#include "services/actions/PlaybackInfoManager.h"
#include "services/actions/ProfileActionsSource.h"
#include "services/assets/MediaDockAssetsStorage.h"
#include "services/assets/NumpadAssetsStorage.h"
#include "services/assets/PictureSource.h"
#include "profiles/webimport/WebProfileImporter.h"
#include "services/system/DynamicLightings.h"
#include "services/system/ForegroundAppWatcher.h"
#include "services/system/MediaSessionWatcher.h"
#include "foundation/AppVersion.h"
#include "foundation/Logging.h"
#include "foundation/UserSpaceLogger.h"
#include "services/firmware/FwNotificationsManager.h"
#include "services/firmware/FwPackagesManager.h"
#include "services/firmware/FwUpdateProcessesManager.h"
#include "services/firmware/UpdateAvailableChecker.h"
#include "services/notifications/NotificationsManager.h"
#include "services/notifications/ToastNotificationsManager.h"
#include "services/software/SwPackagesManager.h"
#include "translations/Translations.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImageReader>
#include <QSettings>
#include <QTranslator>

#include <memory>

NV_LOGGING_CATEGORY(lcApp, "app")

namespace {

NvCore::LoggerOptions loggerOptions()
{
    NvCore::LoggerOptions options;
    options.pattern = NvCore::UserSpaceLogger::messagePattern();
    options.directory = NvCore::UserSpaceLogger::logDirectory();
    options.baseName = NvCore::UserSpaceLogger::logBaseName();
    options.timestampFormat = NvCore::UserSpaceLogger::fileTimestampFormat();
    options.extension = NvCore::UserSpaceLogger::logExtension();
    options.maxLinesPerFile = 1000;
    options.maxFiles = 10;
    options.suppressPreviousHandler = false;
    return options;
}

QString emulateHelp()
{
    QStringList models;
    for (const QString &name : EmulatedProtocolEnumerator::setupNames())
        models.append(QStringLiteral("%1 (%2)").arg(name, EmulatedProtocolEnumerator::describe(name)));
    return QStringLiteral("Plug in emulated devices, separated by commas: ") + models.join(QStringLiteral(", "));
}

// Joins the futures while events are processed, so that their continuations run.
void join(const QList<QFuture<std::true_type>> &futures)
{
    for (const QFuture<std::true_type> &future : futures)
        while (!future.isFinished())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace

int main(int argc, char *argv[])
{
    // A GUI application: the desktop's opener of files and addresses needs one.
    QGuiApplication app(argc, argv);
    QElapsedTimer sinceStart;
    sinceStart.start();
    QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Tavrin"));
    // Settings live in one INI file (CommonUtils::settingsFilePath).
    QSettings::setDefaultFormat(QSettings::IniFormat);
    // Once for the whole process, before any thread decodes a picture.
    QImageReader::setAllocationLimit(AssetsStorage::kImageAllocationLimitMiB);

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption minimize(QStringLiteral("minimize"), QStringLiteral("Start with the windows hidden."));
    const QCommandLineOption emulate(QStringLiteral("emulate"), emulateHelp(), QStringLiteral("models"));
    parser.addOption(minimize);
    parser.addOption(emulate);
    parser.process(app);
    QStringList emulated;
    for (const QString &value : parser.values(emulate))
        emulated.append(value.split(QLatin1Char(','), Qt::SkipEmptyParts));
    for (const QString &name : std::as_const(emulated)) {
        if (!EmulatedProtocolEnumerator::setupNames().contains(name)) {
            fprintf(stderr, "Unknown emulated model \"%s\". %s\n", qPrintable(name), qPrintable(emulateHelp()));
            return 1;
        }
    }

    const NvCore::LoggerInstallation logging = NvCore::installUserSpaceLogger(loggerOptions());
    qCInfo(lcApp).noquote() << "App started v" << CommonUtils::applicationVersion().toString();

    QTranslator translator;
    const QLocale locale = Translations::preferredLocale(QSettings().value(QStringLiteral("language")).toString());
    if (Translations::loadCatalogue(translator, locale))
        QCoreApplication::installTranslator(&translator);
    else
        qCInfo(lcApp) << "No catalogue for" << locale.name();

    const auto manifests = std::make_shared<DeviceManifest::ManifestStorage>();
    for (const DeviceManifest::Manifest &manifest : manifests->manifests())
        qCInfo(lcApp) << "Device manifest" << manifest.id() << manifest.modelName();

    const auto notifications = std::make_shared<Notifications::NotificationsManager>();
    const auto toasts = std::make_shared<ToastNotifications::ToastNotificationsManager>();
    const auto mediaDockAssets = std::make_shared<AssetsStorage::MediaDockAssetsStorage>();
    const auto numpadAssets = std::make_shared<AssetsStorage::NumpadAssetsStorage>();
    // The models' default data, before any profile is read.
    Profiles::LightingDataProvider::registerProviders(*manifests);
    Profiles::KeyBindingDataProvider::registerProviders(manifests->manifests());
    Profiles::MacrosDataProvider::registerProviders(manifests->manifests());

    const auto protocols = std::make_shared<DeviceProtocol::ProtocolCollection>();
    const auto devices = std::make_shared<DevicesList>();
    const auto factory = std::make_shared<TandemDeviceFactory>(manifests);
    registerTandemAdapters(*factory);
    registerTandemFwUpdate(*factory);
    registerTandemPartsFwUpdate();
    // Its constructor starts the detector thread, whose first pass could
    // announce the plugged devices before the enumerator listens; it starts
    // again once the enumerator does, and that pass announces them all.
    const auto detector = std::make_shared<NvHid::DeviceDetector>();
    detector->stop();
    auto hidProtocols = std::make_unique<TandemHidProtocolEnumerator>(factory, detector);
    detector->start();
    protocols->addEnumerator(hidProtocols.get());
    std::unique_ptr<EmulatedProtocolEnumerator> emulatedProtocols;
    if (!emulated.isEmpty()) {
        emulatedProtocols = std::make_unique<EmulatedProtocolEnumerator>(factory, emulated);
        protocols->addEnumerator(emulatedProtocols.get());
    }
    auto simpleDevices = std::make_unique<SimpleDeviceEnumerator>(protocols);
    devices->addEnumerator(simpleDevices.get());
    auto compositeDevices = std::make_unique<CompositeDeviceEnumerator>(protocols);
    devices->addEnumerator(compositeDevices.get());
    auto wirelessDevices = std::make_unique<WirelessDeviceEnumerator>(protocols);
    devices->addEnumerator(wirelessDevices.get());
    // Registers a nodes enumerator with the collection for every hub announced.
    auto hubs = std::make_unique<TandemHubsEnumerator>(factory, protocols);

    const auto factories = std::make_shared<Profiles::ProfilePropertyFactoriesProvider>();
    const auto profileIo = std::make_shared<Profiles::ProfileIo>(factories, mediaDockAssets, numpadAssets);
    const auto webImporter =
        std::make_shared<WebProfiles::WebProfileImporter>(factories, *manifests, mediaDockAssets, numpadAssets);
    const auto profiles = std::make_shared<Profiles::ProfilesManager>(factories, profileIo, webImporter, toasts);
    // The per-device views come before every other listener of the list.
    auto profileControllers = std::make_unique<Profiles::ProfileControllers>(devices.get(), profiles);
    factories->registerFactories(profiles, profileControllers->actualized(), mediaDockAssets);
    profiles->init();
    const auto profilesOrder = std::make_shared<Profiles::ProfilesOrderController>(profiles.get());
    profileControllers->start(factories, ForegroundAppWatcher::instance());
    auto macroAssignments =
        std::make_unique<Profiles::MacroAssignmentsControllersManager>(devices.get(), profileControllers->active());
    auto profileAssignments = std::make_unique<Profiles::ProfileAssignmentsControllersManager>(devices.get(), profiles);
    // Only where the system drives device lighting itself.
    std::shared_ptr<DynamicLightings::DynamicLightingsFacade> dynamicLightings;
    std::unique_ptr<Profiles::DynamicLightingControllersManager> dynamicLightingControllers;
    if (DynamicLightings::isSupported()) {
        dynamicLightings = std::make_shared<DynamicLightings::DynamicLightingsFacade>();
        dynamicLightingControllers = std::make_unique<Profiles::DynamicLightingControllersManager>(
            devices.get(), profileControllers->active(), dynamicLightings);
    }
    const auto fwProcesses = std::make_shared<FwUpdateUtils::FwUpdateProcessesManager>(protocols.get());
    const auto fwPackages = std::make_shared<FwUpdateUtils::FwPackagesManager>(devices.get());
    const auto fwNotifications =
        std::make_shared<FwUpdateUtils::FwNotificationsManager>(notifications, fwPackages, devices.get());
    // Bound keys acting on the computer, and what it plays shown on the media docks.
    const auto actionsFactory = std::make_shared<Actions::ActionsFactory>(profiles, profilesOrder);
    Actions::ActionsExecutor actionsExecutor(devices.get(), actionsFactory, profileControllers->actualized());
    actionsExecutor.addSource(
        std::make_unique<Actions::ProfileActionsSource>(actionsFactory, profileControllers->actualized()));
    const auto mediaSessionWatcher = std::make_shared<SystemMedia::MediaSessionWatcher>();
    DeviceBehaviors::PlaybackInfoManager playbackInfo(devices.get(), mediaSessionWatcher);
    const auto swPackages = std::make_shared<SwUpdateUtils::SwPackagesManager>();

    QObject::connect(devices.get(), &DevicesList::deviceAdded, &app,
                     [](const DeviceControllerPtr &device) { qCInfo(lcApp) << "Device added" << device; });
    QObject::connect(devices.get(), &DevicesList::deviceInitialized, &app, [&](const DeviceControllerPtr &device) {
        qCInfo(lcApp).noquote() << "Device initialized" << device << device->protocol()->status()
                                << (device->protocol()->isEmulated() ? "emulated" : "") << "after"
                                << sinceStart.elapsed() << "ms";
    });
    QObject::connect(devices.get(), &DevicesList::deviceRemoved, &app,
                     [](const DeviceControllerPtr &device) { qCInfo(lcApp) << "Device removed" << device; });

    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&] {
        qCInfo(lcApp) << "Application is about to quit.";
        qCInfo(lcApp) << "Save profiles.";
        join({profiles->saveAll()});
        qCInfo(lcApp) << "Starting cleanup...";
        // Node sessions are closed through their hub's session: the hubs'
        // node enumerators go first, before the hubs themselves are closed.
        join({hubs->cleanup()});
        QList<QFuture<std::true_type>> futures;
        futures.append(hidProtocols->cleanup());
        if (emulatedProtocols)
            futures.append(emulatedProtocols->cleanup());
        futures.append(simpleDevices->cleanup());
        futures.append(compositeDevices->cleanup());
        futures.append(wirelessDevices->cleanup());
        join(futures);
        qCInfo(lcApp) << "Cleanup completed. Proceeding with quit.";
    });

    const auto updateChecker = std::make_unique<UpdateAvailableChecker>(swPackages, fwPackages, fwProcesses, devices);
    // Until the tray exists: its message goes to the log, and its one update
    // check runs at start.
    QObject::connect(updateChecker.get(), &UpdateAvailableChecker::showNotificationRequested, &app,
                     [](UpdateAvailableChecker::Result result) { qCInfo(lcApp) << "Update check:" << result; });
    updateChecker->checkForUpdates();

    const QuitOnSignal quitOnSignal;
    if (emulatedProtocols)
        emulatedProtocols->start();
    const int result = QCoreApplication::exec();

    // In the reverse order of their making.
    dynamicLightingControllers.reset();
    profileAssignments.reset();
    macroAssignments.reset();
    profileControllers.reset();
    // Device enumerators go before the protocol enumerators whose protocols they held.
    hubs.reset();
    wirelessDevices.reset();
    compositeDevices.reset();
    simpleDevices.reset();
    emulatedProtocols.reset();
    hidProtocols.reset();
    return result;
}
