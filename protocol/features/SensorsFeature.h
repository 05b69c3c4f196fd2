#pragma once

// Sensors feature (48): a device's sensor slots — each sensor's kind and
// value type, its current value and its update configuration — and the
// device's reports of changed values (split per sensor with
// SensorsValuesParser).

#include "protocol/engine/TandemFeature.h"
#include "protocol/features/SensorsProtocolTypes.h"
#include "protocol/wire/Names.h"

#include <QByteArray>
#include <QFuture>

#include <type_traits>

namespace Tandem {

class SensorsFeature : public TandemFeature
{
    Q_OBJECT

public:
    explicit SensorsFeature(ITandemAdapterOwner *owner, QObject *parent = nullptr);
    ~SensorsFeature() override;

    TD_FeatureId featureId() const override { return TD_FeatureId_Sensors; }

    QFuture<SensorsInfo> getInfo();
    QFuture<SensorInfo> getSensorInfo(Index index);
    // The whole reply, of whatever length.
    QFuture<Numeric> getSensorValue(Index index);
    QFuture<SensorConfig> getSensorConfig(Index index);
    QFuture<std::true_type> setSensorConfig(Index index, const SensorConfig &config);

Q_SIGNALS:
    void infoChanged(Tandem::SensorsInfo info);
    // The notification's payload as it came: index and value, repeated.
    void sensorsValuesChanged(QByteArray data);
    void sensorConfigChanged(TD_SessionId sessionId, Tandem::Index index, Tandem::SensorConfig config);

protected:
    void handleNotification(TD_CommandId notificationId, const QByteArray &params) override;
};

} // namespace Tandem
