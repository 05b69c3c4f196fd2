#include "devices/tandem/TandemDummyNodeProtocol.h"

#include "foundation/FutureUtils.h"

TandemDummyNodeProtocol::TandemDummyNodeProtocol(const DeviceManifest::Manifest &manifest,
                                                 const QString &serialNumber, const QUuid &id,
                                                 const DeviceProtocol::IProtocolPtr &parentProtocol)
    : IProtocol(manifest, id, parentProtocol)
{
    // An empty text still counts as set.
    setSerialNumber(serialNumber.isNull() ? QStringLiteral("") : serialNumber);
}

TandemDummyNodeProtocol::~TandemDummyNodeProtocol() = default;

QFuture<std::true_type> TandemDummyNodeProtocol::init()
{
    return FutureUtils::makeCompletionFuture();
}

QFuture<std::true_type> TandemDummyNodeProtocol::deinit()
{
    return FutureUtils::makeCompletionFuture();
}

bool TandemDummyNodeProtocol::isEmulated() const
{
    return false;
}

bool TandemDummyNodeProtocol::isDummy() const
{
    return true;
}

bool TandemDummyNodeProtocol::hasFeature(DeviceManifest::FeatureId) const
{
    return false;
}

std::shared_ptr<DeviceProtocol::IFeature> TandemDummyNodeProtocol::feature(DeviceManifest::FeatureId)
{
    return nullptr;
}

std::shared_ptr<const DeviceProtocol::IFeature> TandemDummyNodeProtocol::feature(DeviceManifest::FeatureId) const
{
    return nullptr;
}
