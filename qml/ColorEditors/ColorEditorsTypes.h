#pragma once

#include "ui/coloreditors/ColorModel.h"
#include "ui/coloreditors/ColorPresetsListModel.h"
#include "ui/coloreditors/ColorVariant.h"
#include "ui/coloreditors/GradientModel.h"

#include <QtQml/qqml.h>

// The colour editors' native types by name for QML. The types stay free of
// QML registration, so that the lighting models use them without a module.
namespace Nv::ColorEditors {

struct ColorModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::ColorModel)
    QML_NAMED_ELEMENT(ColorModel)
};

namespace ColorTypeForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Ui::ColorType)
QML_NAMED_ELEMENT(ColorType)
} // namespace ColorTypeForeign

struct ColorVariantForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::ColorVariant)
    QML_VALUE_TYPE(colorVariant)
};

struct GradientModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::GradientModel)
    QML_NAMED_ELEMENT(GradientModel)
};

struct GradientPointForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::GradientPoint)
    QML_VALUE_TYPE(gradientPoint)
};

// One instance per engine, made on first use and owned by the engine.
struct GradientPresetsListModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::GradientPresetsListModel)
    QML_NAMED_ELEMENT(GradientPresetsListModel)
    QML_SINGLETON
};

namespace PresetForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Ui::Preset)
QML_NAMED_ELEMENT(Preset)
} // namespace PresetForeign

struct SingleColorPresetsListModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::SingleColorPresetsListModel)
    QML_NAMED_ELEMENT(SingleColorPresetsListModel)
    QML_SINGLETON
};

} // namespace Nv::ColorEditors
