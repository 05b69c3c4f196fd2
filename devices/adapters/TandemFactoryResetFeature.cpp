#include "devices/adapters/TandemFactoryResetFeature.h"

#include "foundation/FutureUtils.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/features/DeviceInfoFeature.h"

QFuture<std::true_type> TandemFactoryResetFeature::init()
{
    return FutureUtils::makeCompletionFuture();
}

void TandemFactoryResetFeature::factoryReset()
{
    const auto owner = protocol();
    if (!owner)
        return;
    (void)facade()->deviceInfoFeature()->factoryReset(owner->serialNumber());
}
