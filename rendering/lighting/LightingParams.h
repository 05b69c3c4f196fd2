#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>

#include <utility>

namespace Lightings {

namespace ParamsEnumNs {
Q_NAMESPACE

enum Direction {
    Unknown = 0,
    Up = 1,
    Down = 2,
    Left = 3,
    Right = 4,
    Clockwise = 5,
    Counterclockwise = 6,
};
Q_ENUM_NS(Direction)

} // namespace ParamsEnumNs

inline constexpr int MinSpeed = 1;
inline constexpr int MaxSpeed = 100;
inline constexpr int MinBrightness = 0;
inline constexpr int MaxBrightness = 100;

// Colour points (colour, position in [0, 1]) in ascending position order.
using ColorTransition = QList<std::pair<QColor, double>>;

// What an effect is configured with; each effect checks the fields it uses.
struct LightingParams
{
    QList<QColor> colors;
    ColorTransition colorTransition;
    int direction = ParamsEnumNs::Unknown;
    int speed = MinSpeed;
    int brightness = MaxBrightness;

    friend bool operator==(const LightingParams &, const LightingParams &) = default;
};

// What every effect reads on every frame, one entry per LED in the player's order.
struct FrameParams
{
    QList<QPoint> ledPositions;
    QList<qint64> keyPressTime;
    QRect boundingRect;
    int columnWidth = 0;
};

} // namespace Lightings
