#pragma once

#include "devices/abstraction/DeviceController.h"

#include <QObject>

#include <memory>

class DevicesList;

namespace Profiles {

class ProfileAssignmentsController;
class ProfilesManager;

// One profile-assignments controller per initialised device with key bindings.
class ProfileAssignmentsControllersManager : public QObject
{
    Q_OBJECT

public:
    ProfileAssignmentsControllersManager(DevicesList *list, const std::shared_ptr<ProfilesManager> &pm,
                                         QObject *parent = nullptr);
    ~ProfileAssignmentsControllersManager() override;

public slots:
    void onDeviceInserted(DeviceControllerPtr dev);
    void onDeviceRemoved(DeviceControllerPtr dev);

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Profiles
