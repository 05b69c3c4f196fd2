#pragma once

#include "devices/abstraction/ProtocolCollection.h"
#include "devices/list/IDeviceEnumerator.h"

#include <memory>

// One device per protocol whose model is a simple device, held while the
// protocol is in the collection. GUI thread only.
class SimpleDeviceEnumerator : public IDeviceEnumerator
{
    Q_OBJECT

public:
    explicit SimpleDeviceEnumerator(const std::shared_ptr<DeviceProtocol::ProtocolCollection> &collection);
    ~SimpleDeviceEnumerator() override;

    QList<DeviceControllerPtr> devices(DevicesList::DeviceFilter filter) const override;
    QFuture<std::true_type> cleanup() override;

private:
    void onProtocolAdded(const DeviceProtocol::IProtocolPtr &protocol);
    void onProtocolInitialized(const DeviceProtocol::IProtocolPtr &protocol);
    void onProtocolRemoved(const DeviceProtocol::IProtocolPtr &protocol);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};
