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

class IFactoryReset : public IFeature
{
    Q_OBJECT

public:
    using IFeature::IFeature;

    DeviceManifest::FeatureId id() const override { return DeviceManifest::FeatureId::FactoryReset; }
    QString name() const override { return QStringLiteral("FactoryReset"); }

    // Asks the device to return to its factory settings.
    virtual void factoryReset() = 0;
};

} // namespace DeviceProtocol
