#pragma once

// Hub feature (5): a hub (a wireless dongle) and the nodes behind it. It reads
// the hub's state and node list, what the hub knows of one node, carries bare
// Tandem frames to a node (SendFrame) and reports the hub's notifications,
// among them the frames a node sends back (FrameReceived).

#include "protocol/engine/TandemFeature.h"
#include "protocol/values/HubTypes.h"
#include "protocol/wire/Names.h"

#include <QByteArray>
#include <QDebug>
#include <QFuture>
#include <QList>
#include <QMetaType>

#include <memory>
#include <mutex>
#include <type_traits>

namespace Tandem {

struct HubInfo
{
    TD_Hub_HubState state = TD_Hub_HubState_Operational; // unknown values kept
    QList<TD_Hub_NodeId> nodes; // connected nodes, in the hub's order

    bool operator==(const HubInfo &other) const = default;
};

struct NodeInfo
{
    TD_Hub_NodeState state = TD_Hub_NodeState_Inactive;          // unknown values kept
    TD_Hub_NodeProtocol protocol = TD_Hub_NodeProtocol_None;     // unknown values kept
    quint16 mtu = 0; // passed on, frames are not tested against it

    bool operator==(const NodeInfo &other) const = default;
};

// HubInfo{Operational; nodes: QList(1, 3)}
QDebug operator<<(QDebug debug, const HubInfo &info);
// NodeInfo{Active;Tandem; mtu:54}
QDebug operator<<(QDebug debug, const NodeInfo &info);

class HubFeature;

// The one way a hub's node transports reach the hub feature. The feature
// cuts it when it is destroyed, so a node stack that outlives its hub finds
// the feature gone instead of a dangling pointer.
class HubFeatureLink
{
public:
    explicit HubFeatureLink(HubFeature *feature)
        : m_feature(feature)
    {
    }

    // Runs `use(HubFeature &)` while the feature cannot go away; false when
    // it is gone.
    template <typename Use>
    bool withFeature(Use &&use)
    {
        std::lock_guard lock(m_mutex);
        if (!m_feature)
            return false;
        use(*m_feature);
        return true;
    }

private:
    friend class HubFeature;
    void cut()
    {
        std::lock_guard lock(m_mutex);
        m_feature = nullptr;
    }

    std::mutex m_mutex;
    HubFeature *m_feature;
};

class HubFeature : public TandemFeature
{
    Q_OBJECT

public:
    explicit HubFeature(ITandemAdapterOwner *owner, QObject *parent = nullptr);
    ~HubFeature() override;

    TD_FeatureId featureId() const override { return TD_FeatureId_Hub; }

    // The largest node frames that fit one hub frame around them.
    quint16 maxNodeFrameOut() const;
    quint16 maxNodeFrameIn() const;

    QFuture<HubInfo> getState();
    QFuture<NodeInfo> getNodeInfo(TD_Hub_NodeId nodeId);
    // The frame goes out as it is, after the node id; the node answers in
    // its own time through frameReceived.
    QFuture<std::true_type> sendFrame(TD_Hub_NodeId nodeId, const QByteArray &frame);

    std::shared_ptr<HubFeatureLink> link() const;

Q_SIGNALS:
    void hubStateChanged(TD_Hub_HubState hubState);
    void nodeConnected(TD_Hub_NodeId nodeId, Tandem::NodeInfo nodeInfo);
    void nodeDisconnected(TD_Hub_NodeId nodeId);
    void nodeStateChanged(TD_Hub_NodeId nodeId, TD_Hub_NodeState state);
    void frameReceived(TD_Hub_NodeId nodeId, QByteArray frame);
    void reset();

protected:
    void handleNotification(TD_CommandId notificationId, const QByteArray &params) override;

private:
    struct Impl;
    Impl *impl() { return m_impl.get(); }
    const Impl *impl() const { return m_impl.get(); }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Tandem

Q_DECLARE_METATYPE(Tandem::HubInfo)
Q_DECLARE_METATYPE(Tandem::NodeInfo)
