#include "protocol/engine/TandemAdapter.h"

#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "protocol/engine/ITandemAdapterOwner.h"
#include "protocol/engine/TandemConcurrentRequestAdapter.h"
#include "protocol/engine/TandemSequentialRequestAdapter.h"
#include "protocol/transport/Transport.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/Names.h"

#include <QMutexLocker>
#include <QStringList>
#include <thread>
#include <QThread>
#include <QTimer>
#include <QtEndian>

NV_LOGGING_CATEGORY(lcAdapter, "tandem.adapter")

namespace Tandem {

namespace {
constexpr int TimeoutCheckIntervalMs = 1000;
constexpr int MaxWriteFailures = 5;

qint64 steadyNowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool isFactoryReset(TD_FeatureId featureId, TD_CommandId commandId)
{
    return featureId == TD_FeatureId_DeviceInfo && commandId == TD_DeviceInfo_Command_FactoryReset;
}

QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

// Empty for the first two attempts.
QString attemptText(int attempt)
{
    return attempt >= 2 ? QStringLiteral("Attempt: %1").arg(attempt) : QString();
}

// Lets one thread at a time into the frame core and the scheduler: the
// adapter's thread with requests, transactions and time-outs, the
// transport's reader with the answers it reads, a caller with its request.
// Recursive, since a request's continuation may run inside and send again.
class CoreLock
{
public:
    void lock()
    {
        // Each holder keeps the core for a few microseconds; waiting that
        // out costs less than sleeping and being woken, which alone takes
        // longer than a whole request on a loaded machine.
        const auto until = std::chrono::steady_clock::now() + SpinLimit;
        while (!m_mutex.try_lock()) {
            if (std::chrono::steady_clock::now() >= until) {
                m_mutex.lock();
                break;
            }
            for (int i = 0; i < 16; ++i)
                spinPause();
        }
        held();
    }
    bool try_lock()
    {
        if (!m_mutex.try_lock())
            return false;
        held();
        return true;
    }
    void unlock()
    {
        if (--m_depth == 0)
            m_holder.store(std::thread::id(), std::memory_order_relaxed);
        m_mutex.unlock();
    }
    bool heldHere() const { return m_holder.load(std::memory_order_relaxed) == std::this_thread::get_id(); }
    // The holder's nesting depth; read by the holder only.
    int depth() const { return m_depth; }

private:
    static constexpr std::chrono::microseconds SpinLimit { 20 };

    static void spinPause()
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#elif defined(__aarch64__)
        asm volatile("yield");
#endif
    }

    void held()
    {
        if (m_depth++ == 0)
            m_holder.store(std::this_thread::get_id(), std::memory_order_relaxed);
    }

    std::recursive_mutex m_mutex;
    std::atomic<std::thread::id> m_holder;
    int m_depth = 0;
};
} // namespace

// The way into the core, shared with the transport's frame connection and
// with handoffs, so it outlives the adapter: `adapter` is cleared under the
// core when the adapter closes, and nothing reaches a closed adapter. It
// also holds the queue of requests and transaction ends: whoever holds the
// core takes that queue before it lets go (`watched` says one does), so a
// request queued meanwhile needs no thread to be woken.
class TandemAdapter::Gate
{
public:
    CoreLock core;
    TandemAdapter *adapter = nullptr;

    std::mutex inboxLock;
    std::vector<Posted> inbox;
    // The buffer of the batch taken last, given back to the inbox next time:
    // queueing a request allocates nothing once both have grown.
    std::vector<Posted> spare;
    bool watched = false;    // a core holder takes the inbox before it lets go
    bool wakePosted = false; // the adapter's thread is asked to take it
};

// Holds the core for its scope. The outermost scope of a thread takes the
// inbox before it lets the core go.
class TandemAdapter::CoreScope
{
public:
    enum Mode { Wait, TryOnly };

