#pragma once

#include "ui/appsettings/AppSettingsModel.h"

#include <QtQml/qqml.h>

// The QML names of the settings model (the core model hands QML the only
// instance) and of the languages' enumeration.
namespace Nv::AppSettings {

struct AppSettingsModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::AppSettings::AppSettingsModel)
    QML_NAMED_ELEMENT(AppSettingsModel)
    QML_UNCREATABLE("")
};

namespace LanguageForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Ui::AppSettings::Language)
QML_NAMED_ELEMENT(Language)
} // namespace LanguageForeign

} // namespace Nv::AppSettings
