#pragma once

#include "devices/abstraction/DeviceController.h"

#include <QFlags>
#include <QList>
#include <QObject>

#include <memory>

class IDeviceEnumerator;

// The one list of connected devices that the rest of the program follows. It
// gathers what the device enumerators announce, in announcement order.
// GUI thread only.
class DevicesList : public QObject
{
    Q_OBJECT

public:
    enum DeviceFilterFlag { Initialized = 1, NotInitialized = 2 };
    Q_DECLARE_FLAGS(DeviceFilter, DeviceFilterFlag)

    DevicesList();
    ~DevicesList() override;

    // Follows the enumerator and adopts the devices it already holds. The
    // enumerator is not kept; it must outlive its devices' announcements.
    void addEnumerator(IDeviceEnumerator *enumerator);

    QList<DeviceControllerPtr> devices(DeviceFilter filter) const;
    DeviceControllerPtr device(const Global::DeviceId &id) const;
    // An empty serial number matches the first listed device of the model.
    DeviceControllerPtr device(DeviceManifest::UsbId usbId, const QString &serialNumber) const;

    static bool selects(DeviceFilter filter, const DeviceControllerPtr &device)
    {
        return device->isInitialized() ? filter.testFlag(Initialized) : filter.testFlag(NotInitialized);
    }
    template<typename Container>
    static QList<DeviceControllerPtr> select(const Container &devices, DeviceFilter filter)
    {
        QList<DeviceControllerPtr> result;
        result.reserve(devices.size());
        for (const DeviceControllerPtr &device : devices)
            if (selects(filter, device))
                result.append(device);
        return result;
    }

signals:
    void devicePreAdded(DeviceControllerPtr dev);
    void deviceAdded(DeviceControllerPtr dev);
    void deviceInitialized(DeviceControllerPtr dev);
    void devicePreRemoved(DeviceControllerPtr dev);
    void deviceRemoved(DeviceControllerPtr dev);

private:
    void append(const DeviceControllerPtr &device);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DevicesList::DeviceFilter)