    CoreScope(Gate &gate, Mode mode)
        : m_gate(gate)
    {
        if (mode == Wait)
            m_gate.core.lock();
        else if (!m_gate.core.try_lock())
            return;
        m_held = true;
        if (m_gate.core.depth() == 1) {
            std::lock_guard lock(m_gate.inboxLock);
            m_gate.watched = true;
        }
    }
    ~CoreScope()
    {
        if (!m_held)
            return;
        if (m_gate.core.depth() == 1) {
            for (;;) {
                std::vector<Posted> items;
                {
                    std::lock_guard lock(m_gate.inboxLock);
                    if (m_gate.inbox.empty() || !m_gate.adapter) {
                        m_gate.watched = false;
                        break;
                    }
                    items.swap(m_gate.inbox);
                    m_gate.inbox.swap(m_gate.spare);
                }
                m_gate.adapter->runPosted(items);
                std::lock_guard lock(m_gate.inboxLock);
                if (m_gate.spare.capacity() < items.capacity())
                    m_gate.spare.swap(items);
            }
        }
        m_gate.core.unlock();
    }
    CoreScope(const CoreScope &) = delete;
    CoreScope &operator=(const CoreScope &) = delete;

    explicit operator bool() const { return m_held; }

private:
    Gate &m_gate;
    bool m_held = false;
};

struct TandemAdapter::Impl
{
    ITandemAdapterOwner *owner = nullptr;
    std::shared_ptr<Transport> transport;
    std::atomic<bool> transportOk { true };
    int writeFailures = 0;
    std::atomic<bool> pendingDisconnect { false };
    // Steady-clock nanoseconds of the last write attempt; 0 before the first.
    std::atomic<qint64> lastWriteNs { 0 };
    TD_FrameCore *frameCore = nullptr;
    FacadeConfig config;
    std::weak_ptr<Transport> weakTransport;
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    // The transport's writes never wait for the wire: a caller may write.
    bool callersWrite = false;
    QMetaObject::Connection frameConnection;

    // Guards the OpenSession bookkeeping, which the callers' threads touch.
    std::mutex sessionLock;
    std::optional<TD_Root_ConnectionId> pendingOpenSession;
    TD_Root_ConnectionId lastConnectionId = 0;

    // Runs only while a request is on the wire: an idle adapter never wakes.
    // Armed and disarmed under the core.
    QPointer<QTimer> timeoutTimer;
    bool timeoutsArmed = false;
    quint16 incomingFrameSize = 0;
    quint16 outgoingFrameSize = 0;
    QByteArray packetArea;
    QByteArray outgoingFrame;
};

RequestTimeouts defaultRequestTimeouts()
{
    return RequestTimeouts { { qMakePair(TD_FeatureId_DFU, TD_CommandId(TD_DFU_Command_Commit)), quint16(10000) } };
}

// ---- Promise ----

TandemAdapter::Promise::Promise(QFutureInterface<QByteArray> promise)
    : m_promise(std::move(promise))
{
}

TandemAdapter::Promise::Promise(Promise &&other) noexcept
    : m_promise(other.m_promise)
    , m_owned(std::exchange(other.m_owned, false))
{
}

TandemAdapter::Promise &TandemAdapter::Promise::operator=(Promise &&other) noexcept
{
    if (this != &other) {
        if (m_owned)
            cancel();
        m_promise = other.m_promise;
        m_owned = std::exchange(other.m_owned, false);
    }
    return *this;
}

TandemAdapter::Promise::~Promise()
{
    if (m_owned)
        cancel();
}

void TandemAdapter::Promise::setResult(const QByteArray &params)
{
    // Stored as reportResult stores it, without its wake-up: a caller blocked
    // in waitForFinished would wake for the result, find the future still
    // running and sleep again until finish() wakes it, two wake-ups for one
    // answer. Nothing watches a request's results one by one (no
    // QFutureWatcher); finish() wakes every waiter and runs the continuation.
    QMutexLocker locker(&m_promise.mutex());
    if (m_promise.queryState(QFutureInterfaceBase::Canceled) || m_promise.queryState(QFutureInterfaceBase::Finished))
        return;
    m_promise.resultStoreBase().addResult<QByteArray>(-1, &params);
}

