#pragma once

#include "devices/list/DevicesList.h"

#include <QFuture>
#include <QList>
#include <QObject>

#include <type_traits>

// Turns protocols into devices. A device is announced pre-added, enters the
// set, added; initialised by setting its flag, then initialized; pre-removed,
// leaves the set, removed. Falling back from initialised is shown as removed
// and added again with the same pointer and the flag cleared.
class IDeviceEnumerator : public QObject
{
    Q_OBJECT

public:
    IDeviceEnumerator() = default;
    ~IDeviceEnumerator() override = default;

    virtual QList<DeviceControllerPtr> devices(DevicesList::DeviceFilter filter) const = 0;
    // Devices go when their protocols leave the collection, not here.
    virtual QFuture<std::true_type> cleanup() = 0;

signals:
    void devicePreAdded(DeviceControllerPtr dev);
    void deviceAdded(DeviceControllerPtr dev);
    void deviceInitialized(DeviceControllerPtr dev);
    void devicePreRemoved(DeviceControllerPtr dev);
    void deviceRemoved(DeviceControllerPtr dev);
};
