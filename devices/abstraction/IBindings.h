#pragma once

#include "devices/abstraction/BindingTypes.h"
#include "devices/abstraction/IFeature.h"

#include <QList>

#include <optional>

namespace DeviceProtocol {

class IBindings : public IFeature
{
    Q_OBJECT

public:
    // The manifest must have a key-binding section.
    explicit IBindings(const IProtocolPtr &protocol);
    ~IBindings() override;

    DeviceManifest::FeatureId id() const override;
    QString name() const override;

    // Whether the device applies its bindings at all; empty until read.
    virtual std::optional<bool> isEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    // Empty until read.
    virtual Bindings::BindingsHash bindings() const = 0;
    // The device is to hold exactly these.
    virtual void setBindings(const Bindings::BindingsHash &bindings) = 0;

    const QList<Bindings::BindingLayer> &availableBindingLayers() const;

signals:
    void enabledChanged(bool enabled);
    void bindingsChanged();
    // The device asks the computer to carry out a bound key's binding.
    void executionRequested(DeviceProtocol::Bindings::BindingLayer layer, DeviceKey::Id key,
                            DeviceProtocol::Bindings::Binding binding);

private:
    struct Impl;
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace DeviceProtocol
