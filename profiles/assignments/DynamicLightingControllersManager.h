#pragma once

#include "devices/abstraction/DeviceController.h"

#include <QObject>

#include <memory>

class DevicesList;

namespace DynamicLightings {
class DynamicLightingsFacade;
}

namespace Profiles {

class ActiveProfileControllersManager;
class DynamicLightingController;

// One dynamic-lighting controller per initialised device with on-device
// lighting; made only where the system drives device lighting.
class DynamicLightingControllersManager : public QObject
{
    Q_OBJECT

public:
    DynamicLightingControllersManager(DevicesList *list, const std::shared_ptr<ActiveProfileControllersManager> &apcm,
                                      const std::shared_ptr<DynamicLightings::DynamicLightingsFacade> &dynamicLighting,
                                      QObject *parent = nullptr);
    ~DynamicLightingControllersManager() override;

    // Empty for a device without on-device lighting.
    [[nodiscard]] std::shared_ptr<DynamicLightingController> controller(const DeviceControllerPtr &dev) const;

    void onDeviceInitialized(const DeviceControllerPtr &dev);
    void onDeviceRemoved(const DeviceControllerPtr &dev);

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Profiles
