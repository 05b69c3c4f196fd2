#include "profiles/properties/macros/MacrosPropertyResolver.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/core/Profile.h"
#include "profiles/properties/macros/MacrosProperty.h"

#include <algorithm>

NV_STATIC_LOGGING_CATEGORY(lcMacrosResolver, "profile.prop_resolver.macros")

using DeviceProtocol::Macros::Macro;

namespace Profiles {

namespace {

bool sameContent(const Macro &a, const Macro &b)
{
    return a.name == b.name && a.config == b.config && a.events == b.events;
}

} // namespace

struct MacrosPropertyResolver::Impl
{
    std::weak_ptr<DeviceController> device;
};

MacrosPropertyResolver::MacrosPropertyResolver(const DeviceControllerPtr &dev, QObject *parent)
    : IProfilePropertyResolver(parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(dev, QString());
    impl().device = dev;
}

MacrosPropertyResolver::~MacrosPropertyResolver() = default;

QString MacrosPropertyResolver::propertyName() const
{
    return QStringLiteral("MacrosProperty");
}

std::shared_ptr<DeviceProtocol::IMacros> MacrosPropertyResolver::feature() const
{
    const DeviceControllerPtr dev = impl().device.lock();
    NV_ASSERT(dev, "Failed to get active feature, device is not available.");
    const DeviceProtocol::IProtocolPtr protocol = dev->protocol();
    if (!protocol)
        return {};
    return std::dynamic_pointer_cast<DeviceProtocol::IMacros>(protocol->feature(DeviceManifest::FeatureId::Macros));
}

bool MacrosPropertyResolver::hasConflict(const Profile &profile) const
{
    const auto feature = this->feature();
    if (!feature) {
        qCWarning(lcMacrosResolver).noquote().nospace()
            << "Macros not compared: " << impl().device.lock() << " has no macros feature";
        return false;
    }
    const DeviceControllerPtr dev = impl().device.lock();
    NV_ASSERT(dev, "Failed to get subproperty, device is not available.");
    // Compared with what the actualizer would write; a profile without the
    // model's list holds the default, which is none.
    QList<Macro> profileMacros;
    if (const auto property = std::dynamic_pointer_cast<MacrosProperty>(profile.findProperty(typeid(MacrosProperty)))) {
        const auto &subs = property->subs();
        if (const auto found = subs.find(subpropertyKey(dev)); found != subs.end())
            profileMacros = found->second->writableMacros();
    }
    const QList<Macro> deviceMacros = feature->macros();
    return !std::equal(deviceMacros.cbegin(), deviceMacros.cend(), profileMacros.cbegin(), profileMacros.cend(),
                       sameContent);
}

void MacrosPropertyResolver::importFromDevice(Profile &profile)
{
    const auto feature = this->feature();
    if (!feature) {
        qCWarning(lcMacrosResolver).noquote().nospace()
            << "Macros not imported: " << impl().device.lock() << " has no macros feature";
        return;
    }
    const DeviceControllerPtr dev = impl().device.lock();
    NV_ASSERT(dev, "Failed to get subproperty, device is not available.");
    const auto sub = profile.subproperty<MacrosProperty>(dev);
    NV_ASSERT(sub, QString());
    sub->setMacros(feature->macros());
}

} // namespace Profiles
