#include "devices/list/DevicesList.h"

#include "devices/list/IDeviceEnumerator.h"

struct DevicesList::Impl
{
    QList<DeviceControllerPtr> devices;
};

DevicesList::DevicesList()
    : m_impl(new Impl)
{
}

DevicesList::~DevicesList() = default;

void DevicesList::addEnumerator(IDeviceEnumerator *enumerator)
{
    connect(enumerator, &IDeviceEnumerator::devicePreAdded, this, &DevicesList::append);
    connect(enumerator, &IDeviceEnumerator::deviceAdded, this, &DevicesList::deviceAdded);
    connect(enumerator, &IDeviceEnumerator::deviceInitialized, this, &DevicesList::deviceInitialized);
    connect(enumerator, &IDeviceEnumerator::devicePreRemoved, this, [this](const DeviceControllerPtr &device) {
        emit devicePreRemoved(device);
        impl().devices.removeOne(device);
    });
    connect(enumerator, &IDeviceEnumerator::deviceRemoved, this, &DevicesList::deviceRemoved);

    for (const DeviceControllerPtr &device : enumerator->devices(Initialized | NotInitialized)) {
        append(device);
        emit deviceAdded(device);
    }
    for (const DeviceControllerPtr &device : enumerator->devices(Initialized))
        emit deviceInitialized(device);
}

void DevicesList::append(const DeviceControllerPtr &device)
{
    emit devicePreAdded(device);
    impl().devices.append(device);
}

QList<DeviceControllerPtr> DevicesList::devices(DeviceFilter filter) const
{
    return select(impl().devices, filter);
}

DeviceControllerPtr DevicesList::device(const Global::DeviceId &id) const
{
    for (const DeviceControllerPtr &device : impl().devices)
        if (device->id() == id)
            return device;
    return nullptr;
}

DeviceControllerPtr DevicesList::device(DeviceManifest::UsbId usbId, const QString &serialNumber) const
{
    for (const DeviceControllerPtr &device : impl().devices) {
        if (device->usbId() == usbId
            && (serialNumber.isEmpty() || device->protocol()->serialNumber() == serialNumber))
            return device;
    }
    return nullptr;
}
