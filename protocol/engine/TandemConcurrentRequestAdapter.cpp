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
constexpr int MaxAttempt = 5;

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
    std::mutex tableLock;
    std::unordered_map<quint8, Record> pending;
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

TandemConcurrentRequestAdapter::TandemConcurrentRequestAdapter(TandemFacade *facade,
                                                               std::shared_ptr<Transport> transport,
                                                               const FacadeConfig &config)
    : TandemAdapter(facade, std::move(transport), config)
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
        const RequestQueueIsFull error;
        requestEnded(featureId, commandId, Outcome::Failed);
        promise.setException(error);
        Q_EMIT requestFailed(featureId, commandId, error);
        promise.finish();
        return;
    }
    quint8 requestId = nextRequestId(d->lastRequestId);
    while (d->pending.count(requestId))
        requestId = nextRequestId(requestId);
    d->lastRequestId = requestId;
    const auto inserted = d->pending.try_emplace(requestId, std::move(promise), featureId, commandId, params, attempt);
    Q_UNUSED(inserted);
    lock.unlock();

    if (lcConcurrent().isDebugEnabled()) {
        QStringList line { QStringLiteral("SID"), QString::number(sessionId()), QStringLiteral("Send request:"),
                           toString(featureId), commandName(featureId, commandId) };
        if (attempt >= 2)
            line << attemptText(attempt);
        line << QStringLiteral("Id:") << QString::number(requestId) << QStringLiteral("Parameters:")
             << QString::fromLatin1(params.toHex());
        qCDebug(lcConcurrent).noquote() << line.join(QLatin1Char(' '));
    }
    Q_EMIT requestSended(featureId, commandId, params);

    TD_Packet packet {};
    packet.status = TD_Status_Success;
    packet.requestId = requestId;
    packet.featureId = featureId;
    packet.commandId = commandId;
    packet.parameters = reinterpret_cast<uint8_t *>(const_cast<char *>(params.constData()));
    packet.parametersLength = uint16_t(qMin<qsizetype>(params.size(), 0xFFFF));
    sendPacket(packet);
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
    Record record = std::move(found->second);
    d->pending.erase(found);
    lock.unlock();

    if (status == TD_Status_Busy && record.attempt < MaxAttempt) {
        send(std::move(record.promise), record.featureId, record.commandId, std::move(record.params),
             record.attempt + 1);
        return;
    }
    if (status != TD_Status_Success) {
        const InvalidStatusException error(status);
        requestEnded(featureId, commandId, Outcome::Refused);
        record.promise.setException(error);
        Q_EMIT requestFailed(featureId, commandId, error);
        record.promise.finish();
        return;
    }
    requestEnded(featureId, commandId, Outcome::Succeeded);
    record.promise.setResult(params);
    record.promise.finish();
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
        const RequestTimeout error(requestId, record.featureId, record.commandId);
        requestEnded(record.featureId, record.commandId, Outcome::TimedOut);
        record.promise.setException(error);
        Q_EMIT requestFailed(record.featureId, record.commandId, error);
        record.promise.finish();
    }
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
    for (auto &[requestId, record] : pending) {
        requestEnded(record.featureId, record.commandId, Outcome::Failed);
        record.promise.setException(error);
        Q_EMIT requestFailed(record.featureId, record.commandId, error);
        record.promise.finish();
    }
}

} // namespace Tandem
