#pragma once

#include "devices/abstraction/IProtocolEnumerator.h"
#include "hid/DeviceInstance.h"
#include "hid/HidDevice.h"

#include <functional>
#include <memory>

class ITandemProtocol;
class TandemDeviceFactory;

namespace NvHid {
class DeviceDetector;
}
namespace Tandem {
class Transport;
}

// Turns the HID devices that the detector reports and a manifest describes
// into started Tandem HID protocols, and removes them when they go.
// GUI thread only.
class TandemHidProtocolEnumerator : public DeviceProtocol::IProtocolEnumerator
{
    Q_OBJECT

public:
    // Opens the protocol interface; runs on a pool thread. Null when the
    // interface cannot be opened.
    using TransportOpener = std::function<std::shared_ptr<Tandem::Transport>(const NvHid::UsbEndpoint &endpoint,
                                                                             const NvHid::HidDeviceParameters &parameters)>;

    // Both are kept weakly and must outlive the enumerator.
    TandemHidProtocolEnumerator(const std::shared_ptr<TandemDeviceFactory> &factory,
                                const std::shared_ptr<NvHid::DeviceDetector> &detector);
    // The same with another way to reach the device (tests: emulated devices).
    TandemHidProtocolEnumerator(const std::shared_ptr<TandemDeviceFactory> &factory,
                                const std::shared_ptr<NvHid::DeviceDetector> &detector, TransportOpener opener);
    ~TandemHidProtocolEnumerator() override;

    QList<DeviceProtocol::IProtocolPtr> protocols() const override;
    QFuture<std::true_type> cleanup() override;

    // The interface over USB HID with a reader thread of its own.
    static std::shared_ptr<Tandem::Transport> openHidTransport(const NvHid::UsbEndpoint &endpoint,
                                                               const NvHid::HidDeviceParameters &parameters);

private:
    void onDeviceConnected(const NvHid::DeviceInstance &deviceInstance);
    void onDeviceDisconnected(const NvHid::DeviceInstance &deviceInstance);
    void checkPendingCollections();
    void processDevice(const NvHid::DeviceInstance &deviceInstance, quint16 usage);
    QFuture<std::true_type> startDevice(const NvHid::UsbEndpoint &endpoint, const NvHid::HidDeviceParameters &parameters,
                                        const NvHid::DeviceInstance &deviceInstance, quint64 generation);
    QFuture<std::true_type> attach(const std::shared_ptr<ITandemProtocol> &protocol,
                                   const NvHid::DeviceInstance &deviceInstance, quint64 generation);
    QFuture<std::true_type> enter(const std::shared_ptr<ITandemProtocol> &protocol, bool pending, quint64 generation);
    void addProtocol(const std::shared_ptr<ITandemProtocol> &protocol);
    void addPendingProtocol(const std::shared_ptr<ITandemProtocol> &protocol);
    void onPendingStatusChanged(const std::weak_ptr<ITandemProtocol> &weakProtocol);
    void removeProtocol(const QUuid &id);
    QFuture<std::true_type> cleanupProtocol(const QUuid &id);
    QFuture<std::true_type> cleanupProtocols();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};
