#include "profiles/properties/macros/MacrosProperty.h"

#include "foundation/Logging.h"

#include <cereal/archives/json.hpp>

NV_STATIC_LOGGING_CATEGORY(lcMacrosProperty, "profile.prop.macro")

namespace Profiles {

MacrosProperty::MacrosProperty(QObject *parent)
    : PropertyBase(parent)
{
}

MacrosProperty::~MacrosProperty() = default;

std::shared_ptr<MacrosSubproperty> MacrosProperty::makeDefaultSubproperty(const QString &key)
{
    if (const MacrosDataProviderPtr provider = MacrosDataProvider::find(key))
        return std::make_shared<MacrosSubproperty>(provider);
    // A model that reaches macros only through an attached device has no
    // limits of its own.
    qCWarning(lcMacrosProperty).noquote() << "No macros data provider for" << key << ", macros without limits";
    return std::make_shared<MacrosSubproperty>();
}

bool MacrosProperty::attachDataProvider(const QString &key, MacrosSubproperty &sub)
{
    const MacrosDataProviderPtr provider = MacrosDataProvider::find(key);
    if (!provider) {
        qCWarning(lcMacrosProperty).noquote() << "Macros of unknown model" << key << "kept aside";
        return false;
    }
    sub.setDataProvider(provider);
    if (sub.exceedsLimits()) {
        qCWarning(lcMacrosProperty).noquote()
            << "Macros of" << key << "beyond the model's limits:" << sub.macrosCount() << "macros, at most"
            << provider->maxMacrosCount() << "of at most" << provider->maxEventsCount() << "events each";
    }
    return true;
}

} // namespace Profiles

CEREAL_REGISTER_TYPE_WITH_NAME(Profiles::MacrosProperty, "MacrosProperty")
CEREAL_REGISTER_TYPE_WITH_NAME(Profiles::MacrosSubproperty, "MacrosSubproperty")
CEREAL_REGISTER_POLYMORPHIC_RELATION(Profiles::IProfileProperty, Profiles::MacrosProperty)
CEREAL_REGISTER_DYNAMIC_INIT(tavrin_profiles_properties_macros)
