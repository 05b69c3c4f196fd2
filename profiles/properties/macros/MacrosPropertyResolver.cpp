#include "profiles/properties/macros/MacrosPropertyResolver.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/core/Profile.h"
#include "profiles/properties/macros/MacrosProperty.h"

#include <algorithm>

NV_STATIC_LOGGING_CATEGORY(lcMacrosResolver, "profile.prop_resolver.macros")

using DeviceProtocol::Macros::Macro;

namespace Profiles {

MacrosPropertyResolver::MacrosPropertyResolver(const DeviceControllerPtr &dev, QObject *parent)
    : PropertyResolverBase(dev, parent)
{
}

MacrosPropertyResolver::~MacrosPropertyResolver() = default;

bool MacrosPropertyResolver::sameContent(const Macro &a, const Macro &b)
{
    return a.name == b.name && a.config == b.config && a.events == b.events;
}

QString MacrosPropertyResolver::propertyName() const
{
    return QStringLiteral("MacrosProperty");
}

std::shared_ptr<DeviceProtocol::IMacros> MacrosPropertyResolver::feature() const
{
    return deviceFeature<DeviceProtocol::IMacros>(DeviceManifest::FeatureId::Macros);
}

bool MacrosPropertyResolver::hasConflict(const Profile &profile) const
{
    const auto feature = this->feature();
    if (!feature) {
        qCWarning(lcMacrosResolver).noquote().nospace()
            << "Macros not compared: " << device() << " has no macros feature";
        return false;
    }
    // Compared with what the actualizer would write; a profile without the
    // model's list holds the default, which is none.
    QList<Macro> profileMacros;
    if (const auto sub = storedSubproperty<MacrosProperty>(profile))
        profileMacros = sub->writableMacros();
    const QList<Macro> deviceMacros = feature->macros();
    return !std::equal(deviceMacros.cbegin(), deviceMacros.cend(), profileMacros.cbegin(), profileMacros.cend(),
                       sameContent);
}

void MacrosPropertyResolver::importFromDevice(Profile &profile)
{
    const auto feature = this->feature();
    if (!feature) {
        qCWarning(lcMacrosResolver).noquote().nospace()
            << "Macros not imported: " << device() << " has no macros feature";
        return;
    }
    const auto sub = profile.subproperty<MacrosProperty>(device());
    NV_ASSERT(sub, QString());
    sub->setMacros(feature->macros());
}

} // namespace Profiles
