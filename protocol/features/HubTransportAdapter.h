#pragma once

// The transport to one node behind a hub: a node's whole protocol stack runs
// over it as over a HID transport. Every frame the node's stack writes goes
// out as the hub's SendFrame to that node, and every FrameReceived of the hub
// for that node comes back as frameReceived. Frames are bare Tandem frames;
// nothing is added or removed.
//
// The adapter reaches the hub feature only through its HubFeatureLink: once
// the hub's facade is gone, writeFrame fails and nothing is delivered any
// more, so a node stack that outlives its hub fails instead of touching a
// destroyed hub.

#include "protocol/transport/Transport.h"
#include "protocol/values/HubTypes.h"

#include <memory>

namespace Tandem {

class HubFeature;

class HubTransportAdapter : public Transport
{
    Q_OBJECT

public:
    // The hub feature is used during construction only; afterwards the
    // adapter holds its link. The frame sizes are capped by the hub
    // feature's node limits.
    HubTransportAdapter(HubFeature *hub, TD_Hub_NodeId nodeId, quint16 maxOutgoingFrameSize,
                        quint16 maxIncomingFrameSize);
    ~HubTransportAdapter() override;

    quint16 outgoingFrameSize() const override;
    quint16 incomingFrameSize() const override;
    // Hands the frame to the hub and returns Ok without waiting; a lost frame
    // shows as the node request's time-out. Failed once the hub is gone.
    Status writeFrame(const QByteArray &frame) override;
    // The frame is queued to the hub's adapter, which writes it.
    bool writeFrameReturnsAtOnce() const override { return true; }
    // A node of an emulated hub is served by that same emulated device.
    bool isEmulated() const override;

    TD_Hub_NodeId nodeId() const;

private:
    struct Impl;
    Impl *impl() { return m_impl.get(); }
    const Impl *impl() const { return m_impl.get(); }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Tandem
