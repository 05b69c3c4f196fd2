#include "ui/core/CoreModel.h"

#include "devices/abstraction/IDeviceLayout.h"
#include "devices/list/DevicesList.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/assignments/MacroAssignmentsControllersManager.h"
#include "profiles/controllers/ActiveProfileControllersManager.h"
#include "services/firmware/FwNotificationsManager.h"
#include "services/firmware/FwPackagesManager.h"
#include "services/notifications/ToastNotificationsManager.h"
#include "services/software/SwPackagesManager.h"
#include "services/system/DynamicLightings.h"
#include "translations/Translator.h"
#include "ui/appsettings/AppSettingsModel.h"
#include "ui/banner/BannerModel.h"
#include "ui/core/AppStateModel.h"
#include "ui/core/DeviceModel.h"
#include "ui/core/DevicesListModel.h"
#include "ui/core/InactiveDeviceSessionModel.h"
#include "ui/core/PatchNotesModel.h"
#include "ui/core/WinRegValidationModel.h"
#include "ui/dpi/DpiModel.h"
#include "ui/fwupdate/FwUpdateModel.h"
#include "ui/illumination/IlluminationModel.h"
#include "ui/keybinding/FunctionModelsFactory.h"
#include "ui/keybinding/KeyBindingModel.h"
#include "ui/keybinding/KeyBindingSubmodel.h"
#include "ui/keylayout/KeyLayoutModel.h"
#include "ui/macros/MacroListModel.h"
#include "ui/macros/MacroRecordingModel.h"
#include "ui/mediadock/MediaDockModel.h"
#include "ui/mimic/MimicLightingModel.h"
#include "ui/notifications/NotificationsListModel.h"
#include "ui/numpad/NumpadModel.h"
#include "ui/productsettings/ProductSettingsController.h"
#include "ui/productsettings/ProductSettingsModelsFactory.h"
#include "ui/profiles/ProfileDevicesListModel.h"
#include "ui/profiles/ProfileDisabledDeviceStateModel.h"
#include "ui/profiles/ProfileModel.h"
#include "ui/profiles/ProfileResolvingModel.h"
#include "ui/profiles/ProfilesListModel.h"
#include "ui/swupdate/SwUpdateModel.h"
#include "ui/toastnotifications/ToastNotificationsListModel.h"
#include "ui/tutorial/TutorialModel.h"

#include <QSortFilterProxyModel>

NV_STATIC_LOGGING_CATEGORY(lcCoreModel, "ui.core_model")

