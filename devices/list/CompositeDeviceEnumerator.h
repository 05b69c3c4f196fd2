#pragma once

#include "devices/abstraction/ProtocolCollection.h"
#include "devices/list/IDeviceEnumerator.h"

#include <memory>

// One device per main part of a composite model, with its further parts
// attached as they come; parts that come before their main part wait.
// GUI thread only.
class CompositeDeviceEnumerator : public IDeviceEnumerator
{
    Q_OBJECT

public:
    explicit CompositeDeviceEnumerator(const std::shared_ptr<DeviceProtocol::ProtocolCollection> &collection);
    ~CompositeDeviceEnumerator() override;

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
