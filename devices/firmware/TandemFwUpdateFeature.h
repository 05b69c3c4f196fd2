#pragma once

#include "devices/adapters/TandemFeatureBase.h"
#include "devices/abstraction/IFwUpdate.h"

#include <QVersionNumber>

class TandemDeviceFactory;

// The firmware versions of one Tandem device reached over its own USB
// connection, and the update process for it. GUI thread only.
class TandemFwUpdateFeature : public TandemFeatureBase<DeviceProtocol::IFwUpdate>
{
    Q_OBJECT

public:
    // Stands for an MCU that is there but whose version cannot be told.
    static const QVersionNumber PlaceholderVersion;

    explicit TandemFwUpdateFeature(const std::shared_ptr<ITandemProtocol> &protocol);
    ~TandemFwUpdateFeature() override;

    QFuture<std::true_type> init() override;
    QList<DeviceProtocol::ProductFwVersions> fwVersions() const override;
    McuOrder mcuOrders() const override;
    bool isUsbConnectionRequired(const QString &productName) const override;
    bool isReadyToStartDFU() const override;
    DeviceProtocol::IFwUpdateProcess *createUpdateProcess(const QStringList &productNames) override;

private:
    // Single-flight: a trigger during a read reads once more afterwards.
    QFuture<std::true_type> actualizeFwInfo();
    void runActualize();
    void setFwVersions(const QList<QVersionNumber> &versions);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

// Gives the factory the firmware-update adapter's maker.
void registerTandemFwUpdate(TandemDeviceFactory &factory);
