#pragma once

// Checks and loops shared by the effects. Include it after the unit's
// NV_LOGGING_CATEGORY: the assertions report on the including effect's category.

#include "rendering/lighting/AbstractLighting.h"
#include "rendering/lighting/ColorUtils.h"

#include "foundation/NvAssert.h"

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
