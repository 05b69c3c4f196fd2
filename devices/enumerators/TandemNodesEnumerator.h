#pragma once

#include "devices/abstraction/IProtocolEnumerator.h"
#include "devices/manifest/UsbId.h"
#include "protocol/features/HubFeature.h"
#include "protocol/features/PairingFeature.h"

#include <QDebug>

#include <memory>

class ITandemHub;
class ITandemProtocol;
class TandemDeviceFactory;

// The protocol source for the nodes of one hub: follows the hub's node table
// and status, opens a protocol per node through the hub, and stands a dummy
// in for a dongle's paired device while that device is away. GUI thread only.
class TandemNodesEnumerator : public DeviceProtocol::IProtocolEnumerator
{
    Q_OBJECT

public:
    // The factory is kept weakly, the hub strongly.
    TandemNodesEnumerator(const std::shared_ptr<TandemDeviceFactory> &factory,
                          const std::shared_ptr<ITandemProtocol> &hubProtocol);
    ~TandemNodesEnumerator() override;

    QList<DeviceProtocol::IProtocolPtr> protocols() const override;
    // Once begun, no further round of actualisation starts.
    QFuture<std::true_type> cleanup() override;

    const std::shared_ptr<ITandemProtocol> &hubProtocol() const;

private:
    QFuture<void> init(const std::shared_ptr<Tandem::PairingState> &pairingState);
    void actualizeNodes();
    QFuture<std::true_type> addNode(TD_Hub_NodeId nodeId, const Tandem::NodeInfo &nodeInfo);
    QFuture<std::true_type> addDummyNode(DeviceManifest::UsbId id, const QString &serialNumber);
    QFuture<std::true_type> removeNode(TD_Hub_NodeId nodeId);
    QFuture<std::true_type> removeDummyNodes();
    QFuture<std::true_type> cleanupNode(TD_Hub_NodeId nodeId);
    QFuture<std::true_type> addDisconnectedNode();
    void scheduleHubFactoryReset();
    void factoryResetHub();
    ITandemHub *hubFeature() const;

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

// "TandemNodesEnumerator({<hub id>} <hub debug name>)"
QDebug operator<<(QDebug debug, const TandemNodesEnumerator *enumerator);
// "TandemNodesEnumerator(null)" when empty.
QDebug operator<<(QDebug debug, const std::shared_ptr<TandemNodesEnumerator> &enumerator);
QDebug operator<<(QDebug debug, const std::weak_ptr<TandemNodesEnumerator> &enumerator);
