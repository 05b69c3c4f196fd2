#pragma once

#include "ui/illumination/LightingEnums.h"

#include <QObject>

namespace Ui::Illumination {

// A list of directions and one active direction, which need not be listed.
class LightingDirectionModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Ui::Illumination::Directions availableDirections READ availableDirections NOTIFY
                   availableDirectionsChanged FINAL)
    Q_PROPERTY(Ui::Illumination::Direction activeDirection READ activeDirection WRITE setActiveDirection NOTIFY
                   activeDirectionChanged FINAL)

public:
    explicit LightingDirectionModel(QObject *parent = nullptr);
    ~LightingDirectionModel() override;

    [[nodiscard]] Directions availableDirections() const { return m_availableDirections; }
    void setAvailableDirections(const Directions &directions);
    [[nodiscard]] Direction activeDirection() const { return m_activeDirection; }
    void setActiveDirection(Direction direction);

signals:
    void availableDirectionsChanged();
    void activeDirectionChanged();

private:
    Directions m_availableDirections;
    Direction m_activeDirection = LightingDirection::Unknown;
};

} // namespace Ui::Illumination