void TandemAdapter::Promise::setException(const QException &error)
{
    m_promise.reportException(error);
}

void TandemAdapter::Promise::cancel()
{
    if (!m_promise.isFinished()) {
        m_promise.reportCanceled();
        m_promise.reportFinished();
    }
}

namespace {

std::atomic<qint64> finishHoldUs { 0 };

// Finishes in Qt's two steps with a pause between them.
class HeldFinish : public QFutureInterface<QByteArray>
{
public:
    explicit HeldFinish(const QFutureInterface<QByteArray> &promise) : QFutureInterface<QByteArray>(promise) {}
    void finish(std::chrono::microseconds hold)
    {
        QFutureInterfaceBase::reportFinished();
        const auto until = std::chrono::steady_clock::now() + hold;
        while (std::chrono::steady_clock::now() < until) {
        }
        runContinuation();
    }
};

} // namespace

void TandemAdapter::holdFinishesForTesting(std::chrono::microseconds hold)
{
    finishHoldUs.store(hold.count(), std::memory_order_relaxed);
}

void TandemAdapter::Promise::finish()
{
    if (m_promise.isFinished())
        return;
    if (const qint64 hold = finishHoldUs.load(std::memory_order_relaxed); hold > 0) {
        HeldFinish(m_promise).finish(std::chrono::microseconds(hold));
        return;
    }
    m_promise.reportFinished();
}

// ---- TandemAdapter ----

std::unique_ptr<TandemAdapter> TandemAdapter::create(ITandemAdapterOwner *owner, std::shared_ptr<Transport> transport,
                                                     const FacadeConfig &config)
{
    switch (config.adapterKind) {
    case FacadeConfig::Concurrent:
        return std::make_unique<TandemConcurrentRequestAdapter>(owner, std::move(transport), config);
    case FacadeConfig::Sequential:
        return std::make_unique<TandemSequentialRequestAdapter>(owner, std::move(transport), config);
    }
    return nullptr;
}

TandemAdapter::TandemAdapter(ITandemAdapterOwner *owner, std::shared_ptr<Transport> transport, const FacadeConfig &config)
    : m_impl(std::make_unique<Impl>())
{
    Impl *d = impl();
    d->owner = owner;
    d->transport = std::move(transport);
    d->weakTransport = d->transport;
    d->config = config;
    NV_ASSERT(d->transport, "An adapter needs a transport");
    d->incomingFrameSize = d->transport->incomingFrameSize();
    d->outgoingFrameSize = d->transport->outgoingFrameSize();
    d->frameCore = TD_FrameCore_create(nullptr, d->config.reassemblySlotCount, d->config.outgoingQueueSize,
                                      d->incomingFrameSize, d->outgoingFrameSize, nullptr);
    NV_ASSERT(d->frameCore, "Cannot create the frame core");

    // Room for any packet the frame core can hand out.
    const int area = std::min<int>(127 * int(d->incomingFrameSize), 0xFFFF);
    d->packetArea = QByteArray(area, '\0');
    d->outgoingFrame = QByteArray(d->outgoingFrameSize, '\0');
    d->callersWrite = d->transport->writeFrameReturnsAtOnce();

    // An answer is handled on the thread that read it: no hop to the
    // adapter's thread between the transport and the request's future.
    d->gate->adapter = this;
    d->frameConnection = connect(
        d->transport.get(), &Transport::frameReceived, d->transport.get(),
        [gate = d->gate](const QByteArray &frame) {
            CoreScope scope(*gate, CoreScope::Wait);
            if (gate->adapter)
                gate->adapter->processIncomingFrame(frame);
        },
        Qt::DirectConnection);
    connect(d->transport.get(), &Transport::readFailed, this, [this]() {
        CoreScope scope(*impl()->gate, CoreScope::Wait);
        failAllRequests();
    });

    auto *timer = new QTimer(this);
    timer->setInterval(TimeoutCheckIntervalMs);
    connect(timer, &QTimer::timeout, this, [this]() {
        CoreScope scope(*impl()->gate, CoreScope::Wait);
        checkTimeouts();
        if (!hasPendingRequests())
            disarmTimeouts();
    });
    d->timeoutTimer = timer;
}

