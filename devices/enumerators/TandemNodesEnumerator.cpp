#include "devices/enumerators/TandemNodesEnumerator.h"

#include "devices/abstraction/IFactoryReset.h"
#include "devices/abstraction/IDeviceInfo.h"
#include "devices/tandem/ITandemHub.h"
#include "devices/tandem/ITandemProtocol.h"
#include "devices/tandem/TandemDeviceFactory.h"
#include "devices/tandem/TandemDummyNodeProtocol.h"
#include "devices/tandem/TandemNodeProtocol.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "foundation/Settings.h"
#include "foundation/TaskSequence.h"
#include "protocol/engine/RootFeature.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/features/DeviceInfoFeature.h"
#include "protocol/features/HubTransportAdapter.h"
#include "protocol/features/PairingFeature.h"
#include "protocol/wire/Names.h"

#include <QHash>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <optional>

NV_LOGGING_CATEGORY(lcNodesEnumerator, "tandem_protocol.enumerator.nodes")

using Status = DeviceProtocol::IProtocol::Status;
using DeviceManifest::FeatureId;

namespace {

constexpr quint16 MakerVendorId = 0x1F6B;
constexpr quint32 NodeConnectionId = 0x1234;
// The dongle that needs the serial mapping, and the id its paired device is
// known by.
constexpr quint16 FalconDonglePid = 7;
constexpr quint16 FalconDonglePairedPid = 5;
constexpr int DefaultResetIntervalMs = 1000;
const QString ResetIntervalKey = QStringLiteral("Workarounds/falconDongleResetIntervalMs");
const QString PairingMappingKey = QStringLiteral("Workarounds/falconPairingMapping");

struct NodeData
{
    QString name;
    std::unique_ptr<Tandem::TandemFacade> facade;
    std::shared_ptr<ITandemProtocol> protocol;
    std::optional<DeviceManifest::Manifest> manifest;
};

// Node ids print as decimal numbers, not as characters.
QSet<int> numbers(const QSet<TD_Hub_NodeId> &ids)
{
    QSet<int> result;
    for (TD_Hub_NodeId id : ids)
        result.insert(id);
    return result;
}

} // namespace

struct TandemNodesEnumerator::Impl
{
    QHash<TD_Hub_NodeId, std::shared_ptr<ITandemProtocol>> nodeProtocols;
    QHash<quint16, DeviceProtocol::IProtocolPtr> dummyNodes;
    std::weak_ptr<TandemDeviceFactory> factory;
    std::shared_ptr<ITandemProtocol> hubProtocol;
    QString name;
    bool actualizing = false;
    bool actualizeRequested = false;
    QFuture<std::true_type> roundFuture;
    QFuture<std::true_type> cleanupFuture;
    bool cleaningUp = false;
    Tandem::PairingState pairingState;

    std::shared_ptr<TandemDeviceFactory> lockFactory() const
    {
        auto locked = factory.lock();
        NV_ASSERT(locked, "factory");
        return locked;
    }
};

TandemNodesEnumerator::TandemNodesEnumerator(const std::shared_ptr<TandemDeviceFactory> &factory,
                                             const std::shared_ptr<ITandemProtocol> &hubProtocol)
    : m_impl(std::make_unique<Impl>())
{
    impl().factory = factory;
    impl().hubProtocol = hubProtocol;
    impl().name = hubProtocol->debugName();
    // Started from the event loop: the pairing state can be read back before
    // the continuation below is attached, which then runs at once, and the
    // nodes it announces would reach nobody while the creator has not yet
    // connected to this enumerator.
    QMetaObject::invokeMethod(
        this,
        [this] {
            auto pairingState = std::make_shared<Tandem::PairingState>();
            FutureUtils::then(init(pairingState), this, [this, pairingState] {
                impl().pairingState = *pairingState;
                connect(hubFeature(), &ITandemHub::nodesInfoChanged, this, &TandemNodesEnumerator::actualizeNodes);
                actualizeNodes();
            });
        },
        Qt::QueuedConnection);
    connect(hubProtocol.get(), &DeviceProtocol::IProtocol::statusChanged, this, &TandemNodesEnumerator::actualizeNodes);
}

