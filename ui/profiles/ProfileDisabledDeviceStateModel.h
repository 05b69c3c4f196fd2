#pragma once

#include "devices/abstraction/DeviceController.h"

#include <QObject>

#include <memory>

namespace Profiles {
class ProfilesManager;
}

namespace Ui::Profiles {

// Whether the active profile leaves the active device alone. Until its screen is built it keeps what the core model
// gives it.
class ProfileDisabledDeviceStateModel : public QObject
{
    Q_OBJECT

public:
    ProfileDisabledDeviceStateModel(const std::shared_ptr<::Profiles::ProfilesManager> &profilesManager, QObject *parent = nullptr);
    ~ProfileDisabledDeviceStateModel() override;

    void setDevice(const DeviceControllerPtr &dev);
    // The device given last, while it exists.
    [[nodiscard]] DeviceControllerPtr device() const;

private:
    std::weak_ptr<::Profiles::ProfilesManager> m_profilesManager;
    std::weak_ptr<DeviceController> m_device;
};

} // namespace Ui::Profiles
