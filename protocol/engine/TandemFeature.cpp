#include "protocol/engine/TandemFeature.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "protocol/engine/TandemAdapter.h"
#include "protocol/engine/ITandemAdapterOwner.h"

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

QFuture<QByteArray> TandemFeature::sendRequest(TD_CommandId commandId, QByteArray params)
{
    auto guarded = m_owner->lockedAdapter();
    if (!guarded)
        return FutureUtils::makeExceptionalFuture<QByteArray>(InvalidTransport());
    return guarded->sendRequest(featureId(), commandId, std::move(params));
}

QFuture<QByteArray> TandemFeature::sendRequestInTransaction(quint16 transactionId, TD_CommandId commandId,
                                                            QByteArray params)
{
    auto guarded = m_owner->lockedAdapter();
    if (!guarded)
        return FutureUtils::makeExceptionalFuture<QByteArray>(InvalidTransport());
    return guarded->sendRequestInTransaction(transactionId, featureId(), commandId, std::move(params));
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
    auto guarded = m_owner->lockedAdapter();
    if (guarded)
        guarded->finishTransaction(transactionId);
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
