#include "app/CompositionRoot.h"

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
#include "devices/tandem/TandemDeviceFactory.h"
#include "foundation/Logging.h"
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
#include "profiles/webimport/WebProfileImporter.h"
#include "services/actions/ActionsExecutor.h"
#include "services/actions/ActionsFactory.h"
#include "services/actions/PlaybackInfoManager.h"
#include "services/actions/ProfileActionsSource.h"
#include "services/assets/MediaDockAssetsStorage.h"
#include "services/assets/NumpadAssetsStorage.h"
#include "services/firmware/FwNotificationsManager.h"
#include "services/firmware/FwPackagesManager.h"
#include "services/firmware/FwUpdateProcessesManager.h"
#include "services/firmware/UpdateAvailableChecker.h"
#include "services/notifications/NotificationsManager.h"
#include "services/notifications/ToastNotificationsManager.h"
#include "services/software/SwPackagesManager.h"
#include "services/system/DynamicLightings.h"
#include "services/system/ForegroundAppWatcher.h"
#include "services/system/MediaSessionWatcher.h"

#include <QCoreApplication>

NV_STATIC_LOGGING_CATEGORY(lcApp, "app")

namespace {

// Joins the futures while events are processed, so that their continuations run.
void join(const QList<QFuture<std::true_type>> &futures)
{
    for (const QFuture<std::true_type> &future : futures)
        while (!future.isFinished())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

std::shared_ptr<DeviceManifest::ManifestStorage> manifestStorage(const QString &file)
{
    if (file.isEmpty())
        return std::make_shared<DeviceManifest::ManifestStorage>();
    return std::make_shared<DeviceManifest::ManifestStorage>(file);
}

} // namespace

// The members in the order of their making; what the destructor does not
// release first goes in the reverse order.
struct CompositionRoot::Impl
{
    std::shared_ptr<DeviceManifest::ManifestStorage> manifests;
    std::shared_ptr<Notifications::NotificationsManager> notifications;
    std::shared_ptr<ToastNotifications::ToastNotificationsManager> toasts;
    std::shared_ptr<AssetsStorage::MediaDockAssetsStorage> mediaDockAssets;
    std::shared_ptr<AssetsStorage::NumpadAssetsStorage> numpadAssets;
    std::shared_ptr<DeviceProtocol::ProtocolCollection> protocols;
    std::shared_ptr<DevicesList> devices;
    std::shared_ptr<TandemDeviceFactory> factory;
    std::shared_ptr<NvHid::DeviceDetector> detector;
    std::unique_ptr<TandemHidProtocolEnumerator> hidProtocols;
    std::unique_ptr<EmulatedProtocolEnumerator> emulatedProtocols;
    std::unique_ptr<SimpleDeviceEnumerator> simpleDevices;
    std::unique_ptr<CompositeDeviceEnumerator> compositeDevices;
    std::unique_ptr<WirelessDeviceEnumerator> wirelessDevices;
    std::unique_ptr<TandemHubsEnumerator> hubs;
    std::shared_ptr<Profiles::ProfilePropertyFactoriesProvider> factories;
    std::shared_ptr<Profiles::ProfileIo> profileIo;
    std::shared_ptr<WebProfiles::WebProfileImporter> webImporter;
    std::shared_ptr<Profiles::ProfilesManager> profiles;
    std::unique_ptr<Profiles::ProfileControllers> profileControllers;
    std::shared_ptr<Profiles::ProfilesOrderController> profilesOrder;
    std::unique_ptr<Profiles::MacroAssignmentsControllersManager> macroAssignments;
    std::unique_ptr<Profiles::ProfileAssignmentsControllersManager> profileAssignments;
    std::shared_ptr<DynamicLightings::DynamicLightingsFacade> dynamicLightings;
    std::unique_ptr<Profiles::DynamicLightingControllersManager> dynamicLightingControllers;
    std::shared_ptr<FwUpdateUtils::FwUpdateProcessesManager> fwProcesses;
    std::shared_ptr<FwUpdateUtils::FwPackagesManager> fwPackages;
    std::shared_ptr<FwUpdateUtils::FwNotificationsManager> fwNotifications;
    std::shared_ptr<Actions::ActionsFactory> actionsFactory;
    std::unique_ptr<Actions::ActionsExecutor> actionsExecutor;
    std::shared_ptr<SystemMedia::MediaSessionWatcher> mediaSessionWatcher;
    std::unique_ptr<DeviceBehaviors::PlaybackInfoManager> playbackInfo;
    std::shared_ptr<SwUpdateUtils::SwPackagesManager> swPackages;
    std::unique_ptr<UpdateAvailableChecker> updateChecker;
};

CompositionRoot::CompositionRoot(const Options &options)
    : m_impl(std::make_unique<Impl>())
{
    Impl &d = impl();
    d.manifests = manifestStorage(options.manifestsFile);
    for (const DeviceManifest::Manifest &manifest : d.manifests->manifests())
        qCInfo(lcApp) << "Device manifest" << manifest.id() << manifest.modelName();

    d.notifications = std::make_shared<Notifications::NotificationsManager>();
    d.toasts = std::make_shared<ToastNotifications::ToastNotificationsManager>();
    d.mediaDockAssets = std::make_shared<AssetsStorage::MediaDockAssetsStorage>();
    d.numpadAssets = std::make_shared<AssetsStorage::NumpadAssetsStorage>();
    // The models' default data, before any profile is read.
    Profiles::LightingDataProvider::registerProviders(*d.manifests);
    Profiles::KeyBindingDataProvider::registerProviders(d.manifests->manifests());
    Profiles::MacrosDataProvider::registerProviders(d.manifests->manifests());

    d.protocols = std::make_shared<DeviceProtocol::ProtocolCollection>();
    d.devices = std::make_shared<DevicesList>();
    d.factory = std::make_shared<TandemDeviceFactory>(d.manifests);
    registerTandemAdapters(*d.factory);
    registerTandemFwUpdate(*d.factory);
    registerTandemPartsFwUpdate();
    // Its constructor starts the detector thread, whose first pass could
    // announce the plugged devices before the enumerator listens; it starts
    // again once the enumerator does, and that pass announces them all.
    d.detector = std::make_shared<NvHid::DeviceDetector>();
    d.detector->stop();
    d.hidProtocols = std::make_unique<TandemHidProtocolEnumerator>(d.factory, d.detector);
    d.detector->start();
    d.protocols->addEnumerator(d.hidProtocols.get());
    if (!options.emulated.isEmpty()) {
        d.emulatedProtocols = std::make_unique<EmulatedProtocolEnumerator>(d.factory, options.emulated);
        d.protocols->addEnumerator(d.emulatedProtocols.get());
    }
    d.simpleDevices = std::make_unique<SimpleDeviceEnumerator>(d.protocols);
    d.devices->addEnumerator(d.simpleDevices.get());
    d.compositeDevices = std::make_unique<CompositeDeviceEnumerator>(d.protocols);
    d.devices->addEnumerator(d.compositeDevices.get());
    d.wirelessDevices = std::make_unique<WirelessDeviceEnumerator>(d.protocols);
    d.devices->addEnumerator(d.wirelessDevices.get());
    // Registers a nodes enumerator with the collection for every hub announced.
    d.hubs = std::make_unique<TandemHubsEnumerator>(d.factory, d.protocols);

    d.factories = std::make_shared<Profiles::ProfilePropertyFactoriesProvider>();
    d.profileIo = std::make_shared<Profiles::ProfileIo>(d.factories, d.mediaDockAssets, d.numpadAssets);
    d.webImporter = std::make_shared<WebProfiles::WebProfileImporter>(d.factories, *d.manifests, d.mediaDockAssets,
                                                                      d.numpadAssets);
    d.profiles = std::make_shared<Profiles::ProfilesManager>(d.factories, d.profileIo, d.webImporter, d.toasts);
    // The per-device views come before every other listener of the list.
    d.profileControllers = std::make_unique<Profiles::ProfileControllers>(d.devices.get(), d.profiles);
    d.factories->registerFactories(d.profiles, d.profileControllers->actualized(), d.mediaDockAssets);
    d.profiles->init();
    d.profilesOrder = std::make_shared<Profiles::ProfilesOrderController>(d.profiles.get());
    d.profileControllers->start(d.factories,
                                options.foregroundApps ? options.foregroundApps : ForegroundAppWatcher::instance());
    d.macroAssignments = std::make_unique<Profiles::MacroAssignmentsControllersManager>(
        d.devices.get(), d.profileControllers->active());
    d.profileAssignments =
        std::make_unique<Profiles::ProfileAssignmentsControllersManager>(d.devices.get(), d.profiles);
    // Only where the system drives device lighting itself.
    if (DynamicLightings::isSupported()) {
        d.dynamicLightings = std::make_shared<DynamicLightings::DynamicLightingsFacade>();
        d.dynamicLightingControllers = std::make_unique<Profiles::DynamicLightingControllersManager>(
            d.devices.get(), d.profileControllers->active(), d.dynamicLightings);
    }
    d.fwProcesses = std::make_shared<FwUpdateUtils::FwUpdateProcessesManager>(d.protocols.get());
    d.fwPackages = std::make_shared<FwUpdateUtils::FwPackagesManager>(d.devices.get());
    d.fwNotifications =
        std::make_shared<FwUpdateUtils::FwNotificationsManager>(d.notifications, d.fwPackages, d.devices.get());
    // Bound keys acting on the computer, and what it plays shown on the media docks.
    d.actionsFactory = std::make_shared<Actions::ActionsFactory>(d.profiles, d.profilesOrder);
    d.actionsExecutor = std::make_unique<Actions::ActionsExecutor>(d.devices.get(), d.actionsFactory,
                                                                   d.profileControllers->actualized());
    d.actionsExecutor->addSource(
        std::make_unique<Actions::ProfileActionsSource>(d.actionsFactory, d.profileControllers->actualized()));
    d.mediaSessionWatcher = options.mediaPlatform
                                ? std::make_shared<SystemMedia::MediaSessionWatcher>(options.mediaPlatform)
                                : std::make_shared<SystemMedia::MediaSessionWatcher>();
    d.playbackInfo = std::make_unique<DeviceBehaviors::PlaybackInfoManager>(d.devices.get(), d.mediaSessionWatcher);
    d.swPackages = std::make_shared<SwUpdateUtils::SwPackagesManager>();
    d.updateChecker = std::make_unique<UpdateAvailableChecker>(d.swPackages, d.fwPackages, d.fwProcesses, d.devices);
    // Until the tray exists: its message goes to the log.
    QObject::connect(d.updateChecker.get(), &UpdateAvailableChecker::showNotificationRequested, d.updateChecker.get(),
                     [](UpdateAvailableChecker::Result result) { qCInfo(lcApp) << "Update check:" << result; });
}

CompositionRoot::~CompositionRoot()
{
    Impl &d = impl();
    // The controllers first, in the reverse order of their making.
    d.updateChecker.reset();
    d.playbackInfo.reset();
    d.actionsExecutor.reset();
    d.dynamicLightingControllers.reset();
    d.profileAssignments.reset();
    d.macroAssignments.reset();
    d.profileControllers.reset();
    // Device enumerators go before the protocol enumerators whose protocols they held.
    d.hubs.reset();
    d.wirelessDevices.reset();
    d.compositeDevices.reset();
    d.simpleDevices.reset();
    d.emulatedProtocols.reset();
    d.hidProtocols.reset();
}

void CompositionRoot::start()
{
    // The tray's one update check, at start.
    impl().updateChecker->checkForUpdates();
    if (impl().emulatedProtocols)
        impl().emulatedProtocols->start();
}

void CompositionRoot::quit()
{
    Impl &d = impl();
    qCInfo(lcApp) << "Save profiles.";
    join({d.profiles->saveAll()});
    qCInfo(lcApp) << "Starting cleanup...";
    // Node sessions are closed through their hub's session: the hubs' node
    // enumerators go first, before the hubs themselves are closed.
    join({d.hubs->cleanup()});
    QList<QFuture<std::true_type>> futures;
    futures.append(d.hidProtocols->cleanup());
    if (d.emulatedProtocols)
        futures.append(d.emulatedProtocols->cleanup());
    futures.append(d.simpleDevices->cleanup());
    futures.append(d.compositeDevices->cleanup());
    futures.append(d.wirelessDevices->cleanup());
    join(futures);
    qCInfo(lcApp) << "Cleanup completed. Proceeding with quit.";
}

DeviceProtocol::ProtocolCollection *CompositionRoot::protocols() const
{
    return impl().protocols.get();
}

DevicesList *CompositionRoot::devices() const
{
    return impl().devices.get();
}

const std::shared_ptr<Profiles::ProfilesManager> &CompositionRoot::profiles() const
{
    return impl().profiles;
}

const std::shared_ptr<Profiles::ProfilePropertyFactoriesProvider> &CompositionRoot::propertyFactories() const
{
    return impl().factories;
}

const std::shared_ptr<DeviceManifest::ManifestStorage> &CompositionRoot::manifests() const
{
    return impl().manifests;
}
