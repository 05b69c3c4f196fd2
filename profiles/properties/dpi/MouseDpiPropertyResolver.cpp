#include "profiles/properties/dpi/MouseDpiPropertyResolver.h"

#include "devices/abstraction/IMouse.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/core/Profile.h"
#include "profiles/properties/dpi/MouseDpiProperty.h"

NV_STATIC_LOGGING_CATEGORY(lcDpiResolver, "profile.prop_resolver.dpi")

namespace Profiles {

MouseDpiPropertyResolver::MouseDpiPropertyResolver(const DeviceControllerPtr &dev, QObject *parent)
    : PropertyResolverBase(dev, parent)
{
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
        qCWarning(lcDpiResolver) << device() << "has no mouse feature, DPI levels not compared.";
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
        qCWarning(lcDpiResolver) << device() << "has no mouse feature, DPI levels not imported.";
        return;
    }
    const auto sub = subproperty(profile);
    NV_ASSERT(sub, QString());
    sub->setDpiConfig(MouseDpi::fromDeviceDpiConfig(feature->dpiConfig()));
}

std::shared_ptr<DeviceProtocol::IMouse> MouseDpiPropertyResolver::activeFeature() const
{
    return deviceFeature<DeviceProtocol::IMouse>(DeviceManifest::FeatureId::Mouse);
}

std::shared_ptr<MouseDpiSubproperty> MouseDpiPropertyResolver::subproperty(const Profile &profile) const
{
    const DeviceControllerPtr dev = device();
    // Getting the property creates it when missing, which is no visible change.
    auto &mutableProfile = const_cast<Profile &>(profile);
    const auto property = mutableProfile.property<MouseDpiProperty>(dev);
    if (!property)
        return {};
    return property->typedSubproperty(subpropertyKey(dev));
}

} // namespace Profiles
