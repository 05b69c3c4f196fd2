#include "rendering/lighting/ColorUtils.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <cmath>

NV_LOGGING_CATEGORY(lcLightingUtils, "lightings.utils")

namespace Lightings {

namespace {

int roundHalfAway(double v)
{
    return v >= 0 ? int(v + 0.5) : int(v - 0.5);
}

} // namespace

QColor withBrightness(const QColor &color, int percent)
{
    const QColor hsv = color.toHsv();
    return QColor::fromHsv(hsv.hsvHue(), hsv.hsvSaturation(), percent * hsv.value() / 100, color.alpha());
}

QRgb blendArgb(QRgb top, QRgb bottom)
{
    const double ta = qAlpha(top) / 255.0;
    const double ba = qAlpha(bottom) / 255.0;
    const double oa = 1 - (1 - ba) * (1 - ta);
    const int alpha = roundHalfAway(oa * 255);
    NV_ASSERT(alpha >= 0 && alpha <= 255, QStringLiteral("Invalid alpha: %1").arg(alpha));
    if (alpha == 0)
        return 0;

    const auto channel = [&](int b, int t) { return roundHalfAway(b * ba * (1 - ta) / oa + t * ta / oa); };
    const int red = channel(qRed(bottom), qRed(top));
    NV_ASSERT(red >= 0 && red <= 255, QStringLiteral("Invalid red: %1").arg(red));
    const int green = channel(qGreen(bottom), qGreen(top));
    NV_ASSERT(green >= 0 && green <= 255, QStringLiteral("Invalid green: %1").arg(green));
    const int blue = channel(qBlue(bottom), qBlue(top));
    NV_ASSERT(blue >= 0 && blue <= 255, QStringLiteral("Invalid blue: %1").arg(blue));
    return QRgb(alpha) << 24 | QRgb(red) << 16 | QRgb(green) << 8 | QRgb(blue);
}

QColor blendColors(const QColor &top, const QColor &bottom)
{
    return QColor::fromRgba(blendArgb(top.rgba(), bottom.rgba()));
}

double toRadians(double degrees)
{
    return degrees * 3.141592653589793 / 180;
}

double directionAngle(ParamsEnumNs::Direction direction)
{
    switch (direction) {
    case ParamsEnumNs::Up:
        return toRadians(270);
    case ParamsEnumNs::Down:
        return toRadians(90);
    case ParamsEnumNs::Left:
        return toRadians(180);
    case ParamsEnumNs::Right:
        return toRadians(0);
    default:
        NV_ASSERT(false, QStringLiteral("Invalid direction %1").arg(int(direction)));
    }
    return 0;
}

QPoint startPoint(const QRect &rect, ParamsEnumNs::Direction direction)
{
    switch (direction) {
    case ParamsEnumNs::Up:
        return {rect.x() + rect.width() / 2, rect.y() + rect.height()};
    case ParamsEnumNs::Down:
        return {rect.x() + rect.width() / 2, rect.y()};
    case ParamsEnumNs::Left:
        return {rect.x() + rect.width(), rect.y() + rect.height() / 2};
    case ParamsEnumNs::Right:
        return {rect.x(), rect.y() + rect.height() / 2};
    default:
        NV_ASSERT(false, QStringLiteral("Invalid direction %1").arg(int(direction)));
    }
    return {};
}

double fraction(double value)
{
    double whole = 0;
    const double part = std::modf(value, &whole);
    return part < 0 ? part + 1 : part;
}

double projectedDistance(const QPoint &origin, const QPoint &point, double angle)
{
    const auto dy = qint64(point.y()) - qint64(origin.y());
    const auto dx = qint64(point.x()) - qint64(origin.x());
    return std::abs(std::sin(angle) * double(dy) + std::cos(angle) * double(dx));
}

} // namespace Lightings