namespace Ui {

namespace {

// The constructor's arguments, passed on to the members.
struct Services
{
    const std::shared_ptr<DevicesList> &devicesList;
    const std::shared_ptr<::Profiles::ProfilesManager> &profilesManager;
    const std::shared_ptr<::Profiles::ProfilesOrderController> &profilesOrder;
    const std::shared_ptr<::Profiles::ActiveProfileControllersManager> &activeControllers;
    const std::shared_ptr<::Profiles::MacroAssignmentsControllersManager> &macroAssignments;
    const std::shared_ptr<::Profiles::ProfileResolvingManager> &resolvingManager;
    const std::shared_ptr<::Notifications::NotificationsManager> &notifications;
    const std::shared_ptr<::ToastNotifications::ToastNotificationsManager> &toasts;
    const std::shared_ptr<FwUpdateUtils::FwUpdateProcessesManager> &fwProcesses;
    const std::shared_ptr<FwUpdateUtils::FwPackagesManager> &fwPackages;
    const std::shared_ptr<FwUpdateUtils::FwNotificationsManager> &fwNotifications;
    const std::shared_ptr<AssetsStorage::MediaDockAssetsStorage> &mediaDockAssets;
    const std::shared_ptr<AssetsStorage::NumpadAssetsStorage> &numpadAssets;
    const std::shared_ptr<SwUpdateUtils::SwPackagesManager> &swPackages;
    const std::shared_ptr<Translator::Translator> &translator;
    const std::shared_ptr<Platform::IInstallerLock> &installerLock;
    const std::shared_ptr<Platform::IAutostartEntry> &autostart;
    const std::shared_ptr<NativeInputHandler::WindowsInputEventsHandler> &inputHandler;
    const QString &autostartProgram;
};

} // namespace

// Members in the order they are made; they go in the reverse order.
struct CoreModel::Impl
{
    explicit Impl(const Services &s)
        : activeControllers(s.activeControllers)
        , macroAssignments(s.macroAssignments)
        , profilesModel(std::make_shared<Profiles::ProfilesListModel>(s.profilesManager, s.profilesOrder,
                                                                      s.devicesList.get()))
        , macroListModel(std::make_shared<Macros::MacroListModel>())
        , functionModelsFactory(std::make_shared<KeyBinding::FunctionModelsFactory>(macroListModel, profilesModel))
        , productSettingsModelsFactory(std::make_shared<ProductSettings::ProductSettingsModelsFactory>(nullptr, s.toasts))
        , translator(s.translator)
        , appSettingsModel(s.translator, s.resolvingManager, s.toasts, s.autostart, s.autostartProgram)
        , devicesListModel(s.devicesList.get(), s.toasts)
        , inactiveDeviceSessionModel(s.devicesList)
        , keyBindingModel(functionModelsFactory)
        , profileDisabledDeviceStateModel(s.profilesManager)
        , profileResolvingModel(s.resolvingManager)
        , macroRecordingModel(s.toasts, s.inputHandler)
        , productSettingsController(productSettingsModelsFactory)
        , fwUpdateModel(s.fwProcesses, s.fwPackages, s.fwNotifications, s.toasts)
        , notificationsModel(s.notifications)
        , toastsModel(s.toasts)
        , mediaDockModel(s.mediaDockAssets, s.toasts)
        , numpadModel(s.numpadAssets, s.toasts)
        , swUpdateModel(s.swPackages, s.notifications, s.toasts, s.installerLock)
        , tutorialModel(s.devicesList, s.translator, DynamicLightings::isSupported())
        , bannerModel(s.translator)
        , patchNotesModel(s.devicesList)
    {
    }

