#pragma once

#include "protocol/engine/TandemAdapter.h"

#include <memory>
#include <mutex>

namespace Tandem {

// At most one request on the wire. Requests wait in the plain queue or in
// their transaction's queue; an active transaction has the wire to itself
// until it is finished, and the plain queue is served before a pending
// transaction becomes active. A Busy answer is sent again, five sends in all.
class TandemSequentialRequestAdapter : public TandemAdapter
{
    Q_OBJECT

public:
    TandemSequentialRequestAdapter(ITandemAdapterOwner *owner, std::shared_ptr<Transport> transport,
                                   const FacadeConfig &config);
    ~TandemSequentialRequestAdapter() override;

    quint16 beginTransaction() override;

public Q_SLOTS:
    void failAllRequests() override;

protected:
    void enqueueRequest(Promise promise, TD_FeatureId featureId, TD_CommandId commandId,
                        QByteArray params) override;
    void enqueueTransactionRequest(Promise promise, quint16 transactionId, TD_FeatureId featureId,
                                   TD_CommandId commandId, QByteArray params) override;
    void finishTransactionOnAdapterThread(quint16 transactionId) override;
    void handleResponse(quint8 requestId, TD_Status status, TD_FeatureId featureId, TD_CommandId commandId,
                        const QByteArray &params) override;
    void checkTimeouts() override;
    bool hasPendingRequests() override;

private:
    struct Request;
    struct Impl;

    void processNext();
    // Sends `request` as the active request; releases `lock` before writing.
    void send(Request request, std::unique_lock<std::mutex> &lock);

    Impl *impl() { return m_impl.get(); }
    const Impl *impl() const { return m_impl.get(); }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Tandem
