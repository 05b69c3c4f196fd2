#include "profiles/properties/lighting/LightingDataValidation.h"

#include "devices/abstraction/LightingUtils.h"
#include "rendering/lighting/ParamsValidation.h"

namespace Profiles::Lightings {

namespace {

struct ToParams
{
    ::Lightings::LightingParams &params;
    void operator()(const QColor &color) const { params.colors = {color}; }
    void operator()(const DualColor &dual) const { params.colors = {dual.first, dual.second}; }
    void operator()(const Gradient &gradient) const { params.colorTransition = gradient; }
};

::Lightings::LightingParams paramsOf(const LightingData &data)
{
    ::Lightings::LightingParams params;
    std::visit(ToParams{params}, data.colorData);
    params.direction = int(DeviceProtocol::LightingUtils::toParamsDirection(data.direction));
    params.speed = data.speed;
    params.brightness = data.brightness;
    return params;
}

ColorData colorDataOf(const ::Lightings::LightingParams &params)
{
    if (!params.colorTransition.isEmpty())
        return params.colorTransition;
    if (params.colors.size() >= 2)
        return DualColor{params.colors.at(0), params.colors.at(1)};
    return params.colors.value(0, QColor(Qt::black));
}

} // namespace

LightingData validLightingData(const LightingData &data)
{
    if (int(data.effect) < int(Effect::Static) || int(data.effect) > int(Effect::Matrix))
        return data;
    LightingData result = data;
    // A direction the effect does not take is shown as its default by the
    // device; keeping the other one would read as a difference forever.
    if (!DeviceProtocol::LightingUtils::isDirectionValid(data.direction, data.effect))
        result.direction = DeviceProtocol::LightingUtils::defaultDirection(data.effect);
    const auto kind = ::Lightings::EffectKind(int(data.effect));
    const ::Lightings::LightingParams params = paramsOf(result);
    if (::Lightings::isValidParams(kind, params))
        return result;
    const ::Lightings::LightingParams repaired = ::Lightings::repairedParams(kind, params);
    result.direction = DeviceProtocol::LightingUtils::fromParamsDirection(repaired.direction);
    result.speed = repaired.speed;
    result.brightness = repaired.brightness;
    result.colorData = colorDataOf(repaired);
    if (result.colorData.index() != data.colorData.index())
        result.colorMode = colorModeOf(result.colorData);
    return result;
}

} // namespace Profiles::Lightings
