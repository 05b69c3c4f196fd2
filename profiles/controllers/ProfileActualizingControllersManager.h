#pragma once

#include "profiles/controllers/ProfileActualizingController.h"

#include <QObject>

#include <memory>

class DevicesList;

namespace Profiles {

class ProfileResolvingManager;

// One actualizing controller per initialised device that can take a
// profile. A device's controller starts when it is admitted, or, while the
// device's conflict with its profile is queued, once that is resolved.
// Made after the actualized-profile manager and the resolving manager, so
// both have seen a device before this one does.
class ProfileActualizingControllersManager : public QObject
{
    Q_OBJECT

public:
    ProfileActualizingControllersManager(DevicesList *devicesList, const ProfilePropertyFactoriesProviderPtr &fp,
                                         const std::shared_ptr<ProfileResolvingManager> &prm, QObject *parent = nullptr);
    ~ProfileActualizingControllersManager() override;

    void onDeviceInitialized(const DeviceControllerPtr &dev);
    void onDeviceRemoved(const DeviceControllerPtr &dev);

    // Null when the device has none.
    [[nodiscard]] ProfileActualizingController *controller(const Global::DeviceId &id) const;

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

using ProfileActualizingControllersManagerPtr = std::shared_ptr<ProfileActualizingControllersManager>;

} // namespace Profiles
