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

struct LanguageForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::AppSettings::Language)
    QML_NAMED_ELEMENT(Language)
    QML_UNCREATABLE("")
};

} // namespace Nv::AppSettings