TandemNodesEnumerator::~TandemNodesEnumerator()
{
    NV_ASSERT(impl().nodeProtocols.empty(), QStringLiteral("%1 Not all protocols were removed %2")
                                                .arg(impl().name, QDebug::toString(impl().nodeProtocols)));
}

const std::shared_ptr<ITandemProtocol> &TandemNodesEnumerator::hubProtocol() const
{
    return impl().hubProtocol;
}

QList<DeviceProtocol::IProtocolPtr> TandemNodesEnumerator::protocols() const
{
    QList<DeviceProtocol::IProtocolPtr> result;
    result.reserve(impl().nodeProtocols.size());
    for (const auto &protocol : impl().nodeProtocols)
        result.append(protocol);
    return result;
}

ITandemHub *TandemNodesEnumerator::hubFeature() const
{
    auto *hub = dynamic_cast<ITandemHub *>(impl().hubProtocol->feature(FeatureId::Hub).get());
    NV_ASSERT(hub, "hubFeature");
    return hub;
}

QFuture<void> TandemNodesEnumerator::init(const std::shared_ptr<Tandem::PairingState> &pairingState)
{
    const auto info = std::dynamic_pointer_cast<DeviceProtocol::IDeviceInfo>(impl().hubProtocol->feature(FeatureId::DeviceInfo));
    if (!info || info->deviceType() != DeviceProtocol::DeviceInfo::DeviceType::Dongle)
        return FutureUtils::makeReadyVoidFuture();
    // Kept where the answer arrives, outside the enumerator, which may be gone by then.
    return FutureUtils::thenSync(impl().hubProtocol->facade()->pairingFeature()->getState(),
                                 [pairingState](const Tandem::PairingState &state) { *pairingState = state; });
}

void TandemNodesEnumerator::actualizeNodes()
{
    if (impl().cleaningUp)
        return;
    if (impl().actualizing) {
        impl().actualizeRequested = true;
        return;
    }
    impl().actualizing = true;
    impl().actualizeRequested = false;

    QSet<TD_Hub_NodeId> oldNodes;
    for (auto it = impl().nodeProtocols.cbegin(); it != impl().nodeProtocols.cend(); ++it)
        oldNodes.insert(it.key());
    const ITandemHub::NodesInfo nodesInfo = hubFeature()->nodesInfo();
    QSet<TD_Hub_NodeId> newNodes;
    if (impl().hubProtocol->status() == Status::Ok) {
        for (auto it = nodesInfo.cbegin(); it != nodesInfo.cend(); ++it)
            newNodes.insert(it.key());
    }
    const QSet<TD_Hub_NodeId> add = newNodes - oldNodes;
    const QSet<TD_Hub_NodeId> remove = oldNodes - newNodes;
    qCInfo(lcNodesEnumerator).noquote() << impl().name << "Start node actualizing. Old:" << numbers(oldNodes)
                                        << "New:" << numbers(newNodes) << "Add:" << numbers(add)
                                        << "Remove:" << numbers(remove);

    auto sequence = std::make_shared<FutureUtils::TaskSequence>(impl().name);
    sequence->addTask([this] { return removeDummyNodes(); }, QStringLiteral("Clear dummy nodes"));
    for (TD_Hub_NodeId id : add) {
        const Tandem::NodeInfo info = nodesInfo.value(id);
        sequence->addTask([this, id, info] { return addNode(id, info); }, QStringLiteral("Add node"));
    }
    for (TD_Hub_NodeId id : remove)
        sequence->addTask([this, id] { return removeNode(id); }, QStringLiteral("Remove node"));
    if (add.isEmpty() && impl().pairingState.state == TD_Pairing_State_Paired
        && impl().hubProtocol->status() != Status::FwVersionTooOld)
        sequence->addTask([this] { return addDisconnectedNode(); }, QStringLiteral("Add disconnected node"));

    auto finish = [this] {
        impl().actualizing = false;
        if (impl().actualizeRequested)
            actualizeNodes();
        return std::true_type{};
    };
    auto done = FutureUtils::then(FutureUtils::TaskSequence::process(this, sequence), this,
                                  [finish](std::true_type) { return finish(); });
    impl().roundFuture = FutureUtils::onFailed(done, this, [finish](const QException &) { return finish(); });
}

