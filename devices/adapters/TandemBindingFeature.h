#pragma once

#include "devices/abstraction/IBindings.h"
#include "devices/adapters/TandemFeatureBase.h"

#include <QList>

#include <memory>

namespace Tandem {
struct Binding;
}

// Key bindings on the device's bindings feature: the enabled switch and, per
// layer, every key that does not perform its default function.
class TandemBindingFeature : public TandemFeatureBase<DeviceProtocol::IBindings>
{
    Q_OBJECT

public:
    explicit TandemBindingFeature(const std::shared_ptr<ITandemProtocol> &protocol);
    ~TandemBindingFeature() override;

    QFuture<std::true_type> init() override;
    std::optional<bool> isEnabled() const override;
    void setEnabled(bool enabled) override;
    DeviceProtocol::Bindings::BindingsHash bindings() const override;
    // A default binding asks for the key's own function; keys the device
    // cannot bind are left out with a warning.
    void setBindings(const DeviceProtocol::Bindings::BindingsHash &bindings) override;
    QFuture<std::true_type> finishWrites() override;
    QStringList unfinishedWrites() const override;

private:
    QFuture<std::true_type> writeBindings(const DeviceProtocol::Bindings::BindingsHash &requested);
    DeviceProtocol::Bindings::BindingsHash parseDeviceBindings(const QList<Tandem::Binding> &list) const;
    void rereadDeviceBindings();
    // Takes the keys bound to macros out of what the device is known to hold
    // (and of the cache); whether there were any.
    bool forgetMacroBindings();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};
