#include "protocol/features/PairingFeature.h"

#include "foundation/Logging.h"
#include "protocol/engine/FeatureConventions.h"
#include "protocol/wire/CommandIds.h"

NV_LOGGING_CATEGORY(lcPairing, "tandem.pairing")

namespace Tandem {

namespace {

PairingState readState(PayloadReader &reader)
{
    PairingState state;
    state.state = reader.read<TD_Pairing_State>();
    state.productId = reader.readU16();
    state.serialNumber = QString::fromUtf8(reader.readBytesU8());
    return state;
}

} // namespace

QDebug operator<<(QDebug debug, const PairingState &state)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "PairingState{" << toString(state.state);
    if (!state.serialNumber.isEmpty())
        debug << ";sn=\"" << state.serialNumber << "\"";
    debug << "}";
    return debug;
}

PairingFeature::PairingFeature(ITandemAdapterOwner *owner, QObject *parent)
    : TandemFeature(owner, parent)
{
}

PairingFeature::~PairingFeature() = default;

QFuture<PairingState> PairingFeature::getState()
{
    qCDebug(lcPairing) << "Request GetState.";
    return FeatureReply::parse(sendRequest(TD_Pairing_Command_GetState), [](PayloadReader &reader) {
        const PairingState state = readState(reader);
        qCDebug(lcPairing) << "GetState succeeded:" << state;
        return state;
    });
}

QFuture<std::true_type> PairingFeature::startPairing(TD_Pairing_Mode mode)
{
    qCDebug(lcPairing) << "Request StartPairing. Mode:" << int(mode);
    PayloadWriter writer;
    writer.write(mode);
    return FeatureReply::complete(sendRequest(TD_Pairing_Command_StartPairing, writer.data()),
                                  [] { qCDebug(lcPairing) << "StartPairing succeed"; });
}

QFuture<std::true_type> PairingFeature::stopPairing()
{
    qCDebug(lcPairing) << "Request StopPairing.";
    return FeatureReply::complete(sendRequest(TD_Pairing_Command_StopPairing),
                                  [] { qCDebug(lcPairing) << "StopPairing succeed"; });
}

void PairingFeature::handleNotification(TD_CommandId notificationId, const QByteArray &params)
{
    dispatchNotification(lcPairing, notificationId, params, pairingNotificationName, [&](PayloadReader &reader) {
        if (notificationId != TD_Pairing_Notification_StateChanged)
            return false;
        // No session byte: the reason comes first.
        const auto reason = reader.read<TD_Pairing_StateChangeReason>();
        const PairingState state = readState(reader);
        qCDebug(lcPairing).noquote() << "State changed:" << state << toString(reason);
        Q_EMIT stateChanged(state, reason);
        return true;
    });
}

} // namespace Tandem
