#pragma once

#include "devices/abstraction/IProtocolEnumerator.h"

#include <memory>

class TandemDeviceFactory;
class TandemNodesEnumerator;

namespace DeviceProtocol {
class ProtocolCollection;
}

// Gives every hub that the collection announces a nodes enumerator of its
// own, registered with the collection, and takes it down with its hub.
// Makes no protocols itself. GUI thread only.
class TandemHubsEnumerator : public DeviceProtocol::IProtocolEnumerator
{
    Q_OBJECT

public:
    // Both are kept weakly and must outlive the enumerator.
    TandemHubsEnumerator(const std::shared_ptr<TandemDeviceFactory> &factory,
                         const std::shared_ptr<DeviceProtocol::ProtocolCollection> &protocolCollection);
    ~TandemHubsEnumerator() override;

    // The node protocols of every hub, never the hubs.
    QList<DeviceProtocol::IProtocolPtr> protocols() const override;
    QFuture<std::true_type> cleanup() override;

private:
    void addHub(const DeviceProtocol::IProtocolPtr &protocol);
    QFuture<std::true_type> removeHub(const QUuid &id);
    QFuture<std::true_type> cleanupHubs();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};
