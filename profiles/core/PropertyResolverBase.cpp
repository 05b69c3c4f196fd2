#include "profiles/core/PropertyResolverBase.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

NV_STATIC_LOGGING_CATEGORY(lcPropertyResolver, "profile.prop_resolver")

namespace Profiles {

PropertyResolverBase::PropertyResolverBase(const DeviceControllerPtr &dev, QObject *parent)
    : IProfilePropertyResolver(parent)
    , m_device(dev)
{
    NV_ASSERT(dev, QString());
}

PropertyResolverBase::~PropertyResolverBase() = default;

DeviceControllerPtr PropertyResolverBase::device() const
{
    DeviceControllerPtr dev = m_device.lock();
    NV_ASSERT(dev, "Failed to get active feature, device is not available.");
    return dev;
}

} // namespace Profiles
