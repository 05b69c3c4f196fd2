#pragma once

#include "devices/abstraction/DeviceController.h"

#include <QList>
#include <QObject>

namespace Profiles {

// What the conflict handling needs of the devices list.
class IDevicesList : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IDevicesList() override;

    // The initialised devices, in the list's order.
    [[nodiscard]] virtual QList<DeviceControllerPtr> initializedDevices() const = 0;

signals:
    void deviceInitialized(DeviceControllerPtr dev);
    void deviceRemoved(DeviceControllerPtr dev);
};

} // namespace Profiles
