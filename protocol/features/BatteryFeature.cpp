#include "protocol/features/BatteryFeature.h"

#include "foundation/Logging.h"
#include "protocol/engine/FeatureConventions.h"
#include "protocol/wire/CommandIds.h"

NV_LOGGING_CATEGORY(lcBattery, "tandem.battery")

namespace Tandem {

namespace {

BatteryStatus readStatus(PayloadReader &reader)
{
    BatteryStatus status;
    status.BatteryLevel = reader.readU8();
    status.ChargingState = reader.read<TD_Battery_ChargingState>();
    return status;
}

} // namespace

QDebug operator<<(QDebug debug, const BatteryStatus &status)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "BatteryStatus(BatteryLevel: " << int(status.BatteryLevel)
                              << ", ChargingState: " << toString(status.ChargingState) << ")";
    return debug;
}

BatteryFeature::BatteryFeature(ITandemAdapterOwner *owner, QObject *parent)
    : TandemFeature(owner, parent)
{
}

BatteryFeature::~BatteryFeature() = default;

QFuture<BatteryStatus> BatteryFeature::getStatus()
{
    qCDebug(lcBattery) << "Request GetStatus.";
    return FeatureReply::parse(sendRequest(TD_Battery_Command_GetStatus), [](PayloadReader &reader) {
        const BatteryStatus status = readStatus(reader);
        qCDebug(lcBattery) << "GetStatus succeeded:" << status;
        return status;
    });
}

void BatteryFeature::handleNotification(TD_CommandId notificationId, const QByteArray &params)
{
    dispatchNotification(lcBattery, notificationId, params, batteryNotificationName, [&](PayloadReader &reader) {
        if (notificationId != TD_Battery_Notification_StatusChanged)
            return false;
        const BatteryStatus status = readStatus(reader);
        qCDebug(lcBattery) << "Battery status changed:" << status;
        Q_EMIT statusChanged(status);
        return true;
    });
}

} // namespace Tandem
