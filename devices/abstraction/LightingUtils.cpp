#include "devices/abstraction/LightingUtils.h"

#include "devices/abstraction/ValueText_p.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "rendering/lighting/LightingEffects.h"
#include "rendering/lighting/ParamsValidation.h"

#include <QDebug>

#include <utility>

NV_LOGGING_CATEGORY(lcDevFeatureLightings, "dev_feature.lightings")

namespace DeviceProtocol::LightingUtils {

using Lightings::LightingDirection;
using Lightings::LightingEffect;
using Lightings::LightingLayer;

namespace {

struct Rule
{
    QList<LightingDirection> directions;
    LightingDirection defaultDirection;
    int minSpeed;
    int maxSpeed;
    int defaultSpeed;
};

const Rule &ruleOf(LightingEffect effect)
{
    using D = LightingDirection;
    static const Rule fixed{{D::Unknown}, D::Unknown, 0, 0, 0};
    static const Rule straight{{D::Up, D::Down, D::Left, D::Right}, D::Right, 1, 100, 50};
    static const Rule turning{{D::Clockwise, D::Counterclockwise}, D::Clockwise, 1, 100, 50};
    static const Rule still{{D::Unknown}, D::Unknown, 1, 100, 50};
    static const Rule matrix{{D::Up, D::Down, D::Left, D::Right}, D::Down, 1, 100, 50};
    switch (effect) {
    case LightingEffect::Unassigned:
    case LightingEffect::Static:
        return fixed;
    case LightingEffect::ColorWave:
        return straight;
    case LightingEffect::Tornado:
        return turning;
    case LightingEffect::Breathing:
    case LightingEffect::Reactive:
        return still;
    case LightingEffect::Matrix:
        return matrix;
    }
    NV_ASSERT(false, QStringLiteral("Unhandled effect:") + ValueText::debugText(effect));
    Q_UNREACHABLE();
}

bool isKnownAnimatedOrStatic(LightingEffect effect)
{
    return int(effect) >= int(LightingEffect::Static) && int(effect) <= int(LightingEffect::Matrix);
}

// Unlit static: what stands in for a layer without a usable effect.
LightingLayer unlit(const LightingLayer &layer)
{
    LightingLayer result = layer;
    result.effect = LightingEffect::Static;
    result.color = QColor(Qt::black);
    result.direction = LightingDirection::Unknown;
    result.speed = 0;
    result.brightness = 0;
    return result;
}

Lightings::LayerColor layerColorOf(const ::Lightings::LightingParams &params)
{
    if (!params.colorTransition.isEmpty()) {
        Lightings::Gradient gradient;
        for (const auto &[color, t] : params.colorTransition)
            gradient.append({color, t});
        return gradient;
    }
    if (params.colors.size() >= 2)
        return Lightings::Dual{params.colors.at(0), params.colors.at(1)};
    return params.colors.value(0, QColor(Qt::black));
}

struct ParamsColors
{
    ::Lightings::LightingParams &params;
    void operator()(const QColor &color) const { params.colors = {color}; }
    void operator()(const Lightings::Dual &dual) const { params.colors = {dual.first, dual.second}; }
    void operator()(const Lightings::Gradient &gradient) const
    {
        for (const Lightings::GradientStop &stop : gradient)
            params.colorTransition.append({stop.color, stop.t});
    }
};

} // namespace

LightingDirection defaultDirection(LightingEffect effect)
{
    return ruleOf(effect).defaultDirection;
}

bool isDirectionValid(LightingDirection direction, LightingEffect effect)
{
    return ruleOf(effect).directions.contains(direction);
}

int defaultSpeed(LightingEffect effect)
{
    return ruleOf(effect).defaultSpeed;
}

bool isSpeedValid(int speed, LightingEffect effect)
{
    const Rule &rule = ruleOf(effect);
    return unsigned(speed) >= unsigned(rule.minSpeed) && unsigned(speed) <= unsigned(rule.maxSpeed);
}

namespace {

using ParamsDirection = ::Lightings::ParamsEnumNs::Direction;

constexpr std::pair<LightingDirection, ParamsDirection> DirectionTable[] = {
    {LightingDirection::Unknown, ParamsDirection::Unknown},
    {LightingDirection::Up, ParamsDirection::Up},
    {LightingDirection::Down, ParamsDirection::Down},
    {LightingDirection::Left, ParamsDirection::Left},
    {LightingDirection::Right, ParamsDirection::Right},
    {LightingDirection::Clockwise, ParamsDirection::Clockwise},
    {LightingDirection::Counterclockwise, ParamsDirection::Counterclockwise},
};

} // namespace

::Lightings::ParamsEnumNs::Direction toParamsDirection(LightingDirection direction)
{
    for (const auto &[device, params] : DirectionTable)
        if (device == direction)
            return params;
    return ParamsDirection::Unknown;
}

LightingDirection fromParamsDirection(int direction)
{
    for (const auto &[device, params] : DirectionTable)
        if (int(params) == direction)
            return device;
    return LightingDirection::Unknown;
}

::Lightings::LightingParams makeParams(const LightingLayer &layer)
{
    ::Lightings::LightingParams params;
    std::visit(ParamsColors{params}, layer.color);
    params.direction = toParamsDirection(layer.direction);
    params.speed = layer.speed;
    params.brightness = layer.brightness;
    return params;
}

LightingLayer normalizedLayer(const LightingLayer &layer)
{
    if (!isKnownAnimatedOrStatic(layer.effect))
        return unlit(layer);
    LightingLayer result = layer;
    if (!isDirectionValid(result.direction, result.effect))
        result.direction = defaultDirection(result.effect);
    if (!isSpeedValid(result.speed, result.effect))
        result.speed = defaultSpeed(result.effect);
    const auto kind = ::Lightings::EffectKind(int(result.effect));
    const ::Lightings::LightingParams params = makeParams(result);
    if (::Lightings::isValidParams(kind, params))
        return result;
    const ::Lightings::LightingParams repaired = ::Lightings::repairedParams(kind, params);
    result.brightness = repaired.brightness;
    result.color = layerColorOf(repaired);
    return result;
}

::Lightings::PlayerLayer makeLighting(const LightingLayer &layer)
{
    const LightingLayer valid = normalizedLayer(layer);
    const ::Lightings::LightingParams params = makeParams(valid);
    std::shared_ptr<::Lightings::AbstractLighting> lighting;
    switch (valid.effect) {
    case LightingEffect::ColorWave:
        lighting = std::make_shared<::Lightings::ColorWaveLighting>(params);
        break;
    case LightingEffect::Tornado:
        lighting = std::make_shared<::Lightings::TornadoLighting>(params);
        break;
    case LightingEffect::Breathing:
        lighting = std::make_shared<::Lightings::BreathingLighting>(params);
        break;
    case LightingEffect::Reactive:
        lighting = std::make_shared<::Lightings::ReactiveLighting>(params);
        break;
    case LightingEffect::Matrix:
        lighting = std::make_shared<::Lightings::MatrixLighting>(params);
        break;
    default: // normalising left only Static
        lighting = std::make_shared<::Lightings::StaticLighting>(params);
        break;
    }
    return {lighting, {}};
}

QList<::Lightings::PlayerLayer> makePlayerLayers(const QList<LightingLayer> &layers)
{
    QList<::Lightings::PlayerLayer> result;
    for (const LightingLayer &layer : layers) {
        if (layer.effect == LightingEffect::Unassigned)
            continue;
        ::Lightings::PlayerLayer playerLayer = makeLighting(layer);
        playerLayer.keys = layer.assignments;
        result.append(playerLayer);
    }
    return result;
}

} // namespace DeviceProtocol::LightingUtils