    std::weak_ptr<::Profiles::ActiveProfileControllersManager> activeControllers;
    std::weak_ptr<::Profiles::MacroAssignmentsControllersManager> macroAssignments;
    std::shared_ptr<Profiles::ProfilesListModel> profilesModel;
    std::shared_ptr<Macros::MacroListModel> macroListModel;
    std::shared_ptr<KeyBinding::FunctionModelsFactory> functionModelsFactory;
    std::shared_ptr<ProductSettings::ProductSettingsModelsFactory> productSettingsModelsFactory;
    std::weak_ptr<Translator::Translator> translator;
    AppStateModel appStateModel;
    DeviceModel activeDeviceModel;
    AppSettings::AppSettingsModel appSettingsModel;
    DevicesListModel devicesListModel;
    InactiveDeviceSessionModel inactiveDeviceSessionModel;
    QSortFilterProxyModel devicesModel;
    Illumination::IlluminationModel illuminationModel;
    Mimic::MimicLightingModel mimicModel;
    KeyBinding::KeyBindingModel keyBindingModel;
    KeyLayout::KeyLayoutModel keyLayoutModel;
    Profiles::ProfileDisabledDeviceStateModel profileDisabledDeviceStateModel;
    Profiles::ProfileResolvingModel profileResolvingModel;
    Macros::MacroRecordingModel macroRecordingModel;
    ProductSettings::ProductSettingsController productSettingsController;
    FwUpdate::FwUpdateModel fwUpdateModel;
    Notifications::NotificationsListModel notificationsModel;
    ToastNotifications::ToastNotificationsListModel toastsModel;
    MediaDock::MediaDockModel mediaDockModel;
    Numpad::NumpadModel numpadModel;
    SwUpdate::SwUpdateModel swUpdateModel;
    Dpi::DpiModel dpiModel;
    Tutorial::TutorialModel tutorialModel;
    Banner::BannerModel bannerModel;
    WinRegValidationModel winRegValidationModel;
    PatchNotesModel patchNotesModel;
    bool tellsFront = true;
    bool seesOtherPrograms = true;
};

CoreModel::CoreModel(const std::shared_ptr<DevicesList> &devicesList,
                     const std::shared_ptr<::Profiles::ProfilesManager> &profilesManager,
                     const std::shared_ptr<::Profiles::ProfilesOrderController> &profilesOrder,
                     const std::shared_ptr<::Profiles::ActiveProfileControllersManager> &activeControllers,
                     const std::shared_ptr<::Profiles::MacroAssignmentsControllersManager> &macroAssignments,
                     const std::shared_ptr<::Profiles::ProfileResolvingManager> &resolvingManager,
                     const std::shared_ptr<::Notifications::NotificationsManager> &notifications,
                     const std::shared_ptr<::ToastNotifications::ToastNotificationsManager> &toasts,
                     const std::shared_ptr<FwUpdateUtils::FwUpdateProcessesManager> &fwProcesses,
                     const std::shared_ptr<FwUpdateUtils::FwPackagesManager> &fwPackages,
                     const std::shared_ptr<FwUpdateUtils::FwNotificationsManager> &fwNotifications,
                     const std::shared_ptr<AssetsStorage::MediaDockAssetsStorage> &mediaDockAssets,
                     const std::shared_ptr<AssetsStorage::NumpadAssetsStorage> &numpadAssets,
                     const std::shared_ptr<SwUpdateUtils::SwPackagesManager> &swPackages,
                     const std::shared_ptr<Translator::Translator> &translator,
                     const std::shared_ptr<Platform::IInstallerLock> &installerLock,
                     const std::shared_ptr<Platform::IAutostartEntry> &autostart,
                     const std::shared_ptr<NativeInputHandler::WindowsInputEventsHandler> &inputHandler,
                     const QString &autostartProgram)
    : m_impl(std::make_unique<Impl>(Services{devicesList, profilesManager, profilesOrder, activeControllers,
                                             macroAssignments, resolvingManager, notifications, toasts, fwProcesses,
                                             fwPackages, fwNotifications, mediaDockAssets, numpadAssets, swPackages,
                                             translator, installerLock, autostart, inputHandler, autostartProgram}))
{
    Impl &d = impl();
    // The view QML gets: every device, ordered by type, kept sorted.
    d.devicesModel.setSourceModel(&d.devicesListModel);
    d.devicesModel.setSortRole(DevicesListModel::DeviceTypeRole);
    d.devicesModel.sort(0, Qt::AscendingOrder);
    d.bannerModel.setToasts(toasts);
    // The profile's device rows name each device as home does.
    d.profilesModel->activeProfileModel()->profileDevicesModel()->setDeviceNames(
            [this](const Global::DeviceId &id) { return impl().devicesListModel.deviceName(id); });

    connect(&d.appStateModel, &AppStateModel::activeDeviceIdChanged, this, &CoreModel::updateActiveDevice);
    // The screen goes home while the device is still listed, so every model
    // lets go of it first.
    connect(devicesList.get(), &DevicesList::devicePreRemoved, this, [this](const DeviceControllerPtr &dev) {
        if (dev->id() == impl().appStateModel.activeDeviceId())
            impl().appStateModel.resetScreen();
    });
    connect(&d.macroRecordingModel, &Macros::MacroRecordingModel::recordingStarted, this,
            [this] { impl().appStateModel.setMacroRecordingActive(true); });
    connect(&d.macroRecordingModel, &Macros::MacroRecordingModel::recordingFinished, this,
            [this] { impl().appStateModel.setMacroRecordingActive(false); });
    connect(d.macroListModel.get(), &Macros::MacroListModel::selectedMacroIdChanged, &d.macroRecordingModel,
            &Macros::MacroRecordingModel::setSelectedMacroId);
    connect(&d.keyBindingModel, &KeyBinding::KeyBindingModel::enabledChanged, &d.keyLayoutModel,
            &KeyLayout::KeyLayoutModel::setEnabled);
    connect(&d.keyBindingModel, &KeyBinding::KeyBindingModel::modeChanged, &d.keyLayoutModel,
            &KeyLayout::KeyLayoutModel::setMode);
    KeyBinding::KeyBindingSubmodel *bindingModel = d.keyBindingModel.bindingModel();
    connect(bindingModel, &KeyBinding::KeyBindingSubmodel::selectedKeyChanged, &d.keyLayoutModel,
            &KeyLayout::KeyLayoutModel::updateLayoutForKey);
    connect(bindingModel, &KeyBinding::KeyBindingSubmodel::selectedKeyChanged, &d.numpadModel,
            [this, bindingModel] { impl().numpadModel.setSelectedKey(bindingModel->selectedKey().value<DeviceKey::Id>()); });
    connect(&d.swUpdateModel, &SwUpdate::SwUpdateModel::openAppSettingsRequested, this,
            [this] { impl().appStateModel.openScreenOverlay(AppScreenOverlay::AppSettings); });
    connect(fwNotifications.get(), &FwUpdateUtils::FwNotificationsManager::openProductSettingsRequested, this,
            [this](const Global::DeviceId &devId) {
                impl().appStateModel.openDeviceSubscreen(devId, DeviceSubscreen::ProductSettings);
            });
    connect(translator.get(), &Translator::Translator::languageChanged, this, &CoreModel::languageChanged);
    connect(fwPackages.get(), &FwUpdateUtils::FwPackagesManager::infoChanged, &d.patchNotesModel,
            &PatchNotesModel::onDeviceFwInfoChanged);
    connect(swPackages.get(), &SwUpdateUtils::SwPackagesManager::swInfoChanged, &d.patchNotesModel,
            &PatchNotesModel::onAppSwInfoChanged);
}

CoreModel::~CoreModel() = default;

void CoreModel::updateActiveDevice(const Global::DeviceId &devId)
{
    Impl &d = impl();
    const DeviceControllerPtr dev = d.devicesListModel.device(devId);
    qCDebug(lcCoreModel) << "Update active device" << dev;

    // A device in its bootloader or with too old a firmware shows only its
    // firmware update; the other screens keep what they had.
    NV_ASSERT(!dev || dev->protocol(), "A listed device has a protocol.");
    if (dev && dev->protocol()->status() != DeviceProtocol::IProtocol::Status::Ok) {
        d.fwUpdateModel.setDevice(dev);
        return;
    }
    d.activeDeviceModel.setDevice(dev, d.devicesListModel.deviceName(devId));
    d.illuminationModel.setDevice(dev);
    d.mimicModel.setDevice(dev);
    d.keyLayoutModel.setDevice(dev);
    d.profileDisabledDeviceStateModel.setDevice(dev);
    d.productSettingsController.setDevice(dev);
    d.fwUpdateModel.setDevice(dev);
    d.mediaDockModel.setDevice(dev);

    KeyBinding::KeyBindingSubmodel *bindingModel = d.keyBindingModel.bindingModel();
    if (!dev) {
        d.illuminationModel.setProfileController(nullptr);
        d.keyLayoutModel.setProfileController(nullptr);
        d.keyBindingModel.setProfileController(nullptr);
        bindingModel->setVisualLayout(-1);
        d.macroListModel->setProfileController(nullptr);
        d.macroListModel->setMacroAssignmentsController(nullptr);
        d.macroRecordingModel.setProfileController(nullptr);
        d.macroRecordingModel.setMacroAssignmentsController(nullptr);
        d.macroRecordingModel.setVisualLayout(-1);
        d.macroRecordingModel.setPhysicalLayout(-1);
        d.mediaDockModel.setProfileController(nullptr);
        d.numpadModel.setProfileController(nullptr);
        d.dpiModel.setProfileController(nullptr);
        return;
    }

    const auto apcm = d.activeControllers.lock();
    NV_ASSERT(apcm, "Active profile controllers manager is not available.");
    const auto apc = apcm->controller(dev);
    NV_ASSERT(apc, "Active profile controller is not available.");
    const auto macm = d.macroAssignments.lock();
    NV_ASSERT(macm, "Macro assignments controllers manager is not available.");
    // Empty for a device without macros.
    const auto macroAssignments = macm->controller(dev);

    d.illuminationModel.setProfileController(apc);
    d.keyLayoutModel.setProfileController(apc);
    d.keyBindingModel.setProfileController(apc);
    const int visualLayout = int(DeviceProtocol::visualLayoutOf(dev->protocol()));
    bindingModel->setVisualLayout(visualLayout);
    d.macroListModel->setProfileController(apc);
    d.macroListModel->setMacroAssignmentsController(macroAssignments);
    d.macroRecordingModel.setProfileController(apc);
    d.macroRecordingModel.setMacroAssignmentsController(macroAssignments);
    d.macroRecordingModel.setVisualLayout(visualLayout);
    d.macroRecordingModel.setPhysicalLayout(int(DeviceProtocol::physicalLayoutOf(dev->protocol())));
    d.mediaDockModel.setProfileController(apc);
    d.numpadModel.setProfileController(apc);
    d.dpiModel.setProfileController(apc);
}

bool CoreModel::tellsFront() const { return impl().tellsFront; }
bool CoreModel::seesOtherPrograms() const { return impl().seesOtherPrograms; }

void CoreModel::setSessionAbilities(bool tellsFront, bool seesOtherPrograms)
{
    impl().tellsFront = tellsFront;
    impl().seesOtherPrograms = seesOtherPrograms;
}

QString CoreModel::language() const
{
    const auto translator = impl().translator.lock();
    NV_ASSERT(translator, QString());
    return translator->language();
}

AppStateModel *CoreModel::appStateModel() const { return &m_impl->appStateModel; }
DeviceModel *CoreModel::activeDeviceModel() const { return &m_impl->activeDeviceModel; }
AppSettings::AppSettingsModel *CoreModel::appSettingsModel() const { return &m_impl->appSettingsModel; }
QAbstractItemModel *CoreModel::devicesModel() const { return &m_impl->devicesModel; }
InactiveDeviceSessionModel *CoreModel::inactiveDeviceSessionModel() const
{
    return &m_impl->inactiveDeviceSessionModel;
}
Illumination::IlluminationModel *CoreModel::illuminationModel() const { return &m_impl->illuminationModel; }
Mimic::MimicLightingModel *CoreModel::mimicModel() const { return &m_impl->mimicModel; }
KeyBinding::KeyBindingModel *CoreModel::keyBindingModel() const { return &m_impl->keyBindingModel; }
Macros::MacroListModel *CoreModel::macroListModel() const { return m_impl->macroListModel.get(); }
KeyLayout::KeyLayoutModel *CoreModel::keyLayoutModel() const { return &m_impl->keyLayoutModel; }
Profiles::ProfilesListModel *CoreModel::profilesModel() const { return m_impl->profilesModel.get(); }
Profiles::ProfileDisabledDeviceStateModel *CoreModel::profileDisabledDeviceStateModel() const
{
    return &m_impl->profileDisabledDeviceStateModel;
}
Profiles::ProfileResolvingModel *CoreModel::profileResolvingModel() const { return &m_impl->profileResolvingModel; }
Macros::MacroRecordingModel *CoreModel::macroRecordingModel() const { return &m_impl->macroRecordingModel; }
ProductSettings::ProductSettingsController *CoreModel::productSettingsController() const
{
    return &m_impl->productSettingsController;
}
FwUpdate::FwUpdateModel *CoreModel::fwUpdateModel() const { return &m_impl->fwUpdateModel; }
Notifications::NotificationsListModel *CoreModel::notificationsModel() const { return &m_impl->notificationsModel; }
ToastNotifications::ToastNotificationsListModel *CoreModel::toastsModel() const { return &m_impl->toastsModel; }
MediaDock::MediaDockModel *CoreModel::mediaDockModel() const { return &m_impl->mediaDockModel; }
Numpad::NumpadModel *CoreModel::numpadModel() const { return &m_impl->numpadModel; }
SwUpdate::SwUpdateModel *CoreModel::swUpdateModel() const { return &m_impl->swUpdateModel; }
Dpi::DpiModel *CoreModel::dpiModel() const { return &m_impl->dpiModel; }
Tutorial::TutorialModel *CoreModel::tutorialModel() const { return &m_impl->tutorialModel; }
Banner::BannerModel *CoreModel::bannerModel() const { return &m_impl->bannerModel; }
WinRegValidationModel *CoreModel::winRegValidationModel() const { return &m_impl->winRegValidationModel; }
PatchNotesModel *CoreModel::patchNotesModel() const { return &m_impl->patchNotesModel; }

} // namespace Ui
