#pragma once

#include "devices/abstraction/IFeature.h"

namespace DeviceProtocol {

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
