#include "devices/abstraction/LightingTypes.h"

#include <QMetaEnum>
#include <QStringList>

namespace DeviceProtocol::Lightings {

namespace {
template <typename E>
QString nameOf(E value)
{
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(int(value)));
}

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
        .arg(nameOf(layer.effect), colorText(layer.color), nameOf(layer.direction))
        .arg(layer.speed)
        .arg(layer.brightness)
        .arg(DeviceKey::toString(layer.assignments));
}

QDebug operator<<(QDebug debug, const LayerColor &color)
{
    const QDebugStateSaver saver(debug);
    debug.noquote() << colorText(color);
    return debug;
}

QDebug operator<<(QDebug debug, const LightingLayer &layer)
{
    const QDebugStateSaver saver(debug);
    debug.noquote() << layerText(layer);
    return debug;
}

} // namespace DeviceProtocol::Lightings
