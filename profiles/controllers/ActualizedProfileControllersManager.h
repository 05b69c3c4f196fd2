#pragma once

#include "profiles/controllers/ActualizedProfileController.h"

#include <QObject>

#include <memory>

class DevicesList;

namespace Profiles {

class ProfilesManager;

// Gives every initialised device its actualized-profile controller and hands it
// out; the property factories take the controllers of their actualizers here.
// Made before any other listener of the devices list, so the controllers
// exist before the later listeners see a device.
class ActualizedProfileControllersManager : public QObject
{
    Q_OBJECT

public:
    ActualizedProfileControllersManager(DevicesList *devicesList, const std::shared_ptr<ProfilesManager> &pm,
                                        QObject *parent = nullptr);
    ~ActualizedProfileControllersManager() override;

    // Never empty: a device without a controller is a broken invariant.
    [[nodiscard]] std::shared_ptr<ActualizedProfileController> controller(const DeviceControllerPtr &dev) const;
    [[nodiscard]] bool hasController(const DeviceControllerPtr &dev) const;

    void onDeviceInitialized(const DeviceControllerPtr &dev);
    void onDeviceRemoved(const DeviceControllerPtr &dev);

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

using ActualizedProfileControllersManagerPtr = std::shared_ptr<ActualizedProfileControllersManager>;

} // namespace Profiles
