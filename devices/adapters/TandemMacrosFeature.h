#pragma once

#include "devices/abstraction/IMacros.h"
#include "devices/adapters/TandemFeatureBase.h"
#include "protocol/values/MacroEvent.h"

#include <memory>

// The device's stored macros, the pairing of its macro ids with the
// profile's, and its live key reports, which leave through the layout
// feature's key signals.
class TandemMacrosFeature : public TandemFeatureBase<DeviceProtocol::IMacros>
{
    Q_OBJECT

public:
    explicit TandemMacrosFeature(const std::shared_ptr<ITandemProtocol> &protocol);
    ~TandemMacrosFeature() override;

    QFuture<std::true_type> init() override;
    QList<DeviceProtocol::Macros::Macro> macros() const override;
    // A list the device cannot hold is refused with a warning, nothing sent.
    void setMacros(const QList<DeviceProtocol::Macros::Macro> &macros) override;
    void abortPlayback() override;
    QFuture<std::true_type> finishWrites() override;
    QStringList unfinishedWrites() const override;

private:
    QFuture<std::true_type> writeMacros(const QList<DeviceProtocol::Macros::Macro> &macros);
    void onInputEvent(const Tandem::MacroEvent::Event &event);
    void emitDeviceKey(quint16 deviceKey, bool pressed);
    void emitKey(DeviceKey::Id key, DeviceProtocol::Bindings::BindingLayer layer, bool pressed);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};
