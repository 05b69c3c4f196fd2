#pragma once

#include "devices/abstraction/IProtocol.h"

#include <memory>

// One wireless device, however it is reached at the moment: over its own USB
// cable, as a node behind its dongle, or as the dummy of a paired device that
// is away; its dongle may be held too. One part is active and answers the
// device queries. GUI thread only.
class WirelessTandemProtocol : public DeviceProtocol::IProtocol
{
    Q_OBJECT

public:
    // Also the priority of the active part: the lowest held kind wins; a
    // dongle is never active.
    enum class ProtocolType { Usb = 0, Wireless = 1, Dummy = 2, Dongle = 3 };

    explicit WirelessTandemProtocol(const DeviceProtocol::IProtocolPtr &firstPart);
    ~WirelessTandemProtocol() override;

    QFuture<std::true_type> init() override;
    QFuture<std::true_type> deinit() override;
    bool isEmulated() const override;
    bool isDummy() const override;
    bool hasFeature(DeviceManifest::FeatureId id) const override;
    std::shared_ptr<DeviceProtocol::IFeature> feature(DeviceManifest::FeatureId id) override;
    std::shared_ptr<const DeviceProtocol::IFeature> feature(DeviceManifest::FeatureId id) const override;

    // A protocol of a kind already held waits and takes over when the held
    // one is detached (the device was replugged faster than it was removed).
    void attach(const DeviceProtocol::IProtocolPtr &protocol);
    // Removes the protocol, held or waiting; only the held one changes the
    // parts.
    void detach(const DeviceProtocol::IProtocolPtr &protocol);
    // Whether a part of the protocol's kind is held; it need not be that one.
    bool isAttached(const DeviceProtocol::IProtocolPtr &protocol) const;
    DeviceProtocol::IProtocolPtr protocol(ProtocolType type) const;
    bool hasActiveProtocol() const;

signals:
    void activeProtocolAboutToBeChanged();
    void activeProtocolChanged();

private:
    static ProtocolType protocolType(const DeviceProtocol::IProtocolPtr &protocol);
    void hold(ProtocolType type, const DeviceProtocol::IProtocolPtr &protocol);
    void updateActiveProtocol();
    void updateStatus();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

QString toString(WirelessTandemProtocol::ProtocolType type);
