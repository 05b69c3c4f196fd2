#pragma once

#include "rendering/lighting/LightingParams.h"

#include <QColor>
#include <QPoint>
#include <QRect>

namespace Lightings {

// The colours spread evenly over [0, 1]; needs at least two.
[[nodiscard]] ColorTransition makeColorTransition(const QList<QColor> &colors);
// The gradient's colour at `position`; below the first point the first colour,
// above the last the last one. An empty transition gives an invalid colour.
[[nodiscard]] QColor colorAt(const ColorTransition &transition, double position);
// A transition whose points' channels are read once, for lookups per LED;
// `colorAt` on it gives what `colorAt` on the transition gives.
class PreparedTransition
{
public:
    PreparedTransition() = default;
    explicit PreparedTransition(const ColorTransition &transition);

    [[nodiscard]] QColor colorAt(double position) const;

private:
    struct Point
    {
        QColor color;
        double position;
        int red, green, blue, alpha;
    };
    QList<Point> m_points;
};

// A computed channel rounded to a byte; out of range is a broken invariant.
[[nodiscard]] int toByte(double channel);

// Scales the HSV value by `percent`; hue, saturation and alpha stay.
[[nodiscard]] QColor withBrightness(const QColor &color, int percent);
// `top` laid over `bottom`, both unpremultiplied 0xAARRGGBB.
[[nodiscard]] QRgb blendArgb(QRgb top, QRgb bottom);
[[nodiscard]] QColor blendColors(const QColor &top, const QColor &bottom);

[[nodiscard]] double toRadians(double degrees);
// The angle of travel of a straight direction (Up, Down, Left, Right).
[[nodiscard]] double directionAngle(ParamsEnumNs::Direction direction);
// Where a straight direction starts on `rect`: the middle of the opposite edge.
[[nodiscard]] QPoint startPoint(const QRect &rect, ParamsEnumNs::Direction direction);
// The fractional part in [0, 1).
[[nodiscard]] double fraction(double value);
// Distance of `point` from the line through `origin` across `angle`.
[[nodiscard]] double projectedDistance(const QPoint &origin, const QPoint &point, double angle);

[[nodiscard]] inline bool isStraightDirection(int direction)
{
    return direction >= ParamsEnumNs::Up && direction <= ParamsEnumNs::Right;
}

} // namespace Lightings
