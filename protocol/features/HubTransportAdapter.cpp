#include "protocol/features/HubTransportAdapter.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "protocol/engine/ITandemAdapterOwner.h"
#include "protocol/features/HubFeature.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

NV_LOGGING_CATEGORY(lcHubTransport, "tandem.hub_transport")

namespace Tandem {

namespace {

// Where the hub feature's frames for this node go. The adapter is usually
// destroyed on another thread than the hub's adapter thread, on which frames
// arrive: it withdraws itself here first, and a delivery in progress on
// another thread finishes before the withdrawal returns. The frame is
// emitted without the lock held, so a slot connected directly may destroy
// the adapter; that withdrawal, on the delivering thread, does not wait.
struct Inbox
{
    std::mutex mutex;
    std::condition_variable idle;
    HubTransportAdapter *adapter = nullptr;
    int deliveries = 0;
    std::thread::id deliveringThread;

    void deliver(const QByteArray &frame)
    {
        HubTransportAdapter *target = nullptr;
        {
            std::lock_guard lock(mutex);
            if (!adapter)
                return;
            target = adapter;
            ++deliveries;
            deliveringThread = std::this_thread::get_id();
        }
        Q_EMIT target->frameReceived(frame);
        {
            std::lock_guard lock(mutex);
            if (--deliveries == 0)
                deliveringThread = std::thread::id();
        }
        idle.notify_all();
    }

    void withdraw()
    {
        std::unique_lock lock(mutex);
        adapter = nullptr;
        idle.wait(lock, [this] { return deliveries == 0 || deliveringThread == std::this_thread::get_id(); });
    }
};

} // namespace

struct HubTransportAdapter::Impl
{
    std::shared_ptr<HubFeatureLink> hub;
    TD_Hub_NodeId nodeId = 0;
    quint16 maxOutgoingFrameSize = 0;
    quint16 maxIncomingFrameSize = 0;
    std::shared_ptr<Inbox> inbox = std::make_shared<Inbox>();
    QMetaObject::Connection frameConnection;
    std::weak_ptr<Transport> hubTransport;
};

HubTransportAdapter::HubTransportAdapter(HubFeature *hubFeature, TD_Hub_NodeId nodeId,
                                         quint16 maxOutgoingFrameSize, quint16 maxIncomingFrameSize)
    : Transport(nullptr)
    , m_impl(std::make_unique<Impl>())
{
    Impl *d = impl();
    NV_ASSERT(hubFeature, "A node transport needs its hub");
    d->hub = hubFeature->link();
    if (hubFeature->owner())
        d->hubTransport = hubFeature->owner()->transport();
    d->nodeId = nodeId;
    d->maxOutgoingFrameSize = std::min(hubFeature->maxNodeFrameOut(), maxOutgoingFrameSize);
    d->maxIncomingFrameSize = std::min(hubFeature->maxNodeFrameIn(), maxIncomingFrameSize);

    d->inbox->adapter = this;
    d->frameConnection = connect(
        hubFeature, &HubFeature::frameReceived, this,
        [inbox = d->inbox, nodeId](TD_Hub_NodeId frameNodeId, const QByteArray &frame) {
            if (frameNodeId == nodeId)
                inbox->deliver(frame);
        },
        Qt::DirectConnection);
}

HubTransportAdapter::~HubTransportAdapter()
{
    Impl *d = impl();
    d->inbox->withdraw();
    disconnect(d->frameConnection);
}

quint16 HubTransportAdapter::outgoingFrameSize() const
{
    return impl()->maxOutgoingFrameSize;
}

quint16 HubTransportAdapter::incomingFrameSize() const
{
    return impl()->maxIncomingFrameSize;
}

Transport::Status HubTransportAdapter::writeFrame(const QByteArray &frame)
{
    const Impl *d = impl();
    const bool sent = d->hub->withFeature([&](HubFeature &hub) {
        // Whatever becomes of the SendFrame is not waited for.
        (void)hub.sendFrame(d->nodeId, frame);
    });
    if (!sent) {
        qCWarning(lcHubTransport) << "Send frame failed. The hub of node" << int(d->nodeId) << "is gone";
        return Failed;
    }
    return Ok;
}

TandemEmulationFacade *HubTransportAdapter::emulationFacade() const
{
    const std::shared_ptr<Transport> hubTransport = impl()->hubTransport.lock();
    return hubTransport ? hubTransport->emulationFacade() : nullptr;
}

TD_Hub_NodeId HubTransportAdapter::nodeId() const
{
    return impl()->nodeId;
}

} // namespace Tandem
