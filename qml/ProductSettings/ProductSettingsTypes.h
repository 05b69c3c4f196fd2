#pragma once

#include "ui/productsettings/KeyboardProductSettingsModel.h"
#include "ui/productsettings/MouseProductSettingsModel.h"
#include "ui/productsettings/ProductSettingsController.h"
#include "ui/qmlutils/ComboBoxModel.h"

#include <QtQml/qqml.h>

// The product settings models by name for QML; the core model makes them.
namespace Nv::ProductSettings {

struct KeyboardProductSettingsModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::ProductSettings::KeyboardProductSettingsModel)
    QML_NAMED_ELEMENT(KeyboardProductSettingsModel)
    QML_UNCREATABLE("")
};

struct MouseProductSettingsModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::ProductSettings::MouseProductSettingsModel)
    QML_NAMED_ELEMENT(MouseProductSettingsModel)
    QML_UNCREATABLE("")
};

struct ProductSettingsControllerForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::ProductSettings::ProductSettingsController)
    QML_NAMED_ELEMENT(ProductSettingsController)
    QML_UNCREATABLE("")
};

} // namespace Nv::ProductSettings

namespace Nv::ProductSettings {

// The settings models' choice lists, known to the tools without a name.
struct ComboBoxModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::ComboBoxModel)
    QML_ANONYMOUS
};

} // namespace Nv::ProductSettings