QFuture<std::true_type> TandemNodesEnumerator::addNode(TD_Hub_NodeId nodeId, const Tandem::NodeInfo &)
{
    qCInfo(lcNodesEnumerator).noquote().nospace() << impl().name << " add Node{id:" << int(nodeId) << "}";
    auto record = std::make_shared<NodeData>();
    record->name = QStringLiteral("%1 node %2").arg(impl().name).arg(int(nodeId));
    Tandem::HubFeature *hub = impl().hubProtocol->facade()->hubFeature();
    auto link = std::make_shared<Tandem::HubTransportAdapter>(hub, nodeId, hub->maxNodeFrameOut(), hub->maxNodeFrameIn());
    record->facade = std::make_unique<Tandem::TandemFacade>(link);

    auto sequence = std::make_shared<FutureUtils::TaskSequence>(record->name);
    sequence->addTask(
        [this, record] {
            auto opened = FutureUtils::then(
                record->facade->rootFeature()->openSession(NodeConnectionId, TD_Root_ClientType_Dunmore), this,
                [record](const Tandem::OpenSessionResult &session) {
                    qCInfo(lcNodesEnumerator).noquote().nospace()
                        << record->name << " session opened. " << "Id: " << session.sessionId
                        << "; State: " << Tandem::toString(session.state) << "; Timeout: " << session.timeout << "s";
                    return std::true_type{};
                });
            return FutureUtils::onFailed(opened, this, [this](const QException &error) -> std::true_type {
                qCWarning(lcNodesEnumerator).noquote() << "Open session failed:" << error.what();
                scheduleHubFactoryReset();
                error.raise();
                return {};
            });
        },
        QStringLiteral("Open session"));
    sequence->addTask(
        [this, record] {
            return FutureUtils::then(record->facade->deviceInfoFeature()->getDeviceInfo(), this,
                                     [this, record](const Tandem::DeviceInfo &info) {
                                         qCInfo(lcNodesEnumerator).noquote() << record->name << info;
                                         record->manifest = impl().lockFactory()->manifest(
                                             DeviceManifest::UsbId{MakerVendorId, info.modelId});
                                         if (!record->manifest)
                                             qCWarning(lcNodesEnumerator) << "Cannot find manifest for pid" << info.modelId;
                                         return std::true_type{};
                                     });
        },
        QStringLiteral("Find manifest"));
    sequence->addTask(
        [this, record] {
            if (!record->manifest)
                return FutureUtils::makeCompletionFuture();
            record->protocol = std::make_shared<TandemNodeProtocol>(std::move(record->facade), *record->manifest,
                                                                    QUuid::createUuid(), impl().hubProtocol);
            return record->protocol->init();
        },
        QStringLiteral("Init protocol"));
    sequence->addTask(
        [this, record] {
            if (!record->protocol)
                return FutureUtils::makeCompletionFuture();
            return impl().lockFactory()->attachFeatures(record->protocol);
        },
        QStringLiteral("Attach features"));
    sequence->addTask(
        [this, record, nodeId] {
            if (!record->protocol)
                return FutureUtils::makeCompletionFuture();
            if (impl().cleaningUp) {
                // Quitting: close the session just opened, announce nothing.
                qCInfo(lcNodesEnumerator).noquote() << impl().name << "drop node" << int(nodeId) << "during cleanup";
                return FutureUtils::onFailed(record->protocol->deinit(), this,
                                             [](const QException &) { return std::true_type{}; });
            }
            qCDebug(lcNodesEnumerator).noquote() << impl().name << "add node" << int(nodeId) << record->protocol;
            impl().nodeProtocols.insert(nodeId, record->protocol);
            hubFeature()->registerNode(nodeId, record->protocol);
            emit protocolAdded(record->protocol);
            emit protocolInitialized(record->protocol);
            return FutureUtils::makeCompletionFuture();
        },
        QStringLiteral("Add node protocol"));
    return FutureUtils::TaskSequence::process(this, sequence);
}

