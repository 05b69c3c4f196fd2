#include "protocol/engine/TandemSequentialRequestAdapter.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "protocol/wire/Names.h"

#include <QElapsedTimer>
#include <QList>

#include <deque>
#include <unordered_map>
#include <vector>

NV_LOGGING_CATEGORY(lcSequential, "tandem.adapter.sequential")

namespace Tandem {

struct TandemSequentialRequestAdapter::Request
{
    Request(Promise promise, TD_FeatureId featureId, TD_CommandId commandId, QByteArray params,
            std::optional<quint16> transactionId);

    Promise promise;
    TD_FeatureId featureId;
    TD_CommandId commandId;
    QByteArray params;
    std::optional<quint16> transactionId;
    QElapsedTimer timer; // restarted at every send
    qint64 idleMs = 0;   // waited before its latest send
    qint64 activeMs = 0; // from its latest send to the answer
    int sends = 0;
    quint8 requestId = 0;
};

namespace {

// The requests waiting for the wire, oldest first. A vector read from its
// head keeps its room as it empties, where a deque gives a block back each
// time its front passes one: a steady stream of requests allocates nothing.
template <typename Item>
class WaitingQueue
{
public:
    bool empty() const { return m_head == m_items.size(); }
    void push(Item item) { m_items.push_back(std::move(item)); }
    Item take()
    {
        Item item = std::move(m_items[m_head++]);
        if (m_head == m_items.size()) {
            m_items.clear();
            m_head = 0;
        } else if (m_head >= 64 && m_head * 2 >= m_items.size()) {
            // A queue that never runs dry drops what it has handed out.
            m_items.erase(m_items.begin(), m_items.begin() + std::ptrdiff_t(m_head));
            m_head = 0;
        }
        return item;
    }
    // Moves every waiting item to `to`, oldest first; this queue ends empty.
    template <typename Into>
    void drainInto(Into &to)
    {
        for (std::size_t i = m_head; i < m_items.size(); ++i)
            to.push_back(std::move(m_items[i]));
        m_items.clear();
        m_head = 0;
    }

private:
    std::vector<Item> m_items;
    std::size_t m_head = 0;
};

} // namespace

struct TandemSequentialRequestAdapter::Impl
{
    quint8 requestId = 1;
    std::mutex lock;
    WaitingQueue<Request> queue;
    std::optional<Request> activeRequest;
    quint16 transactionId = 1;
    std::optional<quint16> activeTransaction;
    QList<quint16> pendingTransactions;
    std::unordered_map<quint16, std::deque<Request>> transactionQueues;
};

TandemSequentialRequestAdapter::Request::Request(Promise promise, TD_FeatureId featureId, TD_CommandId commandId,
                                                 QByteArray params, std::optional<quint16> transactionId)
    : promise(std::move(promise))
    , featureId(featureId)
    , commandId(commandId)
    , params(std::move(params))
    , transactionId(transactionId)
{
    timer.start();
}

TandemSequentialRequestAdapter::TandemSequentialRequestAdapter(ITandemAdapterOwner *owner,
                                                               std::shared_ptr<Transport> transport,
                                                               const FacadeConfig &config)
    : TandemAdapter(owner, std::move(transport), config)
    , m_impl(std::make_unique<Impl>())
{
}

TandemSequentialRequestAdapter::~TandemSequentialRequestAdapter() = default;

quint16 TandemSequentialRequestAdapter::beginTransaction()
{
    Impl *d = impl();
    std::lock_guard lock(d->lock);
    d->transactionId = d->transactionId == 0xFFFF ? 1 : quint16(d->transactionId + 1);
    qCDebug(lcSequential) << "Enqueue transaction:" << d->transactionId;
    d->pendingTransactions.append(d->transactionId);
    return d->transactionId;
}

void TandemSequentialRequestAdapter::enqueueRequest(Promise promise, TD_FeatureId featureId,
                                                    TD_CommandId commandId, QByteArray params)
{
    Impl *d = impl();
    std::unique_lock lock(d->lock);
    // The wire is free and nothing waits before it: no queue on the way.
    if (!d->activeRequest && !d->activeTransaction && d->queue.empty()) {
        send(Request(std::move(promise), featureId, commandId, std::move(params), std::nullopt), lock);
        return;
    }
    d->queue.push(Request(std::move(promise), featureId, commandId, std::move(params), std::nullopt));
    lock.unlock();
    processNext();
}

void TandemSequentialRequestAdapter::enqueueTransactionRequest(Promise promise, quint16 transactionId,
                                                               TD_FeatureId featureId, TD_CommandId commandId,
                                                               QByteArray params)
{
    Impl *d = impl();
    {
        std::lock_guard lock(d->lock);
        d->transactionQueues[transactionId].emplace_back(std::move(promise), featureId, commandId,
                                                        std::move(params), transactionId);
    }
    processNext();
}

void TandemSequentialRequestAdapter::finishTransactionOnAdapterThread(quint16 transactionId)
{
    Impl *d = impl();
    std::deque<Request> abandoned;
    {
        std::lock_guard lock(d->lock);
        if (d->activeTransaction == transactionId) {
            qCDebug(lcSequential) << "Finish transaction:" << transactionId;
            d->activeTransaction.reset();
        } else if (d->pendingTransactions.removeOne(transactionId)) {
            // Its owner gave up before the transaction got the wire.
            qCDebug(lcSequential) << "Finish transaction:" << transactionId;
        } else {
            qCCritical(lcSequential)
                << "Cannot finish transaction. Active transaction is invalid or has already been closed";
            return;
        }
        auto queue = d->transactionQueues.find(transactionId);
        if (queue != d->transactionQueues.end()) {
            abandoned = std::move(queue->second);
            d->transactionQueues.erase(queue);
        }
    }
    // Requests its owner left behind would otherwise wait forever.
    for (Request &request : abandoned) {
        requestEnded(request.featureId, request.commandId, Outcome::Failed);
        request.promise.cancel();
    }
    processNext();
}

void TandemSequentialRequestAdapter::processNext()
{
    Impl *d = impl();
    std::unique_lock lock(d->lock);
    if (d->activeRequest)
        return;

    auto takeFrom = [](std::deque<Request> &queue) {
        std::optional<Request> request;
        if (!queue.empty()) {
            request.emplace(std::move(queue.front()));
            queue.pop_front();
        }
        return request;
    };

    std::optional<Request> next;
    if (d->activeTransaction) {
        auto queue = d->transactionQueues.find(*d->activeTransaction);
        if (queue != d->transactionQueues.end())
            next = takeFrom(queue->second);
    } else if (!d->queue.empty()) {
        next.emplace(d->queue.take());
    } else if (!d->pendingTransactions.isEmpty()) {
        d->activeTransaction = d->pendingTransactions.takeFirst();
        auto queue = d->transactionQueues.find(*d->activeTransaction);
        if (queue != d->transactionQueues.end())
            next = takeFrom(queue->second);
    }
    if (next)
        send(std::move(*next), lock);
}

void TandemSequentialRequestAdapter::send(Request request, std::unique_lock<std::mutex> &lock)
{
    Impl *d = impl();
    NV_ASSERT(!d->activeRequest, "!d->activeRequest");
    d->requestId = d->requestId == 255 ? 1 : quint8(d->requestId + 1);
    request.sends += 1;
    request.requestId = d->requestId;
    request.idleMs = request.timer.restart();

    const TD_FeatureId featureId = request.featureId;
    const TD_CommandId commandId = request.commandId;
    const QByteArray params = request.params;
    const std::optional<quint16> transactionId = request.transactionId;
    const quint8 requestId = request.requestId;
    const int sends = request.sends;
    d->activeRequest.emplace(std::move(request));
    lock.unlock();

    sendRequestPacket(lcSequential(), transactionId, requestId, featureId, commandId, params, sends);
}

void TandemSequentialRequestAdapter::handleResponse(quint8 requestId, TD_Status status, TD_FeatureId featureId,
                                                    TD_CommandId commandId, const QByteArray &params)
{
    Impl *d = impl();
    std::unique_lock lock(d->lock);
    if (!d->activeRequest) {
        lock.unlock();
        qCWarning(lcSequential) << "SID" << int(sessionId()) << "Invalid response. No active requests";
        return;
    }
    if (d->activeRequest->requestId != requestId) {
        const int expected = d->activeRequest->requestId;
        lock.unlock();
        qCWarning(lcSequential) << "SID" << int(sessionId())
                                << "Invalid response. Request id mismatch. expected:" << expected
                                << "actual:" << int(requestId);
        return;
    }
    if (d->activeRequest->featureId != featureId || d->activeRequest->commandId != commandId) {
        // A late answer that happens to carry the active request's id.
        const TD_FeatureId expectedFeature = d->activeRequest->featureId;
        const TD_CommandId expectedCommand = d->activeRequest->commandId;
        lock.unlock();
        qCWarning(lcSequential) << "SID" << int(sessionId())
                                << "Invalid response. Command mismatch. expected:" << toString(expectedFeature)
                                << commandName(expectedFeature, expectedCommand)
                                << "actual:" << toString(featureId) << commandName(featureId, commandId);
        return;
    }

    d->activeRequest->activeMs = d->activeRequest->timer.elapsed();
    qCDebug(lcSequential).nospace() << "SID " << int(sessionId()) << " Request Id: " << int(requestId) << " "
                                    << "idle: " << d->activeRequest->idleMs << "ms "
                                    << "active: " << d->activeRequest->activeMs << "ms";

    Request request = std::move(*d->activeRequest);
    d->activeRequest.reset();
    if (resendsOnBusy(status, request.sends)) {
        send(std::move(request), lock);
        return;
    }
    lock.unlock();

    if (status == TD_Status_Success)
        succeedRequest(request.promise, featureId, commandId, params);
    else
        failRequest(request.promise, featureId, commandId, Outcome::Refused, InvalidStatusException(status));
    processNext();
}

void TandemSequentialRequestAdapter::checkTimeouts()
{
    Impl *d = impl();
    std::unique_lock lock(d->lock);
    if (!d->activeRequest
        || d->activeRequest->timer.elapsed()
               <= requestTimeout(d->activeRequest->featureId, d->activeRequest->commandId)) {
        return;
    }
    Request request = std::move(*d->activeRequest);
    d->activeRequest.reset();
    lock.unlock();

    failRequest(request.promise, request.featureId, request.commandId, Outcome::TimedOut,
                RequestTimeout(request.requestId, request.featureId, request.commandId));
    processNext();
}

bool TandemSequentialRequestAdapter::hasPendingRequests()
{
    Impl *d = impl();
    std::lock_guard lock(d->lock);
    // Queued requests have no time-out of their own.
    return d->activeRequest.has_value();
}

void TandemSequentialRequestAdapter::failAllRequests()
{
    Impl *d = impl();
    std::optional<Request> active;
    std::deque<Request> queued;
    {
        std::lock_guard lock(d->lock);
        active.swap(d->activeRequest);
        d->queue.drainInto(queued);
        for (auto &[id, queue] : d->transactionQueues) {
            for (Request &request : queue)
                queued.push_back(std::move(request));
        }
        d->transactionQueues.clear();
        d->pendingTransactions.clear();
    }

    // Futures are finished outside the lock: their continuations may send,
    // begin or finish transactions.
    const InvalidTransport error;
    if (active)
        failRequest(active->promise, active->featureId, active->commandId, Outcome::Failed, error);
    // Only the request on the wire is reported as failed.
    for (Request &request : queued)
        failRequest(request.promise, request.featureId, request.commandId, Outcome::Failed, error, false);
}

} // namespace Tandem
