#pragma once

// Checks and loops shared by the effects. Include it after the unit's
// NV_LOGGING_CATEGORY: the assertions report on the including effect's category.

#include "rendering/lighting/AbstractLighting.h"
#include "rendering/lighting/ColorUtils.h"

#include "foundation/NvAssert.h"

#include <optional>

namespace Lightings {
namespace {

inline void checkSpeed(const LightingParams &p)
{
    NV_ASSERT(p.speed >= MinSpeed && p.speed <= MaxSpeed, QStringLiteral("Invalid speed %1").arg(p.speed));
}

inline void checkBrightness(const LightingParams &p)
{
    NV_ASSERT(p.brightness >= MinBrightness && p.brightness <= MaxBrightness,
              QStringLiteral("Invalid brightness %1").arg(p.brightness));
}

[[noreturn]] inline void failColors(const LightingParams &p)
{
    NV_ASSERT(false, QStringLiteral("Invalid colors. colorsCount: %1 pointsCount: %2")
                         .arg(p.colors.size())
                         .arg(p.colorTransition.size()));
    std::abort();
}

// The effect's gradient: the given one, else what `fromColors` builds of
// the colours (nullopt for a number of colours the effect does not take).
template<typename FromColors>
PreparedTransition gradientOf(const LightingParams &p, FromColors &&fromColors)
{
    if (!p.colorTransition.isEmpty())
        return PreparedTransition(p.colorTransition);
    const std::optional<ColorTransition> built = fromColors(p.colors);
    if (!built)
        failColors(p);
    return PreparedTransition(*built);
}

inline QColor transparentColor()
{
    return QColor::fromRgba(0);
}

inline void checkAssignment(const FrameParams &params, const QBitArray &assignment)
{
    [[maybe_unused]] const qsizetype ledsCount = params.ledPositions.size();
    NV_ASSERT(ledsCount == assignment.size(), QString());
}

// `colorOf(i)` for every assigned LED, transparent for the others.
template<typename ColorOf>
QList<QColor> fillAssigned(const FrameParams &params, const QBitArray &assignment, ColorOf &&colorOf)
{
    const qsizetype ledsCount = params.ledPositions.size();
    QList<QColor> result;
    result.reserve(ledsCount);
    const QColor transparent = transparentColor();
    for (qsizetype i = 0; i < ledsCount; ++i)
        result.append(assignment.testBit(i) ? colorOf(i) : transparent);
    return result;
}

} // namespace
} // namespace Lightings
