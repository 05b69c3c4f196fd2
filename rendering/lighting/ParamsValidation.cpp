#include "rendering/lighting/ParamsValidation.h"

#include "rendering/lighting/ColorUtils.h"

#include <algorithm>
#include <cmath>

namespace Lightings {

namespace {

bool usesSpeed(EffectKind kind)
{
    return kind != EffectKind::Static;
}

bool needsStraightDirection(EffectKind kind)
{
    return kind == EffectKind::ColorWave || kind == EffectKind::Matrix;
}

// How many colours the effect takes when it builds its gradient from them.
std::pair<qsizetype, qsizetype> colorCountRange(EffectKind kind)
{
    switch (kind) {
    case EffectKind::Static:
        return {1, 1};
    case EffectKind::Matrix:
        return {2, 2};
    default:
        return {1, 2};
    }
}

bool isUsableTransition(const ColorTransition &transition)
{
    double previous = 0.0;
    for (const auto &[color, position] : transition) {
        if (!color.isValid() || !(position >= previous && position <= 1.0))
            return false;
        previous = position;
    }
    return true;
}

bool allValid(const QList<QColor> &colors)
{
    return std::all_of(colors.cbegin(), colors.cend(), [](const QColor &c) { return c.isValid(); });
}

} // namespace

bool isValidParams(EffectKind kind, const LightingParams &params)
{
    if (params.brightness < MinBrightness || params.brightness > MaxBrightness)
        return false;
    if (usesSpeed(kind) && (params.speed < MinSpeed || params.speed > MaxSpeed))
        return false;
    if (needsStraightDirection(kind) && !isStraightDirection(params.direction))
        return false;
    if (!allValid(params.colors))
        return false;
    const bool usesGradient = kind != EffectKind::Static && !params.colorTransition.isEmpty();
    if (usesGradient)
        return isUsableTransition(params.colorTransition);
    if (kind == EffectKind::Static && !params.colorTransition.isEmpty())
        return false;
    const auto [least, most] = colorCountRange(kind);
    return params.colors.size() >= least && params.colors.size() <= most;
}

LightingParams repairedParams(EffectKind kind, LightingParams params)
{
    params.brightness = std::clamp(params.brightness, MinBrightness, MaxBrightness);
    if (usesSpeed(kind))
        params.speed = std::clamp(params.speed, MinSpeed, MaxSpeed);
    if (needsStraightDirection(kind) && !isStraightDirection(params.direction))
        params.direction = kind == EffectKind::Matrix ? ParamsEnumNs::Down : ParamsEnumNs::Right;
    for (QColor &color : params.colors) {
        if (!color.isValid())
            color = Qt::black;
    }

    ColorTransition &transition = params.colorTransition;
    transition.removeIf([](const auto &point) { return !point.first.isValid() || std::isnan(point.second); });
    for (auto &point : transition)
        point.second = std::clamp(point.second, 0.0, 1.0);
    std::stable_sort(transition.begin(), transition.end(),
                     [](const auto &a, const auto &b) { return a.second < b.second; });

    if (kind == EffectKind::Static) {
        // A static effect shows one colour: take the gradient's first if that is all there is.
        if (params.colors.isEmpty() && !transition.isEmpty())
            params.colors.append(transition.first().first);
        transition.clear();
    }
    if (transition.isEmpty()) {
        const auto [least, most] = colorCountRange(kind);
        while (params.colors.size() < least)
            params.colors.append(QColor(Qt::black));
        if (params.colors.size() > most)
            params.colors.resize(most);
    }
    return params;
}

} // namespace Lightings
