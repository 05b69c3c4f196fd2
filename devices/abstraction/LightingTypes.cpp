#include "devices/abstraction/LightingTypes.h"

#include "devices/abstraction/ValueText_p.h"

#include <QStringList>

namespace DeviceProtocol::Lightings {

namespace {
struct ColorText
{
    QString operator()(const QColor &color) const { return color.name(); }
    QString operator()(const Dual &dual) const
    {
        return QStringLiteral("Dual[%1;%2]").arg(dual.first.name(), dual.second.name());
    }
    QString operator()(const Gradient &gradient) const
    {
        QStringList stops;
        for (const GradientStop &stop : gradient)
            stops.append(QStringLiteral("{t:%1 %2}").arg(stop.t).arg(stop.color.name()));
        return QStringLiteral("Gradient[%1]").arg(stops.join(QStringLiteral("; ")));
    }
};
} // namespace

QString colorText(const LayerColor &color)
{
    return std::visit(ColorText{}, color);
}

QString layerText(const LightingLayer &layer)
{
    return QStringLiteral("LightingLayer{%1; %2; direction:%3; speed:%4; brightness:%5%; %6}")
        .arg(ValueText::enumName(layer.effect), colorText(layer.color), ValueText::enumName(layer.direction))
        .arg(layer.speed)
        .arg(layer.brightness)
        .arg(DeviceKey::toString(layer.assignments));
}

QDebug operator<<(QDebug debug, const LayerColor &color)
{
    return ValueText::write(debug, colorText(color));
}

QDebug operator<<(QDebug debug, const LightingLayer &layer)
{
    return ValueText::write(debug, layerText(layer));
}

} // namespace DeviceProtocol::Lightings
