#pragma once

#include "devices/abstraction/IProtocol.h"

// Stands in for the device a dongle is paired with while that device has no
// session: it shows the model and serial number and talks to nothing.
class TandemDummyNodeProtocol : public DeviceProtocol::IProtocol
{
    Q_OBJECT

public:
    TandemDummyNodeProtocol(const DeviceManifest::Manifest &manifest, const QString &serialNumber, const QUuid &id,
                            const DeviceProtocol::IProtocolPtr &parentProtocol);
    ~TandemDummyNodeProtocol() override;

    QFuture<std::true_type> init() override;
    QFuture<std::true_type> deinit() override;
    bool isEmulated() const override;
    bool isDummy() const override;
    bool hasFeature(DeviceManifest::FeatureId id) const override;
    std::shared_ptr<DeviceProtocol::IFeature> feature(DeviceManifest::FeatureId id) override;
    std::shared_ptr<const DeviceProtocol::IFeature> feature(DeviceManifest::FeatureId id) const override;
};
