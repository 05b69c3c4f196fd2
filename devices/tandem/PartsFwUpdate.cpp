#include "devices/tandem/PartsFwUpdate.h"

#include "devices/tandem/ITandemProtocol.h"

namespace {

ICompositeFwUpdateFeature::Maker &compositeMaker()
{
    static ICompositeFwUpdateFeature::Maker maker;
    return maker;
}

IWirelessFwUpdateFeature::Maker &wirelessMaker()
{
    static IWirelessFwUpdateFeature::Maker maker;
    return maker;
}

} // namespace

void ICompositeFwUpdateFeature::setMaker(Maker maker)
{
    compositeMaker() = std::move(maker);
}

std::shared_ptr<ICompositeFwUpdateFeature> ICompositeFwUpdateFeature::make(
    const std::shared_ptr<ITandemProtocol> &mainProtocol)
{
    return compositeMaker() ? compositeMaker()(mainProtocol) : nullptr;
}

void IWirelessFwUpdateFeature::setMaker(Maker maker)
{
    wirelessMaker() = std::move(maker);
}

std::shared_ptr<IWirelessFwUpdateFeature> IWirelessFwUpdateFeature::make(const DeviceProtocol::IProtocolPtr &firstPart)
{
    return wirelessMaker() ? wirelessMaker()(firstPart) : nullptr;
}
