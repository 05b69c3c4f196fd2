#include "profiles/properties/dpi/MouseDpiProperty.h"

#include <cereal/archives/json.hpp>

namespace Profiles {

MouseDpiProperty::MouseDpiProperty(QObject *parent)
    : PropertyBase(parent)
{
}

MouseDpiProperty::~MouseDpiProperty() = default;

} // namespace Profiles

CEREAL_CLASS_VERSION(Profiles::MouseDpiProperty, 1000)
CEREAL_CLASS_VERSION(Profiles::MouseDpiSubproperty, 1000)
CEREAL_REGISTER_TYPE_WITH_NAME(Profiles::MouseDpiProperty, "MouseDpiProperty")
CEREAL_REGISTER_TYPE_WITH_NAME(Profiles::MouseDpiSubproperty, "MouseDpiSubproperty")
CEREAL_REGISTER_POLYMORPHIC_RELATION(Profiles::IProfileProperty, Profiles::MouseDpiProperty)
CEREAL_REGISTER_DYNAMIC_INIT(tavrin_profiles_properties_dpi)
