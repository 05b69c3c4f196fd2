#pragma once

// Base of every Tandem protocol feature.
//
// A feature names its feature id, sends commands of that id and receives the
// notifications of that id:
//
//     class BatteryFeature : public TandemFeature {
//         Q_OBJECT
//     public:
//         BatteryFeature(ITandemAdapterOwner *owner, QObject *parent = nullptr) : TandemFeature(owner, parent) {}
//         TD_FeatureId featureId() const override { return TD_FeatureId_Battery; }
//         QFuture<BatteryStatus> getStatus() {
//             return FutureUtils::thenSync(sendRequest(TD_Battery_Command_GetStatus), [](const QByteArray &reply) {
//                 PayloadReader reader(reply);
//                 return BatteryStatus::read(reader); // throws InvalidPacketSize when short
//             });
//         }
//     Q_SIGNALS:
//         void statusChanged(Tandem::BatteryStatus status);
//     protected:
//         void handleNotification(TD_CommandId id, const QByteArray &params) override; // see below
//     };
//
// sendRequest's future yields the reply parameters of a Success answer and
// fails with a Tandem::BaseException otherwise (InvalidStatusException,
// RequestTimeout, InvalidTransport, ...). Its continuations run on the
// thread that handled the answer (the transport's reader, or the adapter's
// thread for a time-out or a refusal), as does handleNotification, one
// thread at a time under the adapter's core lock; signals emitted there
// reach receivers on other threads queued.
//
// Transfers that must not be interleaved with other requests use
// runInTransaction, which finishes the transaction on every path.

#include "foundation/FutureUtils.h"
#include "protocol/wire/Exceptions.h"
#include "protocol/wire/Types.h"

#include <QByteArray>
#include <QFuture>
#include <QFutureInterface>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <optional>

NV_DECLARE_LOGGING_CATEGORY(lcFeature)

namespace Tandem {

class ITandemAdapterOwner;

class TandemFeature : public QObject
{
    Q_OBJECT

public:
    // Ends the process when the owner has no adapter.
    explicit TandemFeature(ITandemAdapterOwner *owner, QObject *parent = nullptr);
    ~TandemFeature() override;

    virtual TD_FeatureId featureId() const = 0;

    ITandemAdapterOwner *owner() const { return m_owner; }

    // Any thread. Without an adapter: a future failed with InvalidTransport.
    QFuture<QByteArray> sendRequest(TD_CommandId commandId, QByteArray params = {});
    QFuture<QByteArray> sendRequestInTransaction(quint16 transactionId, TD_CommandId commandId,
                                                 QByteArray params = {});

    // Empty without an adapter or a usable transport.
    std::optional<quint16> beginTransaction();
    // Ends exactly `transactionId`.
    void finishTransaction(quint16 transactionId);

    // Begins a transaction, runs `body` with its id and finishes the
    // transaction when body's future ends: with a result, a failure or a
    // cancellation. Without a transaction: a future failed with InvalidTransport.
    template <typename T>
    QFuture<T> runInTransaction(std::function<QFuture<T>(quint16 transactionId)> body);

    // Empty without an adapter.
    std::optional<std::chrono::milliseconds> timeSinceLastWrite() const;
    // False without an adapter.
    bool testFacadeOption(quint32 bits) const;

protected:
    // Every notification of featureId(), on the thread that read it, under
    // the adapter's core lock.
    virtual void handleNotification(TD_CommandId notificationId, const QByteArray &params) = 0;

private:
    ITandemAdapterOwner *m_owner;
};

template <typename T>
QFuture<T> TandemFeature::runInTransaction(std::function<QFuture<T>(quint16 transactionId)> body)
{
    const std::optional<quint16> transactionId = beginTransaction();
    if (!transactionId)
        return FutureUtils::makeExceptionalFuture<T>(InvalidTransport());

    QPointer<TandemFeature> self(this);
    const quint16 id = *transactionId;
    auto finish = [self, id]() {
        if (self)
            self->finishTransaction(id);
    };

    QFuture<T> inner;
    try {
        inner = body(id);
    } catch (...) {
        finish();
        return FutureUtils::makeExceptionalFuture<T>(std::current_exception());
    }

    QFutureInterface<T> outer;
    outer.reportStarted();
    QFuture<T> result = outer.future();
    FutureUtils::whenFinished(inner, [outer, finish](const QFuture<T> &done) mutable {
        finish();
        FutureUtils::forwardOutcome(outer, done);
    });
    return result;
}

} // namespace Tandem
