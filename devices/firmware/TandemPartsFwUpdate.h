#pragma once

// Firmware updates of devices made of several Tandem protocols: a composite
// device (a main protocol and its parts) and a wireless device (reached by
// cable, through a dongle, or both). Each part is updated by its own
// single-device process, one after the other. GUI thread only.

#include "devices/adapters/TandemFeatureBase.h"
#include "devices/tandem/PartsFwUpdate.h"

#include <QLoggingCategory>

// Runs one sub-process per protocol, in order, each with an equal share of
// the progress; the first failure ends the whole update.
class TandemSequentialFwUpdateProcess : public DeviceProtocol::IFwUpdateProcess
{
    Q_OBJECT

public:
    // `protocols` must not be empty; each has a single-device feature.
    TandemSequentialFwUpdateProcess(const QLoggingCategory &category, Global::DeviceId deviceId,
                                    const QList<std::shared_ptr<ITandemProtocol>> &protocols);
    ~TandemSequentialFwUpdateProcess() override;

    State state() const override;
    int minProgress() const override;
    int maxProgress() const override;
    int progress() const override;
    void start(const Firmware &firmware) override;
    void onProtocolAdded(const DeviceProtocol::IProtocolPtr &protocol) override;
    void onProtocolRemoved(const DeviceProtocol::IProtocolPtr &protocol) override;

private:
    void startNext();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

class CompositeTandemFwUpdateFeature : public ICompositeFwUpdateFeature
{
    Q_OBJECT

public:
    explicit CompositeTandemFwUpdateFeature(const std::shared_ptr<ITandemProtocol> &mainProtocol);
    ~CompositeTandemFwUpdateFeature() override;

    QFuture<std::true_type> init() override;
    QList<DeviceProtocol::ProductFwVersions> fwVersions() const override;
    McuOrder mcuOrders() const override;
    bool isUsbConnectionRequired(const QString &productName) const override;
    bool isReadyToStartDFU() const override;
    // Null when no named product belongs to the device.
    DeviceProtocol::IFwUpdateProcess *createUpdateProcess(const QStringList &productNames) override;

    void onPartAttached(const std::shared_ptr<ITandemProtocol> &part) override;
    void onPartDetached(const std::shared_ptr<ITandemProtocol> &part) override;

private:
    void actualizeFwVersions();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

class WirelessTandemFwUpdateFeature : public IWirelessFwUpdateFeature
{
    Q_OBJECT

public:
    // Settings key of the dongle-to-wired-device serial pairings.
    static constexpr const char *PairingMappingKey = "Workarounds/falconPairingMapping";

    explicit WirelessTandemFwUpdateFeature(const DeviceProtocol::IProtocolPtr &firstPart);
    ~WirelessTandemFwUpdateFeature() override;

    QFuture<std::true_type> init() override;
    QList<DeviceProtocol::ProductFwVersions> fwVersions() const override;
    McuOrder mcuOrders() const override;
    bool isUsbConnectionRequired(const QString &productName) const override;
    bool isReadyToStartDFU() const override;
    // Null when no named product belongs to the cable or the dongle.
    DeviceProtocol::IFwUpdateProcess *createUpdateProcess(const QStringList &productNames) override;

    bool canAttach(const DeviceProtocol::IProtocolPtr &protocol) const override;
    void attach(const DeviceProtocol::IProtocolPtr &protocol) override;
    bool isAttached(const DeviceProtocol::IProtocolPtr &protocol) const override;
    void detach(const DeviceProtocol::IProtocolPtr &protocol) override;

private:
    void actualizeFwVersions();
    void updateReadiness();
    void recordPairing();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

// Registers the composite and wireless makers.
void registerTandemPartsFwUpdate();
