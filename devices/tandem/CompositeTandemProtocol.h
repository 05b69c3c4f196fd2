#pragma once

#include "devices/abstraction/IProtocol.h"

#include <QList>

#include <memory>

class ITandemProtocol;

// One device that shows up on USB as a main device and further part devices,
// each part possibly in its bootloader mode: one identity, one status, one
// set of features. Its driver attaches and detaches the parts. GUI thread only.
class CompositeTandemProtocol : public DeviceProtocol::IProtocol
{
    Q_OBJECT

public:
    explicit CompositeTandemProtocol(const std::shared_ptr<ITandemProtocol> &mainProtocol);
    ~CompositeTandemProtocol() override;

    QFuture<std::true_type> init() override;
    QFuture<std::true_type> deinit() override;
    bool isEmulated() const override;
    bool isDummy() const override;
    bool hasFeature(DeviceManifest::FeatureId id) const override;
    std::shared_ptr<DeviceProtocol::IFeature> feature(DeviceManifest::FeatureId id) override;
    std::shared_ptr<const DeviceProtocol::IFeature> feature(DeviceManifest::FeatureId id) const override;

    // Whether the protocol belongs to a part that holds nothing yet.
    bool canAttach(const std::shared_ptr<ITandemProtocol> &protocol) const;
    // Whether this very protocol is held in the slot of its mode.
    bool isAttached(const std::shared_ptr<ITandemProtocol> &protocol) const;
    // Requires canAttach and not isAttached.
    void attach(const std::shared_ptr<ITandemProtocol> &protocol);
    // Requires isAttached.
    void detach(const std::shared_ptr<ITandemProtocol> &protocol);
    // The active protocol of every part that holds one.
    QList<std::shared_ptr<ITandemProtocol>> partProtocols() const;
    bool isMainProtocol(const std::shared_ptr<ITandemProtocol> &protocol) const;

private:
    void updateStatus();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};