QFuture<std::true_type> TandemNodesEnumerator::addDummyNode(DeviceManifest::UsbId id, const QString &serialNumber)
{
    qCInfo(lcNodesEnumerator).noquote().nospace()
        << impl().name << " add dummy Node{pid:" << id.pid << " sn:" << serialNumber << "}";
    const auto manifest = impl().lockFactory()->manifest(id);
    if (!manifest) {
        qCWarning(lcNodesEnumerator) << "Cannot find manifest for pid" << id.pid;
        return FutureUtils::makeCompletionFuture();
    }
    auto dummy = std::make_shared<TandemDummyNodeProtocol>(*manifest, serialNumber, QUuid::createUuid(), impl().hubProtocol);
    if (impl().hubProtocol->status() == Status::Busy)
        dummy->setStatus(Status::Busy);
    impl().dummyNodes.insert(id.pid, dummy);
    emit protocolAdded(dummy);
    return FutureUtils::makeCompletionFuture();
}

QFuture<std::true_type> TandemNodesEnumerator::removeNode(TD_Hub_NodeId nodeId)
{
    qCInfo(lcNodesEnumerator).noquote().nospace() << impl().name << " remove Node{id:" << int(nodeId) << "}";
    const auto found = impl().nodeProtocols.find(nodeId);
    if (found == impl().nodeProtocols.end()) {
        qCWarning(lcNodesEnumerator).noquote().nospace() << impl().name << " Node{id:" << int(nodeId) << "} already removed";
        return FutureUtils::makeCompletionFuture();
    }
    const std::shared_ptr<ITandemProtocol> protocol = found.value();
    impl().nodeProtocols.erase(found);
    hubFeature()->unregisterNode(nodeId);
    emit protocolRemoved(protocol);
    return FutureUtils::makeCompletionFuture();
}

QFuture<std::true_type> TandemNodesEnumerator::removeDummyNodes()
{
    const auto dummies = std::exchange(impl().dummyNodes, {});
    for (auto it = dummies.cbegin(); it != dummies.cend(); ++it) {
        qCInfo(lcNodesEnumerator).noquote().nospace() << impl().name << " remove dummy Node{pid:" << it.key() << "}";
        emit protocolRemoved(it.value());
    }
    return FutureUtils::makeCompletionFuture();
}

QFuture<std::true_type> TandemNodesEnumerator::addDisconnectedNode()
{
    const Tandem::PairingState &pairing = impl().pairingState;
    const quint16 pid = pairing.productId == FalconDonglePid ? FalconDonglePairedPid : pairing.productId;
    const DeviceManifest::UsbId id{MakerVendorId, pid};
    QString sn = pairing.serialNumber;
    const auto &hub = impl().hubProtocol;
    if (hub->manifest().id().pid == FalconDonglePid) {
        const QJsonObject mapping = CommonUtils::readJsonSetting(PairingMappingKey).value_or(QJsonObject());
        const QString mapped = mapping.value(hub->serialNumber()).toString();
        if (!mapped.isEmpty() && mapped != sn) {
            qCInfo(lcNodesEnumerator).noquote()
                << hub << "Use workaround for detection paired device. Old SN:" << sn << "New SN:" << mapped;
            sn = mapped;
        }
    }
    // The paired device is not away while it is one of the hub's nodes.
    const bool present = std::any_of(impl().nodeProtocols.cbegin(), impl().nodeProtocols.cend(),
                                     [id](const std::shared_ptr<ITandemProtocol> &node) {
                                         return node->manifest().id() == id;
                                     });
    if (present)
        return FutureUtils::makeCompletionFuture();
    return addDummyNode(id, sn);
}

void TandemNodesEnumerator::scheduleHubFactoryReset()
{
    bool ok = false;
    int interval = CommonUtils::readSetting(ResetIntervalKey, DefaultResetIntervalMs).toInt(&ok);
    // A negative delay would mean "now" to a timer anyway; say so.
    interval = ok ? std::max(interval, 0) : 0;
    qCInfo(lcNodesEnumerator).noquote() << "Schedule hub factory reset after" << QStringLiteral("%1ms").arg(interval);
    QTimer::singleShot(interval, this, &TandemNodesEnumerator::factoryResetHub);
}

void TandemNodesEnumerator::factoryResetHub()
{
    qCInfo(lcNodesEnumerator).noquote() << "Invoke factory reset for" << impl().name;
    const auto reset =
        std::dynamic_pointer_cast<DeviceProtocol::IFactoryReset>(impl().hubProtocol->feature(FeatureId::FactoryReset));
    if (!reset) {
        qCWarning(lcNodesEnumerator).noquote() << impl().name << "has no factory reset";
        return;
    }
    reset->factoryReset();
}