TandemAdapter::~TandemAdapter()
{
    Impl *d = impl();
    std::vector<Posted> dropped;
    {
        std::lock_guard lock(d->gate->core);
        d->gate->adapter = nullptr;
        std::lock_guard inboxLock(d->gate->inboxLock);
        dropped.swap(d->gate->inbox); // their promises cancel their futures
    }
    dropped.clear();
    QObject::disconnect(d->frameConnection);
    if (d->frameCore)
        TD_FrameCore_destroy(d->frameCore);
}

QFuture<QByteArray> TandemAdapter::sendRequest(TD_FeatureId featureId, TD_CommandId commandId, QByteArray params,
                                               Handoff *handoff)
{
    Impl *d = impl();
    if (!isTransportOk())
        return FutureUtils::makeExceptionalFuture<QByteArray>(InvalidTransport());

    if (isOpenSession(featureId, commandId)) {
        std::lock_guard lock(d->sessionLock);
        if (sessionId() != 0 || d->pendingOpenSession)
            return FutureUtils::makeExceptionalFuture<QByteArray>(OpenSessionAlreadyRequested(d->lastConnectionId));
        if (params.size() < qsizetype(sizeof(TD_Root_ConnectionId)))
            throw InvalidPacketSize();
        const auto connectionId = qFromLittleEndian<TD_Root_ConnectionId>(params.constData());
        d->pendingOpenSession = connectionId;
        d->lastConnectionId = connectionId;
    }
    return postRequest(std::nullopt, featureId, commandId, std::move(params), handoff);
}

QFuture<QByteArray> TandemAdapter::sendRequestInTransaction(quint16 transactionId, TD_FeatureId featureId,
                                                            TD_CommandId commandId, QByteArray params,
                                                            Handoff *handoff)
{
    NV_ASSERT(!isOpenSession(featureId, commandId), "OpenSession cannot be sent inside a transaction");
    if (!isTransportOk())
        return FutureUtils::makeExceptionalFuture<QByteArray>(InvalidTransport());
    return postRequest(transactionId, featureId, commandId, std::move(params), handoff);
}

QFuture<QByteArray> TandemAdapter::postRequest(std::optional<quint16> transactionId, TD_FeatureId featureId,
                                               TD_CommandId commandId, QByteArray params, Handoff *handoff)
{
    Impl *d = impl();
    if (isFactoryReset(featureId, commandId))
        d->pendingDisconnect = true;

    QFutureInterface<QByteArray> promise;
    promise.reportStarted();
    QFuture<QByteArray> future = promise.future();
    post(Posted { Promise(std::move(promise)), transactionId, featureId, commandId, std::move(params), false },
         handoff);
    return future;
}

void TandemAdapter::post(Posted item, Handoff *handoff)
{
    Impl *d = impl();
    Gate &gate = *d->gate;
    {
        std::lock_guard lock(gate.inboxLock);
        gate.inbox.push_back(std::move(item));
        // A core holder (maybe this very thread) takes it before it lets go.
        if (gate.watched)
            return;
        if (handoff && d->callersWrite) {
            handoff->m_gate = d->gate;
            return;
        }
        // One event carries every item queued until the adapter's thread
        // takes them: a burst of requests wakes that thread once.
        if (gate.wakePosted)
            return;
        gate.wakePosted = true;
    }
    QMetaObject::invokeMethod(
        this,
        [this]() {
            Gate &gate = *impl()->gate;
            {
                std::lock_guard lock(gate.inboxLock);
                gate.wakePosted = false;
            }
            CoreScope scope(gate, CoreScope::Wait);
        },
        Qt::QueuedConnection);
}

