#include "ui/illumination/BaseLightingEffectModel.h"

namespace Ui::Illumination {

BaseLightingEffectModel::BaseLightingEffectModel(QObject *parent)
    : QObject(parent)
{
    registerLightingMetaTypes();
}

BaseLightingEffectModel::~BaseLightingEffectModel() = default;

} // namespace Ui::Illumination