QFuture<std::true_type> TandemNodesEnumerator::cleanup()
{
    if (impl().cleanupFuture.isRunning())
        return impl().cleanupFuture;
    impl().cleaningUp = true;
    // All nodes' writes end side by side, within one bound, while the nodes
    // are closed one after another.
    for (const auto &protocol : std::as_const(impl().nodeProtocols))
        (void)protocol->finishWrites();
    const bool roundRunning = impl().actualizing && impl().roundFuture.isRunning();
    if (!roundRunning && impl().nodeProtocols.empty() && impl().dummyNodes.empty())
        return FutureUtils::makeCompletionFuture();

    // A round in flight ends first, so what it changes is in the snapshot.
    QFuture<std::true_type> roundDone = roundRunning ? impl().roundFuture : FutureUtils::makeCompletionFuture();
    auto cleaned = FutureUtils::unwrap(FutureUtils::then(roundDone, this, [this](QFuture<std::true_type>) {
                       auto sequence = std::make_shared<FutureUtils::TaskSequence>(
                           QStringLiteral("Cleanup %1 nodes").arg(impl().name));
                       const QList<TD_Hub_NodeId> ids = impl().nodeProtocols.keys();
                       for (TD_Hub_NodeId id : ids) {
                           sequence->addTask([this, id] { return cleanupNode(id); },
                                             QStringLiteral("Cleanup %1 node %2").arg(impl().name).arg(int(id)));
                       }
                       sequence->addTask([this] { return removeDummyNodes(); }, QStringLiteral("Cleanup dummy nodes"));
                       return FutureUtils::TaskSequence::process(this, sequence);
                   }));
    auto finished = FutureUtils::then(cleaned, this, [this](std::true_type) {
        qCDebug(lcNodesEnumerator).noquote() << impl().name << "Cleanup finished";
        NV_ASSERT(impl().nodeProtocols.empty(), QStringLiteral("%1 Not all protocols were removed %2")
                                                    .arg(impl().name, QDebug::toString(impl().nodeProtocols)));
        return std::true_type{};
    });
    impl().cleanupFuture = FutureUtils::onFailed(finished, this, [this](const QException &error) {
        qCWarning(lcNodesEnumerator).noquote() << impl().name << "Cleanup failed" << error.what();
        return std::true_type{};
    });
    return impl().cleanupFuture;
}

QFuture<std::true_type> TandemNodesEnumerator::cleanupNode(TD_Hub_NodeId nodeId)
{
    const auto protocol = impl().nodeProtocols.value(nodeId);
    if (!protocol)
        return FutureUtils::makeCompletionFuture(); // the hub reported it gone meanwhile
    qCDebug(lcNodesEnumerator).noquote() << impl().name << "cleanup" << protocol;
    auto closed = FutureUtils::unwrap(FutureUtils::then(protocol->deinitAfterWrites(), this,
                                                        [this, nodeId](std::true_type) { return removeNode(nodeId); }));
    return FutureUtils::onFailed(closed, this, [this, nodeId, protocol](const QException &error) {
        qCWarning(lcNodesEnumerator).noquote()
            << impl().name << "cleanup" << protocol->debugName() << "failed:" << error.what();
        removeNode(nodeId);
        return std::true_type{};
    });
}

QDebug operator<<(QDebug debug, const TandemNodesEnumerator *enumerator)
{
    QDebugStateSaver saver(debug);
    if (!enumerator)
        return debug.noquote().nospace() << "TandemNodesEnumerator(null)";
    const auto &hub = enumerator->hubProtocol();
    return debug.noquote().nospace() << "TandemNodesEnumerator(" << hub->id().toString() << ' ' << hub->debugName() << ')';
}

QDebug operator<<(QDebug debug, const std::shared_ptr<TandemNodesEnumerator> &enumerator)
{
    return debug << enumerator.get();
}

QDebug operator<<(QDebug debug, const std::weak_ptr<TandemNodesEnumerator> &enumerator)
{
    return debug << enumerator.lock();
}