void TandemAdapter::Handoff::operator()()
{
    const std::shared_ptr<Gate> gate = std::exchange(m_gate, nullptr);
    if (!gate)
        return;
    for (;;) {
        if (CoreScope scope(*gate, CoreScope::TryOnly); scope)
            return; // it takes the inbox as it lets go
        // Someone holds the core. It takes the inbox unless it is in the
        // instant between its last look and letting go, or has only just
        // taken the core: both pass at once.
        {
            std::lock_guard lock(gate->inboxLock);
            if (gate->watched || gate->inbox.empty())
                return;
        }
        std::this_thread::yield();
    }
}

void TandemAdapter::runPosted(std::vector<Posted> &items)
{
    Impl *d = impl();
    NV_ASSERT(holdsCore(), "Queued requests are taken under the core");
    if (d->weakTransport.expired()) {
        items.clear(); // the promises cancel their futures
        return;
    }
    for (Posted &item : items) {
        if (item.finishesTransaction) {
            finishTransactionOnAdapterThread(*item.transactionId);
            continue;
        }
        if (refuseOnFailedTransport(item.promise, item.featureId, item.commandId))
            continue;
        if (item.transactionId)
            enqueueTransactionRequest(std::move(item.promise), *item.transactionId, item.featureId, item.commandId,
                                      std::move(item.params));
        else
            enqueueRequest(std::move(item.promise), item.featureId, item.commandId, std::move(item.params));
    }
    items.clear();
}

void TandemAdapter::finishTransaction(quint16 transactionId, Handoff *handoff)
{
    // Queued with the requests, so it keeps its place among them; also from
    // inside the core, where a continuation that finishes its transaction
    // must not re-enter the scheduler it runs in.
    post(Posted { Promise(QFutureInterface<QByteArray>()), transactionId, TD_FeatureId(0), TD_CommandId(0), {}, true },
         handoff);
}

quint16 TandemAdapter::requestTimeout(TD_FeatureId featureId, TD_CommandId commandId) const
{
    const Impl *d = impl();
    return d->config.requestTimeouts.value(qMakePair(featureId, commandId), d->config.defaultRequestTimeoutMs);
}

TD_SessionId TandemAdapter::sessionId() const
{
    const Impl *d = impl();
    return d->owner ? d->owner->sessionId() : TD_SessionId(0);
}

bool TandemAdapter::isTransportOk() const
{
    const Impl *d = impl();
    return d->transportOk;
}

bool TandemAdapter::isOpenSession(TD_FeatureId featureId, TD_CommandId commandId)
{
    return featureId == TD_FeatureId_Root && commandId == TD_Root_Command_OpenSession;
}

bool TandemAdapter::resendsOnBusy(TD_Status status, int attemptCount)
{
    constexpr int MaxBusyAttempts = 5;
    return status == TD_Status_Busy && attemptCount < MaxBusyAttempts;
}

bool TandemAdapter::testFacadeOption(quint32 bits) const
{
    const Impl *d = impl();
    const quint32 options = d->owner ? d->owner->options() : 0;
    return bits != 0 ? (options & bits) == bits : options == 0;
}

std::chrono::milliseconds TandemAdapter::timeSinceLastWrite() const
{
    const Impl *d = impl();
    return std::chrono::milliseconds((steadyNowNs() - d->lastWriteNs.load()) / 1000000);
}

void TandemAdapter::close()
{
    QThread *own = thread();
    if (own && own != QThread::currentThread() && own->isRunning()) {
        QMetaObject::invokeMethod(this, [this]() { closeOnAdapterThread(); }, Qt::BlockingQueuedConnection);
        return;
    }
    closeOnAdapterThread();
}

void TandemAdapter::prepareForShutdown(QThread *target)
{
    Impl *d = impl();
    NV_ASSERT(onAdapterThread(), "Shutdown must be prepared on the adapter's thread");
    CoreScope scope(*d->gate, CoreScope::Wait);
    disarmTimeouts();
    moveToThread(target);
}

