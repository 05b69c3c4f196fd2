#pragma once

#include "devices/abstraction/DeviceController.h"

#include <memory>

namespace Profiles {

// Empty when the device has no protocol yet or did not attach the feature
// its manifest lists.
template <class Feature>
[[nodiscard]] std::shared_ptr<Feature> deviceFeature(const DeviceController &dev, DeviceManifest::FeatureId id)
{
    const auto protocol = dev.protocol();
    return protocol ? std::dynamic_pointer_cast<Feature>(protocol->feature(id)) : nullptr;
}

} // namespace Profiles
