#pragma once

#include "devices/abstraction/IKeyboard.h"
#include "devices/adapters/TandemFeatureBase.h"

#include <memory>

// The USB polling rates a model offers and the device's current one.
class TandemPollingRateFeature : public TandemFeatureBase<DeviceProtocol::IPollingRate>
{
    Q_OBJECT

public:
    explicit TandemPollingRateFeature(const std::shared_ptr<ITandemProtocol> &protocol);
    ~TandemPollingRateFeature() override;

    QFuture<std::true_type> init() override;
    QList<int> supportedPollingRates() const override;
    // Only after init() has finished.
    int pollingRate() const override;

protected:
    void writePollingRate(int rate) override;

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};
