#include "ui/core/DeviceFeatures.h"

#include "foundation/NvAssert.h"

namespace Ui {

std::shared_ptr<DeviceProtocol::IBattery> okBattery(const DeviceProtocol::IProtocolPtr &protocol,
                                                    const QLoggingCategory &category)
{
    using DeviceManifest::FeatureId;
    if (protocol->status() != DeviceProtocol::IProtocol::Status::Ok || !protocol->hasFeature(FeatureId::Battery))
        return nullptr;
    auto batteryFeature = std::dynamic_pointer_cast<DeviceProtocol::IBattery>(protocol->feature(FeatureId::Battery));
    NV_ASSERT_CAT(category, batteryFeature, QString());
    return batteryFeature;
}

} // namespace Ui
