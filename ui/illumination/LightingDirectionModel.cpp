#include "ui/illumination/LightingDirectionModel.h"

namespace Ui::Illumination {

LightingDirectionModel::LightingDirectionModel(QObject *parent)
    : QObject(parent)
{
    registerLightingMetaTypes();
}

LightingDirectionModel::~LightingDirectionModel() = default;

void LightingDirectionModel::setAvailableDirections(const Directions &directions)
{
    if (directions == m_availableDirections)
        return;
    m_availableDirections = directions;
    emit availableDirectionsChanged();
}

void LightingDirectionModel::setActiveDirection(Direction direction)
{
    if (direction == m_activeDirection)
        return;
    m_activeDirection = direction;
    emit activeDirectionChanged();
}

} // namespace Ui::Illumination
