#pragma once

#include "devices/abstraction/ProtocolCollection.h"
#include "devices/list/IDeviceEnumerator.h"

#include <QDebug>
#include <QHashFunctions>
#include <QString>

#include <memory>

// One physical wireless device: its model and serial number.
struct WirelessDeviceId
{
    DeviceManifest::UsbId usbId;
    QString serialNumber;

    friend bool operator==(const WirelessDeviceId &, const WirelessDeviceId &) = default;
};

inline size_t qHash(const WirelessDeviceId &id, size_t seed = 0) noexcept
{
    return qHashMulti(seed, id.usbId.vid, id.usbId.pid, id.serialNumber);
}

// "WirelessDevice{vid:<dec>;pid:<dec>;sn:"<serial>"}"
QDebug operator<<(QDebug debug, const WirelessDeviceId &id);

// One device per wireless device however it is reached (cable, node behind a
// dongle or hub, dummy node), joined by model and serial number; a new device
// object, with the same identifier, whenever the way changes. Dongles with too
// old a firmware are attached to a device they serve, or are devices of their
// own until one comes. GUI thread only.
class WirelessDeviceEnumerator : public IDeviceEnumerator
{
    Q_OBJECT

public:
    explicit WirelessDeviceEnumerator(const std::shared_ptr<DeviceProtocol::ProtocolCollection> &collection);
    ~WirelessDeviceEnumerator() override;

    // Dongles that are devices of their own are not listed.
    QList<DeviceControllerPtr> devices(DevicesList::DeviceFilter filter) const override;
    QFuture<std::true_type> cleanup() override;

private:
    void onProtocolAdded(const DeviceProtocol::IProtocolPtr &protocol);
    void onProtocolInitialized(const DeviceProtocol::IProtocolPtr &protocol);
    void onProtocolRemoved(const DeviceProtocol::IProtocolPtr &protocol);
    void onActiveProtocolAboutToBeChanged(const WirelessDeviceId &id);
    void onActiveProtocolChanged(const WirelessDeviceId &id);
    void onStatusChanged(const WirelessDeviceId &id, DeviceProtocol::IProtocol::Status status);

    bool attachDongleToDevice(const DeviceProtocol::IProtocolPtr &dongle);
    void attachDonglesOfDevice(const WirelessDeviceId &id);
    bool detachDongle(const DeviceProtocol::IProtocolPtr &dongle);
    void addDongleDevice(const DeviceProtocol::IProtocolPtr &dongle);
    void removeDongleDevice(const DeviceProtocol::IProtocolPtr &dongle);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};
