#pragma once

#include "devices/abstraction/IFeature.h"
#include "devices/abstraction/IProtocol.h"
#include "devices/types/DeviceLayout.h"

#include <QDebug>
#include <QFuture>
#include <QLoggingCategory>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class TandemIdsMapper;

namespace Tandem {
class TandemFacade;
class Transport;
} // namespace Tandem

// A device endpoint that speaks Tandem: it owns the device's protocol stack,
// the macro ids mapper, the layouts read at start-up and the registry of the
// feature adapters, through which the adapters reach the device.
class ITandemProtocol : public DeviceProtocol::IProtocol
{
    Q_OBJECT

public:
    // Builds the facade over `transport` with the program's facade configuration.
    ITandemProtocol(std::shared_ptr<Tandem::Transport> transport, const DeviceManifest::Manifest &manifest,
                    Global::DeviceId id, const DeviceProtocol::IProtocolPtr &parentProtocol);
    // Takes over a facade built by the caller.
    ITandemProtocol(std::unique_ptr<Tandem::TandemFacade> &&facade, const DeviceManifest::Manifest &manifest,
                    Global::DeviceId id, const DeviceProtocol::IProtocolPtr &parentProtocol);
    ~ITandemProtocol() override;

    // How long a clean-up lets the features' writes run before the session
    // is closed all the same.
    static constexpr std::chrono::milliseconds WritesBound {3000};

    // Rounds of the features' finishWrites until none has anything left
    // (one feature's end may ask another for a write), within WritesBound
    // from the first call; what is cut off is logged per feature. A call
    // while that runs waits for the same rounds, with a future of its own.
    QFuture<std::true_type> finishWrites() override;
    // Whether the bound cut writes off: the device did not answer in time.
    bool writesCutOff() const;

    bool hasFeature(DeviceManifest::FeatureId id) const override;
    std::shared_ptr<DeviceProtocol::IFeature> feature(DeviceManifest::FeatureId id) override;
    std::shared_ptr<const DeviceProtocol::IFeature> feature(DeviceManifest::FeatureId id) const override;

    // One feature per identifier; a second one ends the process.
    void addFeature(const std::shared_ptr<DeviceProtocol::IFeature> &feature);

    Tandem::TandemFacade *facade() const;
    TandemIdsMapper *idsMapper() const;
    Tandem::Transport *transport() const;

    // Unspecified while none is stored.
    DeviceProtocol::DeviceLayout::PhysicalLayout physicalLayout() const;
    void setPhysicalLayout(std::optional<DeviceProtocol::DeviceLayout::PhysicalLayout> layout);
    DeviceProtocol::DeviceLayout::VisualLayout visualLayout() const;
    void setVisualLayout(std::optional<DeviceProtocol::DeviceLayout::VisualLayout> layout);

    // "Main MCU v<version>; [SN "<serial>"; ][<visual>][(<physical>)]"
    QString infoString() const;

    // The context of the start's continuations, the protocol's and its
    // adapters'. The facade's end fails the pending requests synchronously,
    // inside the protocol's destructor: with this context gone first, none
    // of them runs a further step on state that is already destroyed. Null
    // once the teardown has begun.
    QObject *untilTeardown() const;

protected:
    // Reads the keyboard's layouts and keeps them; a code without layout is
    // logged to `category` and kept as none.
    QFuture<std::true_type> readLayouts(const QLoggingCategory &category);

    // Called first by a destructor of a subclass whose start reads its own
    // state; the base's own destructor calls it too.
    void beginTeardown();

private:
    void nextWritesRound();
    void cutOffWrites(quint64 run);
    void endFinishingWrites();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

// "ITandemProtocol(<debugName>)", or "ITandemProtocol(null)".
QDebug operator<<(QDebug debug, const std::shared_ptr<ITandemProtocol> &protocol);
QDebug operator<<(QDebug debug, const ITandemProtocol *protocol);
