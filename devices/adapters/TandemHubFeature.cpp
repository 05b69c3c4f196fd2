#include "devices/adapters/TandemHubFeature.h"
#include "devices/adapters/TandemAdapterLog.h"

#include "devices/adapters/TandemStateHelpers.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "foundation/TaskSequence.h"
#include "protocol/facade/TandemFacade.h"

#include <QPointer>
#include <QSet>
#include <QTimer>

using DeviceManifest::FeatureId;
using NodesInfo = QHash<TD_Hub_NodeId, Tandem::NodeInfo>;

NV_LOGGING_CATEGORY(lcHubAdapter, "tandem_protocol.hub")

namespace {

// The working record of one actualisation, shared by its steps.
struct SharedData
{
    NodesInfo knownInfo; // what the adapter held when the run started
    QSet<TD_Hub_NodeId> reportedNodes;
    NodesInfo collectedInfo;
};

} // namespace

struct TandemHubFeature::Impl
{
    NodesInfo nodesInfo;
    std::unique_ptr<QTimer> pollingTimer;
    bool running = false;
    // Callers that asked while a run was in flight; one more run answers them.
    std::shared_ptr<QFutureInterface<std::true_type>> rerun;

    void endPolling() { pollingTimer.reset(); }
};

TandemHubFeature::TandemHubFeature(const std::shared_ptr<ITandemProtocol> &protocol)
    : TandemFeatureBase(protocol)
    , m_impl(std::make_unique<Impl>())
{
    Tandem::HubFeature *hub = protocol->facade()->hubFeature();
    connect(hub, &Tandem::HubFeature::nodeConnected, this, [this] { (void)actualizeNodes(Watch::RunEnd); });
    connect(hub, &Tandem::HubFeature::nodeDisconnected, this, [this] { (void)actualizeNodes(Watch::RunEnd); });

    const auto config = protocol->manifest().config<FeatureId::Hub>();
    NV_ASSERT_CAT(lcHubAdapter(), config, "");
    if (config->initialNodesPollingInterval) {
        impl().pollingTimer = std::make_unique<QTimer>();
        impl().pollingTimer->setInterval(*config->initialNodesPollingInterval);
        connect(impl().pollingTimer.get(), &QTimer::timeout, this, [this] { (void)actualizeNodes(Watch::RunEnd); });
    }
}

TandemHubFeature::~TandemHubFeature() = default;

QFuture<std::true_type> TandemHubFeature::init()
{
    return FutureUtils::then(actualizeNodes(Watch::None), untilTeardown(), [this](std::true_type) {
        QTimer *timer = impl().pollingTimer.get();
        if (!timer)
            return std::true_type {};
        if (!impl().nodesInfo.isEmpty()) {
            impl().endPolling();
        } else {
            qCInfo(lcHubAdapter).noquote() << debugNameOf(protocol()) << "Start node polling"
                                    << QStringLiteral("%1ms").arg(timer->interval());
            timer->start();
        }
        return std::true_type {};
    });
}

ITandemHub::NodesInfo TandemHubFeature::nodesInfo() const
{
    return impl().nodesInfo;
}

QFuture<std::true_type> TandemHubFeature::actualizeNodes(Watch watch)
{
    if (!impl().running)
        return runActualization(watch);
    // Replies to the run in flight may predate what made this call, so one
    // more run follows it; further calls until then share that run.
    if (!impl().rerun) {
        impl().rerun = std::make_shared<QFutureInterface<std::true_type>>();
        impl().rerun->reportStarted();
    }
    return impl().rerun->future();
}

QFuture<std::true_type> TandemHubFeature::runActualization(Watch watch)
{
    // Bound to the protocol's start context: nothing of a run goes on once
    // the device's teardown has begun.
    QObject *context = untilTeardown();
    if (!context)
        return FutureUtils::makeCanceledFuture<std::true_type>();
    impl().running = watch == Watch::RunEnd;
    const QString debugName = debugNameOf(protocol());
    auto data = std::make_shared<SharedData>();
    data->knownInfo = impl().nodesInfo;

    auto sequence = std::make_shared<FutureUtils::TaskSequence>(debugName);
    sequence->addTask([this, data, context] {
        if (!facade())
            return FutureUtils::makeCanceledFuture<std::true_type>();
        return FutureUtils::then(facade()->hubFeature()->getState(), context, [this, data](const Tandem::HubInfo &info) {
            auto state = TandemHubHelpers::fromTandemHubState(info.state);
            if (!state) {
                qCWarning(lcHubAdapter).noquote() << debugNameOf(protocol()) << "Invalid hub state" << int(info.state);
                state = DeviceProtocol::Hub::HubState::Overflow;
            }
            setState(*state);
            data->reportedNodes = QSet<TD_Hub_NodeId>(info.nodes.cbegin(), info.nodes.cend());
            return std::true_type {};
        });
    }, QStringLiteral("Get state"));
    sequence->addTask([this, data, debugName, context] {
        // Known nodes keep what was read of them; only new ones are asked.
        auto nodeSteps = std::make_shared<FutureUtils::TaskSequence>(debugName);
        for (TD_Hub_NodeId nodeId : std::as_const(data->reportedNodes)) {
            const auto known = data->knownInfo.constFind(nodeId);
            if (known != data->knownInfo.cend()) {
                data->collectedInfo.insert(nodeId, *known);
                continue;
            }
            nodeSteps->addTask([this, data, nodeId, context] {
                if (!facade())
                    return FutureUtils::makeCanceledFuture<std::true_type>();
                return FutureUtils::then(facade()->hubFeature()->getNodeInfo(nodeId), context,
                                         [data, nodeId](const Tandem::NodeInfo &info) {
                                             data->collectedInfo.insert(nodeId, info);
                                             return std::true_type {};
                                         });
            }, QStringLiteral("Add %1 node").arg(nodeId));
        }
        return FutureUtils::TaskSequence::process(context, nodeSteps);
    }, QStringLiteral("Add nodes"));

    auto done = FutureUtils::then(FutureUtils::TaskSequence::process(context, sequence), context, [this, data](std::true_type) {
        if (data->collectedInfo != impl().nodesInfo) {
            impl().nodesInfo = data->collectedInfo;
            emit nodesInfoChanged();
        }
        if (impl().pollingTimer && !impl().nodesInfo.isEmpty()) {
            qCInfo(lcHubAdapter).noquote() << debugNameOf(protocol()) << "Stop node polling";
            impl().endPolling();
        }
        return std::true_type {};
    });
    if (watch == Watch::RunEnd) {
        FutureUtils::whenFinished(done, [guard = QPointer<TandemHubFeature>(this)](const QFuture<std::true_type> &) {
            if (guard)
                guard->actualizationEnded();
        });
    }
    return done;
}

void TandemHubFeature::actualizationEnded()
{
    impl().running = false;
    auto waiting = std::move(impl().rerun);
    if (!waiting)
        return;
    FutureUtils::whenFinished(runActualization(Watch::None), [waiting](const QFuture<std::true_type> &outcome) {
        FutureUtils::forwardOutcome(*waiting, outcome);
    });
}
