#include "protocol/engine/TandemFeature.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "protocol/engine/TandemAdapter.h"
#include "protocol/engine/ITandemAdapterOwner.h"

#include <optional>

NV_LOGGING_CATEGORY(lcFeature, "tandem.feature")

namespace Tandem {

TandemFeature::TandemFeature(ITandemAdapterOwner *owner, QObject *parent)
    : QObject(parent)
    , m_owner(owner)
{
    auto guarded = m_owner->lockedAdapter();
    NV_ASSERT(guarded, "A feature needs its owner's adapter");
    // Direct: notifications are handled on the adapter's thread.
    connect(guarded.get(), &TandemAdapter::notificationReceived, this,
            [this](TD_FeatureId featureId, TD_CommandId notificationId, const QByteArray &params) {
                if (featureId == this->featureId())
                    handleNotification(notificationId, params);
            },
            Qt::DirectConnection);
}

TandemFeature::~TandemFeature() = default;

namespace {

// Sends through the owner's adapter; the handoff runs once the owner's lock
// is released: it may take the request to the wire on this thread and run
// continuations, which may send again through this lock. No future exists
// before the adapter's own: a placeholder would cost a shared state.
template <typename Send>
QFuture<QByteArray> sendThroughAdapter(ITandemAdapterOwner *owner, Send &&send)
{
    TandemAdapter::Handoff handoff;
    std::optional<QFuture<QByteArray>> future;
    {
        auto guarded = owner->lockedAdapter();
        if (!guarded)
            return FutureUtils::makeExceptionalFuture<QByteArray>(InvalidTransport());
        future.emplace(send(*guarded.get(), &handoff));
    }
    handoff();
    return std::move(*future);
}

} // namespace

QFuture<QByteArray> TandemFeature::sendRequest(TD_CommandId commandId, QByteArray params)
{
    return sendThroughAdapter(m_owner, [&](TandemAdapter &adapter, TandemAdapter::Handoff *handoff) {
        return adapter.sendRequest(featureId(), commandId, std::move(params), handoff);
    });
}

QFuture<QByteArray> TandemFeature::sendRequestInTransaction(quint16 transactionId, TD_CommandId commandId,
                                                            QByteArray params)
{
    return sendThroughAdapter(m_owner, [&](TandemAdapter &adapter, TandemAdapter::Handoff *handoff) {
        return adapter.sendRequestInTransaction(transactionId, featureId(), commandId, std::move(params), handoff);
    });
}

std::optional<quint16> TandemFeature::beginTransaction()
{
    auto guarded = m_owner->lockedAdapter();
    if (!guarded || !guarded->isTransportOk())
        return std::nullopt;
    return guarded->beginTransaction();
}

void TandemFeature::finishTransaction(quint16 transactionId)
{
    TandemAdapter::Handoff handoff;
    {
        auto guarded = m_owner->lockedAdapter();
        if (guarded)
            guarded->finishTransaction(transactionId, &handoff);
    }
    handoff();
}

std::optional<std::chrono::milliseconds> TandemFeature::timeSinceLastWrite() const
{
    auto guarded = m_owner->lockedAdapter();
    if (!guarded)
        return std::nullopt;
    return guarded->timeSinceLastWrite();
}

bool TandemFeature::testFacadeOption(quint32 bits) const
{
    auto guarded = m_owner->lockedAdapter();
    return guarded && guarded->testFacadeOption(bits);
}

} // namespace Tandem
