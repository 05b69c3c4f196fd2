#include "rendering/svg/SvgParameters.h"

#include <QtMath>

#include <cmath>

namespace Ui::SvgUtils {

bool fuzzyEqual(double a, double b)
{
    if (a == 0 || b == 0)
        return std::abs(a - b) <= 1e-12;
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

bool fuzzyEqual(const QPointF &a, const QPointF &b)
{
    return fuzzyEqual(a.x(), b.x()) && fuzzyEqual(a.y(), b.y());
}

QtCompatibleArcToCommandParams toQtCompatibleArcToParams(const ArcToCommandParams &params,
                                                         const QPointF &cursorPosition,
                                                         bool coordsAreRelative)
{
    // Endpoint to centre parameterisation of the SVG implementation notes.
    // Radii are used as given: too small ones yield NaN rather than being
    // enlarged, and callers pass NaN on to arcTo, which ignores it.
    const double rx = params.xRadius;
    const double ry = params.yRadius;
    const double x1 = cursorPosition.x();
    const double y1 = cursorPosition.y();
    double x2 = params.endPointX;
    double y2 = params.endPointY;
    if (coordsAreRelative) {
        x2 += x1;
        y2 += y1;
    }

    const double phi = qDegreesToRadians(params.angle);
    const double cosPhi = std::cos(phi);
    const double sinPhi = std::sin(phi);
    const double dx = (x1 - x2) / 2;
    const double dy = (y1 - y2) / 2;
    const double x1p = cosPhi * dx + sinPhi * dy;
    const double y1p = -sinPhi * dx + cosPhi * dy;

    const double rx2 = rx * rx;
    const double ry2 = ry * ry;
    const double q = (rx2 * ry2 - rx2 * y1p * y1p - ry2 * x1p * x1p) / (rx2 * y1p * y1p + ry2 * x1p * x1p);
    double k = std::sqrt(q);
    if (params.isLargeArc == params.isClockwiseTurningArc)
        k = -k;
    const double cxp = k * rx * y1p / ry;
    const double cyp = -k * ry * x1p / rx;
    const double cx = cosPhi * cxp - sinPhi * cyp + (x1 + x2) / 2;
    const double cy = sinPhi * cxp + cosPhi * cyp + (y1 + y2) / 2;

    const double ux = (x1p - cxp) / rx;
    const double uy = (y1p - cyp) / ry;
    const double vx = (-x1p - cxp) / rx;
    const double vy = (-y1p - cyp) / ry;
    double theta1 = qRadiansToDegrees(std::acos(ux / std::hypot(ux, uy)));
    if (!(uy > 0))
        theta1 = -theta1;
    double delta = qRadiansToDegrees(std::acos((ux * vx + uy * vy) / (std::hypot(ux, uy) * std::hypot(vx, vy))));
    if (!(ux * vy - uy * vx > 0))
        delta = -delta;
    if (!params.isClockwiseTurningArc && delta > 0)
        delta -= 360;
    else if (params.isClockwiseTurningArc && delta < 0)
        delta += 360;

    QtCompatibleArcToCommandParams result;
    result.center = QPointF(cx, cy);
    result.radiusX = rx;
    result.radiusY = ry;
    // theta1 is measured from the ellipse's rotated x axis; adding the
    // rotation states it in the picture, which is exact for circular arcs
    // (the only ones path data may hold).
    result.startAngle = -(theta1 + params.angle);
    result.sweepLength = -delta;
    result.endPoint = QPointF(x2, y2);
    return result;
}

void registerSvgMetaTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<CubicToCommandParams>();
        qRegisterMetaType<SmoothCubicToCommandParams>();
        qRegisterMetaType<QuadToCommandParams>();
        qRegisterMetaType<ArcToCommandParams>();
        qRegisterMetaType<QtCompatibleArcToCommandParams>();
        qRegisterMetaType<SvgParameters>();
        qRegisterMetaType<SvgCommandType>();
        qRegisterMetaType<QList<QPointF>>();
        qRegisterMetaType<QList<double>>();
        qRegisterMetaType<QList<CubicToCommandParams>>();
        qRegisterMetaType<QList<SmoothCubicToCommandParams>>();
        qRegisterMetaType<QList<QuadToCommandParams>>();
        qRegisterMetaType<QList<ArcToCommandParams>>();
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace Ui::SvgUtils
