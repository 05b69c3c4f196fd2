#include "rendering/lighting/ColorUtils.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <cmath>

NV_LOGGING_CATEGORY(lcColorTransition, "lightings.color_transition")

namespace Lightings {

ColorTransition makeColorTransition(const QList<QColor> &colors)
{
    NV_ASSERT(colors.size() >= 2, QStringLiteral("Too few colors: %1").arg(colors.size()));
    const double step = 1.0 / double(colors.size() - 1);
    ColorTransition transition;
    transition.reserve(colors.size());
    for (qsizetype i = 0; i < colors.size(); ++i)
        transition.append({colors[i], double(i) * step});
    return transition;
}

QColor colorAt(const ColorTransition &transition, double x)
{
    return PreparedTransition(transition).colorAt(x);
}

PreparedTransition::PreparedTransition(const ColorTransition &transition)
{
    m_points.reserve(transition.size());
    for (const auto &[color, position] : transition)
        m_points.append({color, position, color.red(), color.green(), color.blue(), color.alpha()});
}

QColor PreparedTransition::colorAt(double x) const
{
    if (m_points.isEmpty())
        return {};

    qsizetype left = -1;
    for (qsizetype i = m_points.size() - 1; i >= 0; --i) {
        if (m_points[i].position <= x) {
            left = i;
            break;
        }
    }
    qsizetype right = -1;
    if (left < 0) {
        left = right = 0;
    } else {
        for (qsizetype i = 0; i < m_points.size(); ++i) {
            if (m_points[i].position >= x) {
                right = i;
                break;
            }
        }
        if (right < 0)
            left = right = m_points.size() - 1;
    }

    const Point &l = m_points[left];
    const Point &r = m_points[right];
    if (std::abs(r.position - l.position) < 1e-7)
        return l.color;

    const double t = (x - l.position) / (r.position - l.position);
    const auto mix = [t](int a, int b) { return toByte(a * (1 - t) + b * t); };
    return QColor(mix(l.red, r.red), mix(l.green, r.green), mix(l.blue, r.blue), mix(l.alpha, r.alpha));
}

int toByte(double byte)
{
    NV_ASSERT(byte >= 0 && std::round(byte) <= 255, QStringLiteral("Invalid byte %1").arg(byte));
    return int(std::round(byte));
}

} // namespace Lightings
