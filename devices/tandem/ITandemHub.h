#pragma once

#include "devices/abstraction/IHub.h"
#include "protocol/features/HubFeature.h"

#include <QHash>

// The hub function of a Tandem hub as its nodes enumerator sees it: the table
// of nodes the hub reports, and the node protocols entered by the enumerator.
class ITandemHub : public DeviceProtocol::IHub
{
    Q_OBJECT

public:
    using NodesInfo = QHash<TD_Hub_NodeId, Tandem::NodeInfo>;

    using DeviceProtocol::IHub::IHub;
    ~ITandemHub() override;

    // Every node the hub reports now, also those that have a protocol.
    virtual NodesInfo nodesInfo() const = 0;

    // The node must not be registered yet.
    void registerNode(TD_Hub_NodeId nodeId, const DeviceProtocol::IProtocolPtr &protocol);
    // The node must be registered.
    void unregisterNode(TD_Hub_NodeId nodeId);

signals:
    // Emitted after the table changed, never for an equal one.
    void nodesInfoChanged();
};
