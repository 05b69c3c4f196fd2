#include "profiles/properties/lighting/LightingRecords.h"

#include <QStringList>

namespace Profiles::Lightings {

namespace {

QString colorName(const QColor &color)
{
    return color.name(QColor::HexArgb);
}

struct ColorTextVisitor
{
    QString operator()(const QColor &color) const { return colorName(color); }
    QString operator()(const DualColor &dual) const
    {
        return QStringLiteral("Dual[%1;%2]").arg(colorName(dual.first), colorName(dual.second));
    }
    QString operator()(const Gradient &gradient) const
    {
        QStringList stops;
        for (const auto &[color, position] : gradient)
            stops.append(QStringLiteral("{%1 %2}").arg(position).arg(colorName(color)));
        return QStringLiteral("Gradient[%1]").arg(stops.join(QStringLiteral("; ")));
    }
};

// Signals carry these under the names their signatures use.
void registerTypeNames()
{
    qRegisterMetaType<Effect>("Lightings::Effect");
    qRegisterMetaType<Direction>("Lightings::Direction");
    qRegisterMetaType<ColorMode>("Lightings::ColorMode");
    qRegisterMetaType<ColorData>("Lightings::ColorData");
    qRegisterMetaType<LightingLayerAssignments>("Lightings::LightingLayerAssignments");
    qRegisterMetaType<LayerId>("LayerId");
    qRegisterMetaType<LightingData>();
    qRegisterMetaType<Layer>();
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(registerTypeNames)

ColorMode colorModeOf(const ColorData &data)
{
    switch (data.index()) {
    case 1:
        return ColorMode::DualColor;
    case 2:
        return ColorMode::Gradient;
    default:
        return ColorMode::SingleColor;
    }
}

QString colorText(const ColorData &data)
{
    return std::visit(ColorTextVisitor{}, data);
}

QDebug operator<<(QDebug debug, const ColorData &data)
{
    QDebugStateSaver saver(debug);
    debug.noquote().nospace() << colorText(data);
    return debug;
}

QDebug operator<<(QDebug debug, const LightingData &data)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "LightingData{" << data.effect << "; " << data.colorMode << "; " << data.colorData
                    << "; " << data.direction << "; speed:" << data.speed << "; brightness:" << data.brightness
                    << "}";
    return debug;
}

QDebug operator<<(QDebug debug, const Layer &layer)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "Layer{" << layer.id.toString(QUuid::WithBraces) << "; " << layer.name
                    << (layer.hasCustomName ? " (custom)" : "") << "; "
                    << DeviceKey::toString(layer.assignments) << "; " << layer.lightingData << "}";
    return debug;
}

} // namespace Profiles::Lightings