void TandemAdapter::armTimeouts()
{
    Impl *d = impl();
    NV_ASSERT(holdsCore(), "Time-outs are armed under the core");
    if (d->timeoutsArmed || !d->timeoutTimer)
        return;
    d->timeoutsArmed = true;
    // Once per stretch of traffic: the timer keeps running while requests follow.
    if (onAdapterThread())
        d->timeoutTimer->start();
    else
        QMetaObject::invokeMethod(d->timeoutTimer, qOverload<>(&QTimer::start), Qt::QueuedConnection);
}

void TandemAdapter::disarmTimeouts()
{
    Impl *d = impl();
    d->timeoutsArmed = false;
    if (d->timeoutTimer)
        d->timeoutTimer->stop();
}

void TandemAdapter::closeOnAdapterThread()
{
    Impl *d = impl();
    CoreScope scope(*d->gate, CoreScope::Wait);
    d->gate->adapter = nullptr;
    QObject::disconnect(d->frameConnection);
    d->transportOk = false;
    failAllRequests();
    if (d->transport) {
        disconnect(d->transport.get(), nullptr, this, nullptr);
        d->transport.reset();
    }
    disarmTimeouts();
    if (d->frameCore) {
        TD_FrameCore_destroy(d->frameCore);
        d->frameCore = nullptr;
    }
}

bool TandemAdapter::onAdapterThread() const
{
    return thread() == QThread::currentThread();
}

bool TandemAdapter::holdsCore() const
{
    return impl()->gate->core.heldHere();
}

void TandemAdapter::requestEnded(TD_FeatureId featureId, TD_CommandId commandId, Outcome outcome)
{
    Impl *d = impl();
    if (isOpenSession(featureId, commandId)) {
        // Whatever ended it, the next OpenSession may go.
        std::lock_guard lock(d->sessionLock);
        d->pendingOpenSession.reset();
    }
    if (isFactoryReset(featureId, commandId) && outcome == Outcome::Refused)
        d->pendingDisconnect = false; // the device stays: it refused to reset
}

void TandemAdapter::succeedRequest(Promise &promise, TD_FeatureId featureId, TD_CommandId commandId,
                                   const QByteArray &params)
{
    requestEnded(featureId, commandId, Outcome::Succeeded);
    promise.setResult(params);
    promise.finish();
}

void TandemAdapter::failRequest(Promise &promise, TD_FeatureId featureId, TD_CommandId commandId, Outcome outcome,
                                const BaseException &error, bool notify)
{
    requestEnded(featureId, commandId, outcome);
    promise.setException(error);
    if (notify)
        Q_EMIT requestFailed(featureId, commandId, error);
    promise.finish();
}

bool TandemAdapter::refuseOnFailedTransport(Promise &promise, TD_FeatureId featureId, TD_CommandId commandId)
{
    // Posted before the transport failed: it would only wait for its time-out.
    if (isTransportOk())
        return false;
    failRequest(promise, featureId, commandId, Outcome::Failed, InvalidTransport(), false);
    return true;
}

void TandemAdapter::processIncomingFrame(const QByteArray &frame)
{
    Impl *d = impl();
    if (!isTransportOk() || !d->frameCore) {
        qCWarning(lcAdapter) << "Process incoming frame failed. Invalid transport";
        return;
    }
    if (frame.size() > 0xFFFF) {
        qCWarning(lcAdapter) << "Process incoming frame failed. Error:" << toString(TD_ErrorCode_InvalidFrameBuffer);
        return;
    }
    // The frame core only reads the frame: no copy of it.
    TD_Buffer buffer { reinterpret_cast<uint8_t *>(const_cast<char *>(frame.constData())), uint16_t(frame.size()) };
    const TD_ErrorCode result = TD_FrameCore_processIncomingFrame(d->frameCore, &buffer);
    if (result != TD_ErrorCode_Success) {
        qCWarning(lcAdapter) << "Process incoming frame failed. Error:" << toString(result);
        return;
    }
    dispatchIncomingPackets();
    // What the dispatch sent has been pumped by sendPacket.
}

