#pragma once

#include "devices/abstraction/DeviceController.h"

#include <QObject>

#include <memory>

namespace Profiles {
class ActiveProfileController;
} // namespace Profiles
namespace AssetsStorage {
class MediaDockAssetsStorage;
}
namespace ToastNotifications {
class IToastNotificationsManager;
}

namespace Ui::MediaDock {

class MediaDockLayoutModel;
class MediaDockSettingsModel;

// The media-dock screen of the active device: its picture and its display
// settings in the active profile, and whether the device is still taking the
// idle image.
class MediaDockModel : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("ui/mediadock/MediaDockLayoutModel.h")
    Q_MOC_INCLUDE("ui/mediadock/MediaDockSettingsModel.h")
    Q_PROPERTY(Ui::MediaDock::MediaDockLayoutModel *layoutModel READ layoutModel CONSTANT FINAL)
    Q_PROPERTY(Ui::MediaDock::MediaDockSettingsModel *settingsModel READ settingsModel CONSTANT FINAL)

public:
    // A picked picture the store refuses is told by a toast, where there
    // are `toasts`.
    MediaDockModel(const std::shared_ptr<::AssetsStorage::MediaDockAssetsStorage> &assets,
                   const std::shared_ptr<::ToastNotifications::IToastNotificationsManager> &toasts = {},
                   QObject *parent = nullptr);
    ~MediaDockModel() override;

    [[nodiscard]] MediaDockLayoutModel *layoutModel() const;
    [[nodiscard]] MediaDockSettingsModel *settingsModel() const;

    void setDevice(const DeviceControllerPtr &dev);
    // The device given last, while it exists.
    [[nodiscard]] DeviceControllerPtr device() const;
    void setProfileController(const std::shared_ptr<::Profiles::ActiveProfileController> &controller);
    [[nodiscard]] std::shared_ptr<::Profiles::ActiveProfileController> profileController() const;

public slots:
    void onProfileChanged();

private:
    void passSubproperty();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::MediaDock
