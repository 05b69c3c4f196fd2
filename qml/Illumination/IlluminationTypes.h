#pragma once

#include "ui/illumination/BaseLightingEffectModel.h"
#include "ui/illumination/CustomEffectsModel.h"
#include "ui/illumination/GeneralEffectModel.h"
#include "ui/illumination/IlluminationModel.h"
#include "ui/illumination/LightingDirectionModel.h"
#include "ui/illumination/LightingEffectsListModel.h"
#include "ui/illumination/LightingEnums.h"
#include "ui/illumination/LightingLayerModel.h"
#include "ui/illumination/LightingLayersModel.h"

#include <QtQml/qqml.h>

// The lighting screen's models and enumerations by name for QML. The root
// model and the direction model are made by QML too; the others come from the
// root model. The models stay free of QML.
namespace Nv::Illumination {

struct BaseLightingEffectModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Illumination::BaseLightingEffectModel)
    QML_ANONYMOUS
};

struct CustomEffectsModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Illumination::CustomEffectsModel)
    QML_NAMED_ELEMENT(CustomEffectsModel)
    QML_UNCREATABLE("")
};

struct GeneralEffectModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Illumination::GeneralEffectModel)
    QML_NAMED_ELEMENT(GeneralEffectModel)
    QML_UNCREATABLE("")
};

struct IlluminationModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Illumination::IlluminationModel)
    QML_NAMED_ELEMENT(IlluminationModel)
};

namespace LightingColorModeForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Ui::Illumination::LightingColorMode)
QML_NAMED_ELEMENT(LightingColorMode)
} // namespace LightingColorModeForeign

namespace LightingDirectionForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Ui::Illumination::LightingDirection)
QML_NAMED_ELEMENT(LightingDirection)
} // namespace LightingDirectionForeign

struct LightingDirectionModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Illumination::LightingDirectionModel)
    QML_NAMED_ELEMENT(LightingDirectionModel)
};

namespace LightingEffectForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Ui::Illumination::LightingEffect)
QML_NAMED_ELEMENT(LightingEffect)
} // namespace LightingEffectForeign

struct LightingEffectsListModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Illumination::LightingEffectsListModel)
    QML_NAMED_ELEMENT(LightingEffectsListModel)
    QML_UNCREATABLE("")
};

struct QAbstractItemModelForeign
{
    Q_GADGET
    QML_FOREIGN(QAbstractItemModel)
    QML_ANONYMOUS
};

struct LightingLayerModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Illumination::LightingLayerModel)
    QML_NAMED_ELEMENT(LightingLayerModel)
    QML_UNCREATABLE("")
};

struct LightingLayersModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Illumination::LightingLayersModel)
    QML_NAMED_ELEMENT(LightingLayersModel)
    QML_UNCREATABLE("")
};

namespace LightingModeForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Ui::Illumination::LightingMode)
QML_NAMED_ELEMENT(LightingMode)
} // namespace LightingModeForeign

} // namespace Nv::Illumination
