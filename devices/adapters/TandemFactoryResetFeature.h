#pragma once

#include "devices/abstraction/IFactoryReset.h"
#include "devices/adapters/TandemFeatureBase.h"

// Sends the device-info feature's factory reset with the device's own serial
// number; the outcome reaches the program through device detection.
class TandemFactoryResetFeature : public TandemFeatureBase<DeviceProtocol::IFactoryReset>
{
    Q_OBJECT

public:
    using TandemFeatureBase::TandemFeatureBase;

    QFuture<std::true_type> init() override;
    void factoryReset() override;
};