void TandemAdapter::dispatchIncomingPackets()
{
    Impl *d = impl();
    while (d->frameCore) {
        TD_Packet packet {};
        packet.parameters = reinterpret_cast<uint8_t *>(d->packetArea.data());
        packet.parametersLength = uint16_t(d->packetArea.size());
        TD_SessionId packetSessionId = 0;
        const TD_ErrorCode result = TD_FrameCore_getIncomingPacket(d->frameCore, &packetSessionId, &packet);
        if (result == TD_ErrorCode_NoData)
            break;
        if (result != TD_ErrorCode_Success) {
            qCWarning(lcAdapter) << "Get incoming packet failed. Error:" << toString(result);
            break;
        }
        dispatchPacket(packetSessionId, packet);
    }
}

void TandemAdapter::dispatchPacket(TD_SessionId packetSessionId, const TD_Packet &packet)
{
    Impl *d = impl();
    const TD_FeatureId featureId = packet.featureId;
    const TD_CommandId commandId = packet.commandId;
    if (featureId == 0) {
        qCWarning(lcAdapter) << "Invalid featureId:" << int(featureId);
        return;
    }
    if (commandId == 0) {
        qCWarning(lcAdapter) << "Invalid commandId:" << int(commandId);
        return;
    }

    const TD_SessionId session = sessionId();
    const bool isNotification = packet.requestId == 0;
    const bool isOpenSessionResponse = !isNotification && isOpenSession(featureId, commandId);
    if (packetSessionId != session && packetSessionId != 0)
        return;
    if (isNotification && session == 0)
        return;
    if (packetSessionId == 0 && !isNotification && !isOpenSessionResponse) {
        qCWarning(lcAdapter) << "Invalid sessionId" << int(packetSessionId) << "for" << toString(featureId)
                             << commandName(featureId, commandId);
        return;
    }

    QByteArray params(reinterpret_cast<const char *>(packet.parameters), packet.parametersLength);

    if (isOpenSessionResponse) {
        std::unique_lock lock(d->sessionLock);
        if (!d->pendingOpenSession)
            return;
        if (packet.status != TD_Status_Success) {
            lock.unlock();
            qCWarning(lcAdapter) << "Open session failed. Error:" << toString(packet.status);
            // Handed on so that the request it answers fails now; the
            // pending OpenSession is released when that request ends.
        } else {
            if (params.size() < qsizetype(sizeof(TD_Root_ConnectionId))) {
                lock.unlock();
                qCWarning(lcAdapter) << "Invalid command parameters. Cannot parse TD_Root_ConnectionId";
                return;
            }
            if (qFromLittleEndian<TD_Root_ConnectionId>(params.constData()) != *d->pendingOpenSession)
                return; // another client's OpenSession
        }
    }

    if (isNotification) {
        if (testFacadeOption(FacadeOption_NotificationLeadingByte) && !params.isEmpty())
            params.remove(0, 1);
        qCDebug(lcAdapter).noquote() << "Notification received:" << toString(featureId)
                                     << notificationName(featureId, commandId) << "Parameters:" << hex(params);
        Q_EMIT notificationReceived(featureId, commandId, params);
        return;
    }

    if (packet.status == TD_Status_Success) {
        qCDebug(lcAdapter).noquote() << "Response received:" << toString(featureId)
                                     << commandName(featureId, commandId) << "Id:" << int(packet.requestId)
                                     << "Parameters:" << hex(params);
        Q_EMIT responseReceived(featureId, commandId, params);
    } else {
        qCDebug(lcAdapter).noquote() << "Response received:" << toString(featureId)
                                     << commandName(featureId, commandId) << "Id:" << int(packet.requestId)
                                     << "Error:" << toString(packet.status);
    }
    handleResponse(packet.requestId, packet.status, featureId, commandId, params);
}

void TandemAdapter::sendPacket(const TD_Packet &packet)
{
    Impl *d = impl();
    NV_ASSERT(holdsCore(), "The frame core is used under the core lock only");
    if (!isTransportOk() || !d->frameCore) {
        qCWarning(lcAdapter) << "Send packet failed. Invalid transport";
        return;
    }
    const TD_ErrorCode result = TD_FrameCore_sendPacket(d->frameCore, sessionId(), &packet);
    if (result != TD_ErrorCode_Success) {
        qCWarning(lcAdapter) << "Send packet failed. Error:" << toString(result);
        return;
    }
    // Written by the thread that holds the core, one frame at a time.
    pumpOutgoingFrames();
}

void TandemAdapter::sendRequestPacket(const QLoggingCategory &category, std::optional<quint16> transactionId,
                                      quint8 requestId, TD_FeatureId featureId, TD_CommandId commandId,
                                      const QByteArray &params, int attempt)
{
    if (category.isDebugEnabled()) {
        QStringList line { QStringLiteral("SID"), QString::number(sessionId()) };
        if (transactionId)
            line << QStringLiteral("Transaction:") << QString::number(*transactionId);
        line << QStringLiteral("Send request:") << toString(featureId) << commandName(featureId, commandId);
        if (const QString attemptLine = attemptText(attempt); !attemptLine.isEmpty())
            line << attemptLine;
        line << QStringLiteral("Id:") << QString::number(requestId) << QStringLiteral("Parameters:") << hex(params);
        qCDebug(category).noquote() << line.join(QLatin1Char(' '));
    }
    Q_EMIT requestSended(featureId, commandId, params);
    armTimeouts();

    TD_Packet packet {};
    packet.status = TD_Status_Success;
    packet.requestId = requestId;
    packet.featureId = featureId;
    packet.commandId = commandId;
    packet.parameters = reinterpret_cast<uint8_t *>(const_cast<char *>(params.constData()));
    packet.parametersLength = uint16_t(qMin<qsizetype>(params.size(), 0xFFFF));
    sendPacket(packet);
}

void TandemAdapter::pumpOutgoingFrames()
{
    Impl *d = impl();
    while (d->frameCore && d->transport && isTransportOk()) {
        // The frame core fills the frame that goes to the transport, no copy
        // between. A transport that kept the last one shares its buffer:
        // then this one gets a buffer of its own.
        if (!d->outgoingFrame.isDetached())
            d->outgoingFrame = QByteArray(d->outgoingFrameSize, Qt::Uninitialized);
        d->outgoingFrame.resize(d->outgoingFrameSize);
        TD_Buffer buffer { reinterpret_cast<uint8_t *>(d->outgoingFrame.data()), d->outgoingFrameSize };
        const TD_ErrorCode result = TD_FrameCore_getOutgoingFrame(d->frameCore, &buffer);
        if (result == TD_ErrorCode_NoData)
            break;
        if (result != TD_ErrorCode_Success) {
            qCWarning(lcAdapter) << "Get outgoing frame failed. Error:" << toString(result);
            break;
        }
        d->outgoingFrame.truncate(buffer.length);
        // A share of its own: a write that pumps again inside (an answer
        // handled at once) finds the buffer taken.
        const QByteArray frame = d->outgoingFrame;
        d->lastWriteNs = steadyNowNs();
        const bool written = d->transport->writeFrame(frame) == Transport::Ok;
        if (!written && d->pendingDisconnect) {
            qCInfo(lcAdapter) << "Fail transport due to pending disconnect";
            failTransport();
            return;
        }
        if (!written) {
            qCWarning(lcAdapter) << "Send frame failed. Increase fail counter";
            ++d->writeFailures;
        } else if (d->writeFailures > 0) {
            qCInfo(lcAdapter) << "Send frame succeed. Reset fail counter";
            d->writeFailures = 0;
        }
        if (d->writeFailures >= MaxWriteFailures) {
            qCWarning(lcAdapter) << "Fail counter reached maximum value:" << d->writeFailures;
            failTransport();
            return;
        }
    }
}

void TandemAdapter::failTransport()
{
    Impl *d = impl();
    d->transportOk = false;
    failAllRequests();
    if (d->transport)
        Q_EMIT d->transport->readFailed();
}

} // namespace Tandem
