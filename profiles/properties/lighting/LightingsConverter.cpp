#include "profiles/properties/lighting/LightingsConverter.h"

#include "devices/abstraction/LightingUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <QDebug>
#include <QHash>

NV_LOGGING_CATEGORY(lcLightingsConverter, "profile.prop_conv.lightings")

namespace Profiles::LightingsConverter {

namespace Device = DeviceProtocol::Lightings;

namespace {

template <typename T>
QString debugText(T value)
{
    QString text;
    QDebug(&text).nospace() << value;
    return text;
}

const QHash<Lightings::LightingMode, Device::LightingMode> &toDeviceModes()
{
    static const QHash<Lightings::LightingMode, Device::LightingMode> map{
        {Lightings::LightingMode::General, Device::LightingMode::General},
        {Lightings::LightingMode::Custom, Device::LightingMode::Custom},
        {Lightings::LightingMode::DynamicLighting, Device::LightingMode::DynamicLighting},
    };
    return map;
}

const QHash<Device::LightingMode, Lightings::LightingMode> &fromDeviceModes()
{
    static const QHash<Device::LightingMode, Lightings::LightingMode> map{
        {Device::LightingMode::General, Lightings::LightingMode::General},
        {Device::LightingMode::Custom, Lightings::LightingMode::Custom},
        {Device::LightingMode::DynamicLighting, Lightings::LightingMode::DynamicLighting},
    };
    return map;
}

struct ToLayerColor
{
    Device::LayerColor operator()(const QColor &color) const { return color; }
    Device::LayerColor operator()(const std::pair<QColor, QColor> &dual) const
    {
        return Device::Dual{dual.first, dual.second};
    }
    Device::LayerColor operator()(const QList<std::pair<QColor, double>> &stops) const
    {
        Device::Gradient gradient;
        gradient.reserve(stops.size());
        for (const auto &[color, t] : stops)
            gradient.append({color, t});
        return gradient;
    }
};

struct FromLayerColor
{
    Lightings::ColorData operator()(const QColor &color) const { return color; }
    Lightings::ColorData operator()(const Device::Dual &dual) const { return std::pair(dual.first, dual.second); }
    Lightings::ColorData operator()(const Device::Gradient &gradient) const
    {
        QList<std::pair<QColor, double>> stops;
        stops.reserve(gradient.size());
        for (const Device::GradientStop &stop : gradient)
            stops.append({stop.color, stop.t});
        return stops;
    }
};

} // namespace

Device::LightingMode toDeviceMode(Lightings::LightingMode mode)
{
    const auto &map = toDeviceModes();
    const auto found = map.constFind(mode);
    NV_ASSERT(found != map.cend(), QStringLiteral("Unsupported mode: ") + debugText(mode));
    return found.value();
}

Lightings::LightingMode fromDeviceMode(Device::LightingMode mode)
{
    const auto &map = fromDeviceModes();
    const auto found = map.constFind(mode);
    NV_ASSERT(found != map.cend(), QStringLiteral("Unsupported mode: ") + debugText(mode));
    return found.value();
}

Lightings::LightingData forDevice(const Lightings::LightingData &data)
{
    if (data.direction != Lightings::Direction::Unknown
        || DeviceProtocol::LightingUtils::isDirectionValid(Lightings::Direction::Unknown, data.effect))
        return data;
    Lightings::LightingData repaired = data;
    repaired.direction = DeviceProtocol::LightingUtils::defaultDirection(data.effect);
    qCWarning(lcLightingsConverter) << "Stored" << data.effect << "has no direction, using" << repaired.direction;
    return repaired;
}

Device::LayerColor toLayerColor(const Lightings::ColorData &data)
{
    return std::visit(ToLayerColor{}, data);
}

Lightings::ColorData fromLayerColor(const Device::LayerColor &color)
{
    return std::visit(FromLayerColor{}, color);
}

Device::LightingLayer toDeviceLayer(const Lightings::LightingData &stored)
{
    const Lightings::LightingData data = forDevice(stored);
    Device::LightingLayer layer;
    layer.effect = data.effect;
    layer.color = toLayerColor(data.colorData);
    layer.direction = data.direction;
    // An effect without a speed takes only 0 (the static light); the profile
    // keeps its own, which no resolver compares either.
    const bool hasSpeed = !DeviceProtocol::LightingUtils::isSpeedValid(0, data.effect);
    layer.speed = hasSpeed ? data.speed : 0;
    layer.brightness = data.brightness;
    return layer;
}

Device::LightingLayer toDeviceLayer(const Lightings::Layer &layer)
{
    Device::LightingLayer result = toDeviceLayer(layer.lightingData);
    result.id = layer.id;
    result.name = layer.hasCustomName ? layer.name : QString();
    result.assignments = layer.assignments;
    return result;
}

QList<Device::LightingLayer> toDeviceLayers(const QList<Lightings::Layer> &layers)
{
    QList<Device::LightingLayer> result;
    result.reserve(layers.size());
    for (const Lightings::Layer &layer : layers)
        result.append(toDeviceLayer(layer));
    return result;
}

Lightings::ColorMode colorModeOf(const Device::LayerColor &color)
{
    switch (color.index()) {
    case 0:
        return Lightings::ColorMode::SingleColor;
    case 1:
        return Lightings::ColorMode::DualColor;
    default:
        return Lightings::ColorMode::Gradient;
    }
}

Lightings::LightingData toLightingData(const Device::LightingLayer &layer)
{
    Lightings::LightingData data;
    data.effect = layer.effect;
    data.direction = layer.direction;
    data.colorMode = colorModeOf(layer.color);
    data.colorData = fromLayerColor(layer.color);
    data.speed = layer.speed;
    data.brightness = layer.brightness;
    return data;
}

Lightings::Layer fromDeviceLayer(const Device::LightingLayer &layer)
{
    Lightings::Layer result;
    result.id = layer.id;
    result.name = layer.name;
    result.assignments = layer.assignments;
    result.lightingData = toLightingData(layer);
    result.hasCustomName = !layer.name.isEmpty();
    return result;
}

QList<Lightings::Layer> fromDeviceLayers(const QList<Device::LightingLayer> &layers)
{
    QList<Lightings::Layer> result;
    result.reserve(layers.size());
    for (const Device::LightingLayer &layer : layers)
        result.append(fromDeviceLayer(layer));
    return result;
}

} // namespace Profiles::LightingsConverter
