#pragma once

#include "devices/abstraction/IFeature.h"

#include <QList>

namespace DeviceProtocol {

class IPollingRate : public IFeature
{
    Q_OBJECT

public:
    using IFeature::IFeature;

    DeviceManifest::FeatureId id() const override { return DeviceManifest::FeatureId::PollingRate; }
    QString name() const override { return QStringLiteral("PollingRate"); }

    // Reports per second, as the manifest lists them.
    virtual QList<int> supportedPollingRates() const = 0;
    virtual int pollingRate() const = 0;
    // Rates come from profiles and imports: one the device does not offer is
    // replaced (with a warning) by the nearest offered one, the lower of two
    // equally near.
    void setPollingRate(int rate);

    // The offered rate nearest to `rate`; `rate` itself when offered or when
    // nothing is offered.
    int nearestSupportedPollingRate(int rate) const;

signals:
    void pollingRateChanged();
    // The device did not take the rate written; it keeps its own.
    void pollingRateRefused(int rate);

protected:
    // Receives only offered rates.
    virtual void writePollingRate(int rate) = 0;
};

} // namespace DeviceProtocol
