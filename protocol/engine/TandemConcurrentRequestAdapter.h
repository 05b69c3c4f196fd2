#pragma once

#include "protocol/engine/TandemAdapter.h"

#include <memory>

namespace Tandem {

// Every request goes on the wire at once; up to 255 are in flight, each
// under its own request id. Transactions give no ordering here. A Busy
// answer is sent again under a new id, six sends in all.
class TandemConcurrentRequestAdapter : public TandemAdapter
{
    Q_OBJECT

public:
    TandemConcurrentRequestAdapter(ITandemAdapterOwner *owner, std::shared_ptr<Transport> transport,
                                   const FacadeConfig &config);
    ~TandemConcurrentRequestAdapter() override;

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
    struct Record;
    struct Impl;

    void send(Promise promise, TD_FeatureId featureId, TD_CommandId commandId, QByteArray params, int attempt);

    Impl *impl() { return m_impl.get(); }
    const Impl *impl() const { return m_impl.get(); }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Tandem
