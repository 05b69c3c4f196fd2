#include "protocol/features/HubFeature.h"

#include "foundation/Logging.h"
#include "protocol/engine/FeatureConventions.h"
#include "protocol/engine/ITandemAdapterOwner.h"
#include "protocol/transport/Transport.h"
#include "protocol/wire/CommandIds.h"

NV_LOGGING_CATEGORY(lcHub, "tandem.hub")

namespace Tandem {

namespace {

// Control byte and session id, the packet header and the node id around a
// node frame that fits one hub frame.
constexpr quint16 NodeFrameOverhead = 7;

NodeInfo readNodeInfo(PayloadReader &reader)
{
    NodeInfo info;
    info.state = reader.read<TD_Hub_NodeState>();
    info.protocol = reader.read<TD_Hub_NodeProtocol>();
    info.mtu = reader.readU16();
    return info;
}

QString hexText(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

} // namespace

QDebug operator<<(QDebug debug, const HubInfo &info)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "HubInfo{" << toString(info.state) << "; " << "nodes: " << "QList(";
    for (qsizetype index = 0; index < info.nodes.size(); ++index)
        debug << (index ? ", " : "") << int(info.nodes.at(index));
    debug << ")}";
    return debug;
}

QDebug operator<<(QDebug debug, const NodeInfo &info)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "NodeInfo{" << toString(info.state) << ";" << toString(info.protocol)
                              << "; mtu:" << info.mtu << "}";
    return debug;
}

struct HubFeature::Impl
{
    quint16 maxNodeFrameOut = 0;
    quint16 maxNodeFrameIn = 0;
    std::shared_ptr<HubFeatureLink> link;
};

HubFeature::HubFeature(ITandemAdapterOwner *owner, QObject *parent)
    : TandemFeature(owner, parent)
    , m_impl(std::make_unique<Impl>())
{

    const auto transport = owner->transport();
    impl()->maxNodeFrameOut = quint16(transport->outgoingFrameSize() - NodeFrameOverhead);
    impl()->maxNodeFrameIn = quint16(transport->incomingFrameSize() - NodeFrameOverhead);
    impl()->link = std::make_shared<HubFeatureLink>(this);
}

HubFeature::~HubFeature()
{
    // First of all: no node transport may enter the feature from now on.
    impl()->link->cut();
}

quint16 HubFeature::maxNodeFrameOut() const
{
    return impl()->maxNodeFrameOut;
}

quint16 HubFeature::maxNodeFrameIn() const
{
    return impl()->maxNodeFrameIn;
}

std::shared_ptr<HubFeatureLink> HubFeature::link() const
{
    return impl()->link;
}

QFuture<HubInfo> HubFeature::getState()
{
    qCDebug(lcHub) << "Request GetState";
    return FeatureReply::parse(sendRequest(TD_Hub_Command_GetState), [](PayloadReader &reader) {
        HubInfo info;
        info.state = reader.read<TD_Hub_HubState>();
        const quint8 count = reader.readU8();
        info.nodes.reserve(count);
        for (quint8 index = 0; index < count; ++index)
            info.nodes.append(reader.readU8());
        qCDebug(lcHub) << "GetState succeed." << info;
        return info;
    });
}

QFuture<NodeInfo> HubFeature::getNodeInfo(TD_Hub_NodeId nodeId)
{
    qCDebug(lcHub) << "Request GetNodeInfo. NodeId:" << int(nodeId);
    PayloadWriter writer;
    writer.write(nodeId);
    return FeatureReply::parse(sendRequest(TD_Hub_Command_GetNodeInfo, writer.data()), [](PayloadReader &reader) {
        const NodeInfo info = readNodeInfo(reader);
        qCDebug(lcHub).nospace() << "GetNodeInfo succeed." << info;
        return info;
    });
}

QFuture<std::true_type> HubFeature::sendFrame(TD_Hub_NodeId nodeId, const QByteArray &frame)
{
    qCDebug(lcHub) << "Request SendFrame. NodeId:" << int(nodeId) << "Frame payload:" << hexText(frame);
    PayloadWriter writer;
    writer.write(nodeId);
    writer.writeRaw(frame);
    return FeatureReply::complete(sendRequest(TD_Hub_Command_SendFrame, writer.data()),
                                  [] { qCDebug(lcHub) << "SendFrame succeed"; });
}

void HubFeature::handleNotification(TD_CommandId notificationId, const QByteArray &params)
{
    dispatchNotification(lcHub, notificationId, params, hubNotificationName, [&](PayloadReader &reader) {
        switch (notificationId) {
        case TD_Hub_Notification_HubStateChanged: {
            const auto state = reader.read<TD_Hub_HubState>();
            qCDebug(lcHub) << "Hub state changed. HubState:" << int(state);
            Q_EMIT hubStateChanged(state);
            return true;
        }
        case TD_Hub_Notification_NodeConnected: {
            const TD_Hub_NodeId nodeId = reader.readU8();
            const NodeInfo info = readNodeInfo(reader);
            qCDebug(lcHub) << "Node connected. NodeId:" << int(nodeId) << info;
            Q_EMIT nodeConnected(nodeId, info);
            return true;
        }
        case TD_Hub_Notification_NodeDisconnected: {
            const TD_Hub_NodeId nodeId = reader.readU8();
            qCDebug(lcHub) << "Node disconnected. NodeId:" << int(nodeId);
            Q_EMIT nodeDisconnected(nodeId);
            return true;
        }
        case TD_Hub_Notification_NodeStateChanged: {
            const TD_Hub_NodeId nodeId = reader.readU8();
            const auto state = reader.read<TD_Hub_NodeState>();
            qCDebug(lcHub) << "Node state changed. NodeId:" << int(nodeId) << "NodeState:" << int(state);
            Q_EMIT nodeStateChanged(nodeId, state);
            return true;
        }
        case TD_Hub_Notification_FrameReceived: {
            const TD_Hub_NodeId nodeId = reader.readU8();
            const QByteArray frame = reader.readRaw(qsizetype(reader.bytesAvailable()));
            qCDebug(lcHub) << "Frame received. NodeId:" << int(nodeId) << "Frame payload:" << hexText(frame);
            Q_EMIT frameReceived(nodeId, frame);
            return true;
        }
        case TD_Hub_Notification_Reset:
            // Parameters, if any, are not read.
            qCDebug(lcHub) << "Reset received";
            Q_EMIT reset();
            return true;
        default:
            return false;
        }
    });
}

} // namespace Tandem
