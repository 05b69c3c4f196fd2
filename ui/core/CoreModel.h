#pragma once

#include "devices/abstraction/DeviceId.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QString>

#include <memory>

class DevicesList;

namespace AssetsStorage {
class MediaDockAssetsStorage;
class NumpadAssetsStorage;
} // namespace AssetsStorage
namespace FwUpdateUtils {
class FwNotificationsManager;
class FwPackagesManager;
class FwUpdateProcessesManager;
} // namespace FwUpdateUtils
namespace Notifications {
class NotificationsManager;
}
namespace Profiles {
class ActiveProfileControllersManager;
class MacroAssignmentsControllersManager;
class ProfileResolvingManager;
class ProfilesManager;
class ProfilesOrderController;
} // namespace Profiles
namespace NativeInputHandler {
class WindowsInputEventsHandler;
}
namespace Platform {
class IAutostartEntry;
class IInstallerLock;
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

namespace Ui {
class AppStateModel;
class DeviceModel;
class DevicesListModel;
class InactiveDeviceSessionModel;
class PatchNotesModel;
class WinRegValidationModel;
namespace AppSettings {
class AppSettingsModel;
}
namespace Banner {
class BannerModel;
}
namespace Dpi {
class DpiModel;
}
namespace FwUpdate {
class FwUpdateModel;
}
namespace Illumination {
class IlluminationModel;
}
namespace KeyBinding {
class KeyBindingModel;
}
namespace KeyLayout {
class KeyLayoutModel;
}
namespace Macros {
class MacroListModel;
class MacroRecordingModel;
} // namespace Macros
namespace MediaDock {
class MediaDockModel;
}
namespace Mimic {
class MimicLightingModel;
}
namespace Notifications {
class NotificationsListModel;
}
namespace Numpad {
class NumpadModel;
}
namespace ProductSettings {
class ProductSettingsController;
}
namespace Profiles {
class ProfileDisabledDeviceStateModel;
class ProfileResolvingModel;
class ProfilesListModel;
} // namespace Profiles
namespace SwUpdate {
class SwUpdateModel;
}
namespace ToastNotifications {
class ToastNotificationsListModel;
}
namespace Tutorial {
class TutorialModel;
}

// The root of what QML sees ("coreModel"): every screen's model, made once
// and kept for the run, wired to each other and to the services, and the
// per-device models bound to the active device whenever it changes. Keeps
// only the three services it uses itself, weakly. GUI thread only.
class CoreModel : public QObject
{
    Q_OBJECT
    // The property types are known in full where QML meets them.
    Q_MOC_INCLUDE("ui/appsettings/AppSettingsModel.h")
    Q_MOC_INCLUDE("ui/banner/BannerModel.h")
    Q_MOC_INCLUDE("ui/core/AppStateModel.h")
    Q_MOC_INCLUDE("ui/core/DeviceModel.h")
    Q_MOC_INCLUDE("ui/core/InactiveDeviceSessionModel.h")
    Q_MOC_INCLUDE("ui/core/PatchNotesModel.h")
    Q_MOC_INCLUDE("ui/core/WinRegValidationModel.h")
    Q_MOC_INCLUDE("ui/dpi/DpiModel.h")
    Q_MOC_INCLUDE("ui/fwupdate/FwUpdateModel.h")
    Q_MOC_INCLUDE("ui/illumination/IlluminationModel.h")
    Q_MOC_INCLUDE("ui/keybinding/KeyBindingModel.h")
    Q_MOC_INCLUDE("ui/keylayout/KeyLayoutModel.h")
    Q_MOC_INCLUDE("ui/macros/MacroListModel.h")
    Q_MOC_INCLUDE("ui/macros/MacroRecordingModel.h")
    Q_MOC_INCLUDE("ui/mediadock/MediaDockModel.h")
    Q_MOC_INCLUDE("ui/mimic/MimicLightingModel.h")
    Q_MOC_INCLUDE("ui/notifications/NotificationsListModel.h")
    Q_MOC_INCLUDE("ui/numpad/NumpadModel.h")
    Q_MOC_INCLUDE("ui/productsettings/ProductSettingsController.h")
    Q_MOC_INCLUDE("ui/profiles/ProfileDisabledDeviceStateModel.h")
    Q_MOC_INCLUDE("ui/profiles/ProfileResolvingModel.h")
    Q_MOC_INCLUDE("ui/profiles/ProfilesListModel.h")
    Q_MOC_INCLUDE("ui/swupdate/SwUpdateModel.h")
    Q_MOC_INCLUDE("ui/toastnotifications/ToastNotificationsListModel.h")
    Q_MOC_INCLUDE("ui/tutorial/TutorialModel.h")
    Q_PROPERTY(Ui::AppStateModel *appStateModel READ appStateModel CONSTANT FINAL)
    Q_PROPERTY(Ui::DeviceModel *activeDeviceModel READ activeDeviceModel CONSTANT FINAL)
    Q_PROPERTY(Ui::AppSettings::AppSettingsModel *appSettingsModel READ appSettingsModel CONSTANT FINAL)
    Q_PROPERTY(QAbstractItemModel *devicesModel READ devicesModel CONSTANT FINAL)
    Q_PROPERTY(Ui::InactiveDeviceSessionModel *inactiveDeviceSessionModel READ inactiveDeviceSessionModel CONSTANT FINAL)
    Q_PROPERTY(Ui::Illumination::IlluminationModel *illuminationModel READ illuminationModel CONSTANT FINAL)
    Q_PROPERTY(Ui::Mimic::MimicLightingModel *mimicModel READ mimicModel CONSTANT FINAL)
    Q_PROPERTY(Ui::KeyBinding::KeyBindingModel *keyBindingModel READ keyBindingModel CONSTANT FINAL)
    Q_PROPERTY(Ui::Macros::MacroListModel *macroListModel READ macroListModel CONSTANT FINAL)
    Q_PROPERTY(Ui::KeyLayout::KeyLayoutModel *keyLayoutModel READ keyLayoutModel CONSTANT FINAL)
    Q_PROPERTY(Ui::Profiles::ProfilesListModel *profilesModel READ profilesModel CONSTANT FINAL)
    Q_PROPERTY(Ui::Profiles::ProfileDisabledDeviceStateModel *profileDisabledDeviceStateModel
                   READ profileDisabledDeviceStateModel CONSTANT FINAL)
    Q_PROPERTY(Ui::Profiles::ProfileResolvingModel *profileResolvingModel READ profileResolvingModel CONSTANT FINAL)
    Q_PROPERTY(Ui::Macros::MacroRecordingModel *macroRecordingModel READ macroRecordingModel CONSTANT FINAL)
    Q_PROPERTY(Ui::ProductSettings::ProductSettingsController *productSettingsController
                   READ productSettingsController CONSTANT FINAL)
    Q_PROPERTY(Ui::FwUpdate::FwUpdateModel *fwUpdateModel READ fwUpdateModel CONSTANT FINAL)
    Q_PROPERTY(Ui::Notifications::NotificationsListModel *notificationsModel READ notificationsModel CONSTANT FINAL)
    Q_PROPERTY(Ui::ToastNotifications::ToastNotificationsListModel *toastsModel READ toastsModel CONSTANT FINAL)
    Q_PROPERTY(Ui::MediaDock::MediaDockModel *mediaDockModel READ mediaDockModel CONSTANT FINAL)
    Q_PROPERTY(Ui::Numpad::NumpadModel *numpadModel READ numpadModel CONSTANT FINAL)
    Q_PROPERTY(Ui::SwUpdate::SwUpdateModel *swUpdateModel READ swUpdateModel CONSTANT FINAL)
    Q_PROPERTY(Ui::Dpi::DpiModel *dpiModel READ dpiModel CONSTANT FINAL)
    Q_PROPERTY(Ui::Tutorial::TutorialModel *tutorialModel READ tutorialModel CONSTANT FINAL)
    Q_PROPERTY(Ui::Banner::BannerModel *bannerModel READ bannerModel CONSTANT FINAL)
    Q_PROPERTY(Ui::WinRegValidationModel *winRegValidationModel READ winRegValidationModel CONSTANT FINAL)
    Q_PROPERTY(QString language READ language NOTIFY languageChanged FINAL)
    // What the desktop session lets the program see: the program in front (a
    // linked profile's switch) and other programs' keys and buttons (a
    // recording made in another program).
    Q_PROPERTY(bool tellsFront READ tellsFront CONSTANT FINAL)
    Q_PROPERTY(bool seesOtherPrograms READ seesOtherPrograms CONSTANT FINAL)
    Q_PROPERTY(Ui::PatchNotesModel *patchNotesModel READ patchNotesModel CONSTANT FINAL)

public:
    CoreModel(const std::shared_ptr<DevicesList> &devicesList,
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
              // The PC's keyboard and mouse for macro recording; none: nothing is recorded.
              const std::shared_ptr<NativeInputHandler::WindowsInputEventsHandler> &inputHandler = {},
              // The program the autostart entry starts; empty: this one.
              const QString &autostartProgram = {});
    ~CoreModel() override;

