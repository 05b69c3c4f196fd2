#include "protocol/engine/TandemConcurrentRequestAdapter.h"

#include "foundation/Logging.h"
#include "protocol/wire/Names.h"

#include <QElapsedTimer>

#include <unordered_map>
#include <vector>

NV_LOGGING_CATEGORY(lcConcurrent, "tandem.adapter.concurrent")

namespace Tandem {

namespace {
constexpr std::size_t MaxPending = 255;

quint8 nextRequestId(quint8 id)
{
    return id == 255 ? 1 : quint8(id + 1);
}
} // namespace

struct TandemConcurrentRequestAdapter::Record
{
    Record(Promise promise, TD_FeatureId featureId, TD_CommandId commandId, QByteArray params, int attempt);

    Promise promise;
    TD_FeatureId featureId;
    TD_CommandId commandId;
    QByteArray params; // kept for a repeated send
    QElapsedTimer timer; // started right before the send
    int attempt;         // 0 for the first send
};

struct TandemConcurrentRequestAdapter::Impl
{
    quint8 lastRequestId = 1;
    using Table = std::unordered_map<quint8, Record>;
    std::mutex tableLock;
    Table pending;
    // The nodes of answered requests, reused for the next ones: once the
    // table has grown, a request on the wire costs no node of its own.
    std::vector<Table::node_type> spareNodes;
};

TandemConcurrentRequestAdapter::Record::Record(Promise promise, TD_FeatureId featureId, TD_CommandId commandId,
                                               QByteArray params, int attempt)
    : promise(std::move(promise))
    , featureId(featureId)
    , commandId(commandId)
    , params(std::move(params))
    , attempt(attempt)
{
    timer.start();
}

TandemConcurrentRequestAdapter::TandemConcurrentRequestAdapter(ITandemAdapterOwner *owner,
                                                               std::shared_ptr<Transport> transport,
                                                               const FacadeConfig &config)
    : TandemAdapter(owner, std::move(transport), config)
    , m_impl(std::make_unique<Impl>())
{
}

TandemConcurrentRequestAdapter::~TandemConcurrentRequestAdapter() = default;

quint16 TandemConcurrentRequestAdapter::beginTransaction()
{
    return 1;
}

void TandemConcurrentRequestAdapter::finishTransactionOnAdapterThread(quint16)
{
}

void TandemConcurrentRequestAdapter::enqueueRequest(Promise promise, TD_FeatureId featureId,
                                                    TD_CommandId commandId, QByteArray params)
{
    send(std::move(promise), featureId, commandId, std::move(params), 0);
}

void TandemConcurrentRequestAdapter::enqueueTransactionRequest(Promise promise, quint16, TD_FeatureId featureId,
                                                               TD_CommandId commandId, QByteArray params)
{
    send(std::move(promise), featureId, commandId, std::move(params), 0);
}

void TandemConcurrentRequestAdapter::send(Promise promise, TD_FeatureId featureId, TD_CommandId commandId,
                                          QByteArray params, int attempt)
{
    Impl *d = impl();
    std::unique_lock lock(d->tableLock);
    if (d->pending.size() >= MaxPending) {
        lock.unlock();
        failRequest(promise, featureId, commandId, Outcome::Failed, RequestQueueIsFull());
        return;
    }
    quint8 requestId = nextRequestId(d->lastRequestId);
    while (d->pending.count(requestId))
        requestId = nextRequestId(requestId);
    d->lastRequestId = requestId;
    if (d->spareNodes.empty()) {
        d->pending.try_emplace(requestId, std::move(promise), featureId, commandId, params, attempt);
    } else {
        Impl::Table::node_type node = std::move(d->spareNodes.back());
        d->spareNodes.pop_back();
        node.key() = requestId;
        node.mapped() = Record(std::move(promise), featureId, commandId, params, attempt);
        d->pending.insert(std::move(node));
    }
    lock.unlock();

    sendRequestPacket(lcConcurrent(), std::nullopt, requestId, featureId, commandId, params, attempt);
}

void TandemConcurrentRequestAdapter::handleResponse(quint8 requestId, TD_Status status, TD_FeatureId featureId,
                                                    TD_CommandId commandId, const QByteArray &params)
{
    Impl *d = impl();
    std::unique_lock lock(d->tableLock);
    auto found = d->pending.find(requestId);
    if (found == d->pending.end()) {
        lock.unlock();
        qCWarning(lcConcurrent) << "SID" << int(sessionId()) << "Invalid response. No active requests with id"
                                << int(requestId);
        return;
    }
    if (found->second.featureId != featureId || found->second.commandId != commandId) {
        // A late answer to an earlier request that held this id.
        const TD_FeatureId expectedFeature = found->second.featureId;
        const TD_CommandId expectedCommand = found->second.commandId;
        lock.unlock();
        qCWarning(lcConcurrent) << "SID" << int(sessionId()) << "Invalid response. Command mismatch. Id:"
                                << int(requestId) << "expected:" << toString(expectedFeature)
                                << commandName(expectedFeature, expectedCommand) << "actual:" << toString(featureId)
                                << commandName(featureId, commandId);
        return;
    }
    Impl::Table::node_type node = d->pending.extract(found);
    Record record = std::move(node.mapped());
    if (d->spareNodes.size() < MaxPending)
        d->spareNodes.push_back(std::move(node));
    lock.unlock();

    if (resendsOnBusy(status, record.attempt)) {
        send(std::move(record.promise), record.featureId, record.commandId, std::move(record.params),
             record.attempt + 1);
        return;
    }
    if (status != TD_Status_Success)
        failRequest(record.promise, featureId, commandId, Outcome::Refused, InvalidStatusException(status));
    else
        succeedRequest(record.promise, featureId, commandId, params);
}

void TandemConcurrentRequestAdapter::checkTimeouts()
{
    Impl *d = impl();
    std::vector<std::pair<quint8, Record>> expired;
    {
        std::lock_guard lock(d->tableLock);
        for (auto it = d->pending.begin(); it != d->pending.end();) {
            if (it->second.timer.elapsed() > requestTimeout(it->second.featureId, it->second.commandId)) {
                expired.emplace_back(it->first, std::move(it->second));
                it = d->pending.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto &[requestId, record] : expired) {
        failRequest(record.promise, record.featureId, record.commandId, Outcome::TimedOut,
                    RequestTimeout(requestId, record.featureId, record.commandId));
    }
}

bool TandemConcurrentRequestAdapter::hasPendingRequests()
{
    Impl *d = impl();
    std::lock_guard lock(d->tableLock);
    return !d->pending.empty();
}

void TandemConcurrentRequestAdapter::failAllRequests()
{
    Impl *d = impl();
    std::unordered_map<quint8, Record> pending;
    {
        std::lock_guard lock(d->tableLock);
        pending.swap(d->pending);
    }
    const InvalidTransport error;
    for (auto &[requestId, record] : pending)
        failRequest(record.promise, record.featureId, record.commandId, Outcome::Failed, error);
}

} // namespace Tandem
