#pragma once

#include "devices/abstraction/IDeviceLayout.h"
#include "devices/adapters/TandemFeatureBase.h"

#include <QByteArray>

#include <memory>

// The device's reported layouts for the key-layout interface, and the switch
// of its visual layout where the model and the transport allow it.
class TandemLayoutFeature : public TandemFeatureBase<DeviceProtocol::IDeviceLayout>
{
    Q_OBJECT

public:
    explicit TandemLayoutFeature(const std::shared_ptr<ITandemProtocol> &protocol);
    ~TandemLayoutFeature() override;

    QFuture<std::true_type> init() override;
    bool supportsVisualLayoutSwitching() const override;
    // Writes the switch report, then asks for the factory reset that applies
    // it; the held layouts stay as the device reported them.
    void setVisualLayout(DeviceProtocol::DeviceLayout::VisualLayout layout) override;

    // The switch report for `layout`, zero-padded to `reportSize` bytes.
    static QByteArray visualLayoutReport(DeviceProtocol::DeviceLayout::VisualLayout layout, int reportSize);

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};
