#pragma once

// Battery feature (9): the device's charge level and charging state, read on
// request and reported by the device whenever they change.

#include "protocol/engine/TandemFeature.h"
#include "protocol/values/BatteryTypes.h"
#include "protocol/wire/Names.h"

#include <QDebug>
#include <QFuture>
#include <QMetaType>

namespace Tandem {

struct BatteryStatus
{
    quint8 BatteryLevel = 0; // percent as the device reports it; 0 to 255 pass through
    TD_Battery_ChargingState ChargingState = TD_Battery_ChargingState_NotCharging; // unknown values pass through

    bool operator==(const BatteryStatus &other) const = default;
};

// BatteryStatus(BatteryLevel: 80, ChargingState: Charging)
QDebug operator<<(QDebug debug, const BatteryStatus &status);

class BatteryFeature : public TandemFeature
{
    Q_OBJECT

public:
    explicit BatteryFeature(ITandemAdapterOwner *owner, QObject *parent = nullptr);
    ~BatteryFeature() override;

    TD_FeatureId featureId() const override { return TD_FeatureId_Battery; }

    QFuture<BatteryStatus> getStatus();

Q_SIGNALS:
    void statusChanged(Tandem::BatteryStatus batteryStatus);

protected:
    void handleNotification(TD_CommandId notificationId, const QByteArray &params) override;
};

} // namespace Tandem

Q_DECLARE_METATYPE(Tandem::BatteryStatus)
