#pragma once

#include "devices/abstraction/IFeature.h"
#include "devices/types/Battery.h"

namespace DeviceProtocol {

class IBattery : public IFeature
{
    Q_OBJECT

public:
    using IFeature::IFeature;

    DeviceManifest::FeatureId id() const override { return DeviceManifest::FeatureId::Battery; }
    QString name() const override { return QStringLiteral("Battery"); }

    virtual Battery::ChargingState chargingState() const = 0;
    // Percent.
    virtual int batteryLevel() const = 0;

signals:
    void chargingStateChanged(DeviceProtocol::Battery::ChargingState state);
    void batteryLevelChanged(int level);
};

} // namespace DeviceProtocol
