#pragma once

#include "profiles/controllers/ActiveProfileController.h"

#include <QObject>

#include <memory>

class DevicesList;

namespace Profiles {

class ProfilesManager;

// Gives every initialised device its active-profile controller and hands it out.
// Made before any other listener of the devices list, so the controllers
// exist before the later listeners see a device.
class ActiveProfileControllersManager : public QObject
{
    Q_OBJECT

public:
    ActiveProfileControllersManager(DevicesList *devicesList, const std::shared_ptr<ProfilesManager> &pm,
                                    QObject *parent = nullptr);
    ~ActiveProfileControllersManager() override;

    // Never empty: a device without a controller is a broken invariant.
    [[nodiscard]] std::shared_ptr<ActiveProfileController> controller(const DeviceControllerPtr &dev) const;
    [[nodiscard]] bool hasController(const DeviceControllerPtr &dev) const;

    void onDeviceInitialized(const DeviceControllerPtr &dev);
    void onDeviceRemoved(const DeviceControllerPtr &dev);

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

using ActiveProfileControllersManagerPtr = std::shared_ptr<ActiveProfileControllersManager>;

} // namespace Profiles
