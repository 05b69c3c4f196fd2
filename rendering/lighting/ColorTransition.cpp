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
    if (transition.isEmpty())
        return {};

    qsizetype left = -1;
    for (qsizetype i = transition.size() - 1; i >= 0; --i) {
        if (transition[i].second <= x) {
            left = i;
            break;
        }
    }
    qsizetype right = -1;
    if (left < 0) {
        left = right = 0;
    } else {
        for (qsizetype i = 0; i < transition.size(); ++i) {
            if (transition[i].second >= x) {
                right = i;
                break;
            }
        }
        if (right < 0)
            left = right = transition.size() - 1;
    }

    const auto &[leftColor, leftPos] = transition[left];
    const auto &[rightColor, rightPos] = transition[right];
    if (std::abs(rightPos - leftPos) < 1e-7)
        return leftColor;

    const double t = (x - leftPos) / (rightPos - leftPos);
    const auto mix = [t](int a, int b) { return toByte(a * (1 - t) + b * t); };
    return QColor(mix(leftColor.red(), rightColor.red()), mix(leftColor.green(), rightColor.green()),
                  mix(leftColor.blue(), rightColor.blue()), mix(leftColor.alpha(), rightColor.alpha()));
}

int toByte(double byte)
{
    NV_ASSERT(byte >= 0 && std::round(byte) <= 255, QStringLiteral("Invalid byte %1").arg(byte));
    return int(std::round(byte));
}

} // namespace Lightings
