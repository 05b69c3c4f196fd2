#include "profiles/properties/mediadock/MediaDockProperty.h"

#include <cereal/archives/json.hpp>

#include "profiles/properties/mediadock/MediaDockRecord.h"

namespace Profiles {

MediaDockProperty::MediaDockProperty(QObject *parent)
    : PropertyBase(parent)
{
}

MediaDockProperty::~MediaDockProperty() = default;

namespace MediaDock::Record {

void throwConversionError(const std::string &text, const char *typeName)
{
    throw cereal::Exception(
            QStringLiteral("Failed to convert \"%1\" to \"%2\".")
                    .arg(QString::fromStdString(text), QString::fromLatin1(typeName))
                    .toStdString());
}

} // namespace MediaDock::Record

} // namespace Profiles

CEREAL_CLASS_VERSION(Profiles::MediaDockProperty, 1000)
CEREAL_REGISTER_TYPE_WITH_NAME(Profiles::MediaDockProperty, "MediaDockProperty")
CEREAL_REGISTER_TYPE_WITH_NAME(Profiles::MediaDockSubproperty, "MediaDockSubproperty")
CEREAL_REGISTER_POLYMORPHIC_RELATION(Profiles::IProfileProperty, Profiles::MediaDockProperty)
CEREAL_REGISTER_DYNAMIC_INIT(tavrin_profiles_properties_mediadock)
