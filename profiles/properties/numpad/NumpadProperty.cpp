#include "profiles/properties/numpad/NumpadProperty.h"

#include <cereal/archives/json.hpp>

namespace Profiles {

NumpadProperty::NumpadProperty(QObject *parent)
    : PropertyBase(parent)
{
}

NumpadProperty::~NumpadProperty() = default;

} // namespace Profiles

CEREAL_CLASS_VERSION(Profiles::NumpadProperty, 1000)
// 1001: custom sources name the asset file with its extension.
CEREAL_CLASS_VERSION(Profiles::NumpadSubproperty, 1001)
CEREAL_REGISTER_TYPE_WITH_NAME(Profiles::NumpadProperty, "NumpadProperty")
CEREAL_REGISTER_TYPE_WITH_NAME(Profiles::NumpadSubproperty, "NumpadSubproperty")
CEREAL_REGISTER_POLYMORPHIC_RELATION(Profiles::IProfileProperty, Profiles::NumpadProperty)
CEREAL_REGISTER_DYNAMIC_INIT(tavrin_profiles_properties_numpad)
