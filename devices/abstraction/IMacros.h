#pragma once

#include "devices/abstraction/IFeature.h"
#include "devices/abstraction/MacroTypes.h"

namespace DeviceProtocol {

class IMacros : public IFeature
{
    Q_OBJECT

public:
    using IFeature::IFeature;

    DeviceManifest::FeatureId id() const override { return DeviceManifest::FeatureId::Macros; }
    QString name() const override { return QStringLiteral("Macros"); }

    // Empty until read from the device.
    virtual QList<Macros::Macro> macros() const = 0;
    // The device is to hold exactly these, in this order.
    virtual void setMacros(const QList<Macros::Macro> &macros) = 0;
    virtual void abortPlayback() = 0;

signals:
    void macrosChanged();
};

} // namespace DeviceProtocol

