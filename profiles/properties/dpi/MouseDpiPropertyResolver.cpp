#include "profiles/properties/dpi/MouseDpiPropertyResolver.h"

#include "devices/abstraction/IMouse.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/core/Profile.h"
#include "profiles/properties/dpi/MouseDpiProperty.h"

NV_STATIC_LOGGING_CATEGORY(lcDpiResolver, "profile.prop_resolver.dpi")

namespace Profiles {

struct MouseDpiPropertyResolver::Impl
{
    std::weak_ptr<DeviceController> device;
};

MouseDpiPropertyResolver::MouseDpiPropertyResolver(const DeviceControllerPtr &dev, QObject *parent)
    : IProfilePropertyResolver(parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(dev, QString());
    m_impl->device = dev;
}

MouseDpiPropertyResolver::~MouseDpiPropertyResolver() = default;

QString MouseDpiPropertyResolver::propertyName() const
{
    return QStringLiteral("MouseDpiProperty");
}

bool MouseDpiPropertyResolver::hasConflict(const Profile &profile) const
{
    const auto feature = activeFeature();
    if (!feature) {
        qCWarning(lcDpiResolver) << impl().device.lock() << "has no mouse feature, DPI levels not compared.";
        return false;
    }
    const auto sub = subproperty(profile);
    NV_ASSERT(sub, QString());
    // The selected level counts: a mouse switched while nobody watched differs.
    return MouseDpi::fromDeviceDpiConfig(feature->dpiConfig()) != sub->dpiConfig();
}

void MouseDpiPropertyResolver::importFromDevice(Profile &profile)
{
    const auto feature = activeFeature();
    if (!feature) {
        qCWarning(lcDpiResolver) << impl().device.lock() << "has no mouse feature, DPI levels not imported.";
        return;
    }
    const auto sub = subproperty(profile);
    NV_ASSERT(sub, QString());
    sub->setDpiConfig(MouseDpi::fromDeviceDpiConfig(feature->dpiConfig()));
}

std::shared_ptr<DeviceProtocol::IMouse> MouseDpiPropertyResolver::activeFeature() const
{
    const DeviceControllerPtr dev = impl().device.lock();
    NV_ASSERT(dev, "Failed to get active feature, device is not available.");
    return std::dynamic_pointer_cast<DeviceProtocol::IMouse>(dev->protocol()->feature(DeviceManifest::FeatureId::Mouse));
}

std::shared_ptr<MouseDpiSubproperty> MouseDpiPropertyResolver::subproperty(const Profile &profile) const
{
    const DeviceControllerPtr dev = impl().device.lock();
    NV_ASSERT(dev, "Failed to get subproperty, device is not available.");
    // Getting the property creates it when missing, which is no visible change.
    auto &mutableProfile = const_cast<Profile &>(profile);
    const auto property = mutableProfile.property<MouseDpiProperty>(dev);
    if (!property)
        return {};
    return property->typedSubproperty(subpropertyKey(dev));
}

} // namespace Profiles
