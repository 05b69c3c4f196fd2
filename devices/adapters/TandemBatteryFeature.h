#pragma once

#include "devices/abstraction/IBattery.h"
#include "devices/adapters/TandemFeatureBase.h"

#include <memory>

// Battery level and charging state: read once at start, then followed
// through the device's status notifications.
class TandemBatteryFeature : public TandemFeatureBase<DeviceProtocol::IBattery>
{
    Q_OBJECT

public:
    explicit TandemBatteryFeature(const std::shared_ptr<ITandemProtocol> &protocol);
    ~TandemBatteryFeature() override;

    // A failed read leaves the values as they are and still succeeds.
    QFuture<std::true_type> init() override;
    DeviceProtocol::Battery::ChargingState chargingState() const override;
    int batteryLevel() const override;

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};