    [[nodiscard]] AppStateModel *appStateModel() const;
    [[nodiscard]] DeviceModel *activeDeviceModel() const;
    [[nodiscard]] AppSettings::AppSettingsModel *appSettingsModel() const;
    // The devices list model sorted by device type.
    [[nodiscard]] QAbstractItemModel *devicesModel() const;
    [[nodiscard]] InactiveDeviceSessionModel *inactiveDeviceSessionModel() const;
    [[nodiscard]] Illumination::IlluminationModel *illuminationModel() const;
    [[nodiscard]] Mimic::MimicLightingModel *mimicModel() const;
    [[nodiscard]] KeyBinding::KeyBindingModel *keyBindingModel() const;
    [[nodiscard]] Macros::MacroListModel *macroListModel() const;
    [[nodiscard]] KeyLayout::KeyLayoutModel *keyLayoutModel() const;
    [[nodiscard]] Profiles::ProfilesListModel *profilesModel() const;
    [[nodiscard]] Profiles::ProfileDisabledDeviceStateModel *profileDisabledDeviceStateModel() const;
    [[nodiscard]] Profiles::ProfileResolvingModel *profileResolvingModel() const;
    [[nodiscard]] Macros::MacroRecordingModel *macroRecordingModel() const;
    [[nodiscard]] ProductSettings::ProductSettingsController *productSettingsController() const;
    [[nodiscard]] FwUpdate::FwUpdateModel *fwUpdateModel() const;
    [[nodiscard]] Notifications::NotificationsListModel *notificationsModel() const;
    [[nodiscard]] ToastNotifications::ToastNotificationsListModel *toastsModel() const;
    [[nodiscard]] MediaDock::MediaDockModel *mediaDockModel() const;
    [[nodiscard]] Numpad::NumpadModel *numpadModel() const;
    [[nodiscard]] SwUpdate::SwUpdateModel *swUpdateModel() const;
    [[nodiscard]] Dpi::DpiModel *dpiModel() const;
    [[nodiscard]] Tutorial::TutorialModel *tutorialModel() const;
    [[nodiscard]] Banner::BannerModel *bannerModel() const;
    [[nodiscard]] WinRegValidationModel *winRegValidationModel() const;
    // The translator's, asked at each read.
    [[nodiscard]] QString language() const;
    [[nodiscard]] PatchNotesModel *patchNotesModel() const;
    [[nodiscard]] bool tellsFront() const;
    [[nodiscard]] bool seesOtherPrograms() const;
    // Before QML first reads them; both true until then.
    void setSessionAbilities(bool tellsFront, bool seesOtherPrograms);

signals:
    void languageChanged();

private slots:
    void updateActiveDevice(const Global::DeviceId &devId);

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui
