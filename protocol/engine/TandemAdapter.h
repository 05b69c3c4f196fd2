#pragma once

#include "protocol/engine/FacadeConfig.h"
#include "protocol/wire/Exceptions.h"
#include "protocol/wire/FrameCore.h"
#include "protocol/wire/Types.h"

#include <QByteArray>
#include <QFuture>
#include <QFutureInterface>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QTimer;

namespace Tandem {

class ITandemAdapterOwner;
class Transport;

// The request scheduler between the features and one device's transport.
// It owns the device's frame core: every frame-core call, the frame pump and
// the dispatch of incoming packets run under one lock, the core, one thread
// at a time. Requests are taken from any thread into one queue, in order;
// whichever thread holds the core takes that queue before it lets go, and
// writes what it sends itself. So an answer is handled on the transport
// thread that read it, its future finishes and its continuations run there,
// and the requests they send leave from there. A caller's request goes out
// on the caller's thread when the core is free and the transport's writes
// only queue the frame (see Transport::writeFrameReturnsAtOnce); otherwise
// it is posted to the adapter's own thread (the facade moves it there), which
// also runs the time-outs. The subclasses decide how requests are queued,
// numbered, matched and timed out.
class TandemAdapter : public QObject
{
    Q_OBJECT

public:
    // 0: concurrent, 1: sequential, anything else: none.
    static std::unique_ptr<TandemAdapter> create(ITandemAdapterOwner *owner, std::shared_ptr<Transport> transport,
                                                 const FacadeConfig &config);
    ~TandemAdapter() override;

    // For tests only, never set by the program: every request future is held
    // for `hold` between being marked finished and running its continuation,
    // the window in which Qt 6.4 could run a continuation twice. Zero ends it.
    static void holdFinishesForTesting(std::chrono::microseconds hold);

    class Gate;

    // What a caller that holds the owner's adapter lock leaves to do once it
    // has released it: take what it queued to the wire itself, when the core
    // is free. Running it under that lock could run continuations there,
    // which take the lock again. Empty and harmless when nothing was queued.
    class Handoff
    {
    public:
        Handoff() = default;
        void operator()();

    private:
        friend class TandemAdapter;
        std::shared_ptr<Gate> m_gate;
    };

    // The response parameters of a Success answer. Any thread, with the
    // facade's adapter lock held. Throws InvalidPacketSize for an OpenSession
    // whose parameters are shorter than the connection id. With `handoff`
    // the caller runs it after releasing the lock; without, a request that
    // no core holder takes is posted to the adapter's thread.
    QFuture<QByteArray> sendRequest(TD_FeatureId featureId, TD_CommandId commandId, QByteArray params,
                                    Handoff *handoff = nullptr);
    QFuture<QByteArray> sendRequestInTransaction(quint16 transactionId, TD_FeatureId featureId,
                                                 TD_CommandId commandId, QByteArray params,
                                                 Handoff *handoff = nullptr);

    // Opens a transaction (caller's thread). finishTransaction ends exactly
    // that transaction; it is queued with the requests, so it is ordered
    // with the caller's requests queued before and after it, and it may
    // return before the transaction has ended.
    virtual quint16 beginTransaction() = 0;
    void finishTransaction(quint16 transactionId, Handoff *handoff = nullptr);

    quint16 requestTimeout(TD_FeatureId featureId, TD_CommandId commandId) const;
    TD_SessionId sessionId() const;
    bool isTransportOk() const;
    static bool isOpenSession(TD_FeatureId featureId, TD_CommandId commandId);
    // The one Busy rule of both adapters: a Busy answer sends the request
    // again while its attempt count (as the adapter keeps it) is below 5.
    static bool resendsOnBusy(TD_Status status, int attemptCount);
    // bits != 0: all of them set in the owner's options (FacadeOption); bits == 0: no option set.
    bool testFacadeOption(quint32 bits) const;
    // Since the last frame write attempt (steady clock, whole milliseconds).
    std::chrono::milliseconds timeSinceLastWrite() const;

    // Marks the transport unusable, fails every request, releases the
    // transport and destroys the frame core. Runs on the adapter's thread
    // (carried there when its thread still runs).
    void close();

    // Stops the time-out timer and hands the adapter to `target`. Called on
    // the adapter's thread right before that thread ends, so the owner can
    // close and delete the adapter afterwards on its own thread.
    void prepareForShutdown(QThread *target);

Q_SIGNALS:
    void requestSended(TD_FeatureId featureId, TD_CommandId commandId, QByteArray params);
    void responseReceived(TD_FeatureId featureId, TD_CommandId commandId, QByteArray params);
    void notificationReceived(TD_FeatureId featureId, TD_CommandId notificationId, QByteArray params);
    void requestFailed(TD_FeatureId featureId, TD_CommandId commandId, Tandem::BaseException error);

public Q_SLOTS:
    virtual void failAllRequests() = 0;

protected:
    // How a request ended, for the bookkeeping of OpenSession and FactoryReset.
    enum class Outcome { Succeeded, Refused, TimedOut, Failed };

    // The promise of one request. A second finish does nothing: Qt 6.4 would
    // run the future's continuation again. Dropping it unfinished cancels its
    // future, so no caller waits forever.
    class Promise
    {
    public:
        explicit Promise(QFutureInterface<QByteArray> promise);
        Promise(Promise &&other) noexcept;
        Promise &operator=(Promise &&other) noexcept;
        Promise(const Promise &) = delete;
        Promise &operator=(const Promise &) = delete;
        ~Promise();

        // Ignored when the future is already canceled, failed or finished.
        void setResult(const QByteArray &params);
        void setException(const QException &error);
        void cancel();
        void finish();

    private:
        QFutureInterface<QByteArray> m_promise;
        bool m_owned = true;
    };

    TandemAdapter(ITandemAdapterOwner *owner, std::shared_ptr<Transport> transport, const FacadeConfig &config);

    // Under the core lock (holdsCore()).
    virtual void enqueueRequest(Promise promise, TD_FeatureId featureId, TD_CommandId commandId,
                                QByteArray params) = 0;
    virtual void enqueueTransactionRequest(Promise promise, quint16 transactionId, TD_FeatureId featureId,
                                           TD_CommandId commandId, QByteArray params) = 0;
    virtual void finishTransactionOnAdapterThread(quint16 transactionId) = 0;
    // Every accepted response, whatever its status.
    virtual void handleResponse(quint8 requestId, TD_Status status, TD_FeatureId featureId,
                                TD_CommandId commandId, const QByteArray &params) = 0;
    virtual void checkTimeouts() = 0;
    // A request is on the wire, waiting for its answer or its time-out.
    virtual bool hasPendingRequests() = 0;

    // One request on the wire under the current session id.
    void sendPacket(const TD_Packet &packet);
    // Logs the send on `category` ("SID", the transaction when there is one,
    // "Send request:", names, the attempt text of `attempt`, "Id:",
    // "Parameters:"), emits requestSended and puts the request on the wire.
    void sendRequestPacket(const QLoggingCategory &category, std::optional<quint16> transactionId,
                           quint8 requestId, TD_FeatureId featureId, TD_CommandId commandId,
                           const QByteArray &params, int attempt);
    // Subclasses call this for every request that ends, before its future
    // is finished.
    void requestEnded(TD_FeatureId featureId, TD_CommandId commandId, Outcome outcome);
    // Ends a request: requestEnded, then the future's result or exception;
    // a failure also emits requestFailed unless `notify` is false.
    void succeedRequest(Promise &promise, TD_FeatureId featureId, TD_CommandId commandId, const QByteArray &params);
    void failRequest(Promise &promise, TD_FeatureId featureId, TD_CommandId commandId, Outcome outcome,
                     const BaseException &error, bool notify = true);
    bool onAdapterThread() const;
    // True on the thread that is inside the scheduler: the adapter's thread
    // or the transport's reader with an answer.
    bool holdsCore() const;

private:
    // A request, or the end of a transaction, on its way to the adapter's thread.
    struct Posted
    {
        Promise promise;
        std::optional<quint16> transactionId;
        TD_FeatureId featureId;
        TD_CommandId commandId;
        QByteArray params;
        bool finishesTransaction;
    };

    class CoreScope;

    // Queues `item` for the next core holder (see Handoff).
    void post(Posted item, Handoff *handoff);
    // Under the core: the queued items, in order.
    void runPosted(std::vector<Posted> &items);
    // Queues the request, into `transactionId`'s queue when there is one.
    QFuture<QByteArray> postRequest(std::optional<quint16> transactionId, TD_FeatureId featureId,
                                    TD_CommandId commandId, QByteArray params, Handoff *handoff);
    bool refuseOnFailedTransport(Promise &promise, TD_FeatureId featureId, TD_CommandId commandId);
    void processIncomingFrame(const QByteArray &frame);
    void dispatchIncomingPackets();
    void dispatchPacket(TD_SessionId packetSessionId, const TD_Packet &packet);
    void pumpOutgoingFrames();
    void failTransport();
    void closeOnAdapterThread();
    // The time-out check runs while requests are on the wire, once a second.
    void armTimeouts();
    void disarmTimeouts();

    struct Impl;
    Impl *impl() { return m_impl.get(); }
    const Impl *impl() const { return m_impl.get(); }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Tandem
