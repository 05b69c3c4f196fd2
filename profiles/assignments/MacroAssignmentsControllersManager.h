#pragma once

#include "devices/abstraction/DeviceController.h"

#include <QObject>

#include <memory>

class DevicesList;

namespace Profiles {

class ActiveProfileControllersManager;
class MacroAssignmentsController;

// One macro-assignments controller per initialised device with macros.
class MacroAssignmentsControllersManager : public QObject
{
    Q_OBJECT

public:
    MacroAssignmentsControllersManager(DevicesList *list, const std::shared_ptr<ActiveProfileControllersManager> &apcm,
                                       QObject *parent = nullptr);
    ~MacroAssignmentsControllersManager() override;

    // Empty for a device without macros.
    [[nodiscard]] std::shared_ptr<MacroAssignmentsController> controller(const DeviceControllerPtr &dev) const;

    void onDeviceInitialized(const DeviceControllerPtr &dev);
    void onDeviceRemoved(const DeviceControllerPtr &dev);

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Profiles
