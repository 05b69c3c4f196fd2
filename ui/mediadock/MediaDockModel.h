#pragma once

#include "devices/abstraction/DeviceController.h"

#include <QObject>

#include <memory>

namespace Profiles {
class ActiveProfileController;
class MacroAssignmentsController;
} // namespace Profiles
namespace AssetsStorage {
class MediaDockAssetsStorage;
}

namespace Ui::MediaDock {

// The media dock's pictures and settings of the active device. Until its screen is built it keeps what the core
// model gives it.
class MediaDockModel : public QObject
{
    Q_OBJECT

public:
    MediaDockModel(const std::shared_ptr<::AssetsStorage::MediaDockAssetsStorage> &assets, QObject *parent = nullptr);
    ~MediaDockModel() override;

    void setDevice(const DeviceControllerPtr &dev);
    // The device given last, while it exists.
    [[nodiscard]] DeviceControllerPtr device() const;
    void setProfileController(const std::shared_ptr<::Profiles::ActiveProfileController> &controller);
    [[nodiscard]] std::shared_ptr<::Profiles::ActiveProfileController> profileController() const;

private:
    std::weak_ptr<::AssetsStorage::MediaDockAssetsStorage> m_assets;
    std::weak_ptr<DeviceController> m_device;
    std::weak_ptr<::Profiles::ActiveProfileController> m_profileController;
};

} // namespace Ui::MediaDock
