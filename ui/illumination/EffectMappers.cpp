#include "ui/illumination/EffectMappers.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <QHash>

#include <algorithm>

NV_LOGGING_CATEGORY(lcEffectMappers, "ui.illumination.effect_mappers")

namespace Ui::Illumination::EffectMappers {

namespace {

namespace P = Profiles::Lightings;

template <class PropertyType, class QmlType>
using Mapper = QHash<PropertyType, QmlType>;

const Mapper<P::Effect, Effect> &effectMapper()
{
    static const Mapper<P::Effect, Effect> mapper{
        {P::Effect::Unassigned, LightingEffect::Unknown}, {P::Effect::Static, LightingEffect::Static},
        {P::Effect::ColorWave, LightingEffect::ColorWave}, {P::Effect::Tornado, LightingEffect::Tornado},
        {P::Effect::Breathing, LightingEffect::Breathing}, {P::Effect::Reactive, LightingEffect::Reactive},
        {P::Effect::Matrix, LightingEffect::Matrix},
    };
    return mapper;
}

const Mapper<P::Direction, Direction> &directionMapper()
{
    static const Mapper<P::Direction, Direction> mapper{
        {P::Direction::Unknown, LightingDirection::Unknown},
        {P::Direction::Up, LightingDirection::Up},
        {P::Direction::Down, LightingDirection::Down},
        {P::Direction::Left, LightingDirection::Left},
        {P::Direction::Right, LightingDirection::Right},
        {P::Direction::Clockwise, LightingDirection::Clockwise},
        {P::Direction::Counterclockwise, LightingDirection::Counterclockwise},
    };
    return mapper;
}

const Mapper<P::ColorMode, ColorMode> &colorModeMapper()
{
    static const Mapper<P::ColorMode, ColorMode> mapper{
        {P::ColorMode::Unknown, LightingColorMode::Unknown},
        {P::ColorMode::SingleColor, LightingColorMode::SingleColor},
        {P::ColorMode::DualColor, LightingColorMode::DualColor},
        {P::ColorMode::Gradient, LightingColorMode::Gradient},
    };
    return mapper;
}

const Mapper<P::LightingMode, Mode> &lightingModeMapper()
{
    static const Mapper<P::LightingMode, Mode> mapper{
        {P::LightingMode::General, LightingMode::General},
        {P::LightingMode::Custom, LightingMode::Custom},
        {P::LightingMode::DynamicLighting, LightingMode::DynamicLighting},
    };
    return mapper;
}

template <class PropertyType, class QmlType>
QmlType forward(const Mapper<PropertyType, QmlType> &mapper, PropertyType value)
{
    const auto found = mapper.constFind(value);
    if (found == mapper.constEnd()) {
        QString text;
        QDebug(&text) << value;
        NV_ASSERT(found != mapper.end(), QStringLiteral("Cannot find QmlType for") + text);
    }
    return found.value();
}

template <class PropertyType, class QmlType>
PropertyType reverse(const Mapper<PropertyType, QmlType> &mapper, QmlType value)
{
    for (auto it = mapper.cbegin(); it != mapper.cend(); ++it) {
        if (it.value() == value)
            return it.key();
    }
    QString text;
    QDebug(&text).nospace() << value;
    NV_ASSERT(false, QStringLiteral("Cannot find PropertyType for ") + text);
    return {};
}

template <class PropertyType, class QmlType>
QList<QmlType> forwardAll(const Mapper<PropertyType, QmlType> &mapper, const QSet<PropertyType> &values)
{
    QList<QmlType> result;
    result.reserve(values.size());
    for (PropertyType value : values)
        result.append(forward(mapper, value));
    std::sort(result.begin(), result.end(), [](QmlType a, QmlType b) { return int(a) < int(b); });
    return result;
}

} // namespace

Effect toQmlType(P::Effect value) { return forward(effectMapper(), value); }
Direction toQmlType(P::Direction value) { return forward(directionMapper(), value); }
ColorMode toQmlType(P::ColorMode value) { return forward(colorModeMapper(), value); }
Mode toQmlType(P::LightingMode value) { return forward(lightingModeMapper(), value); }

Effects toQmlTypes(const QSet<P::Effect> &values) { return forwardAll(effectMapper(), values); }
Directions toQmlTypes(const QSet<P::Direction> &values) { return forwardAll(directionMapper(), values); }
ColorModes toQmlTypes(const QSet<P::ColorMode> &values) { return forwardAll(colorModeMapper(), values); }

Ui::ColorVariant toQmlType(const P::ColorData &value)
{
    if (const auto *single = std::get_if<QColor>(&value))
        return Ui::ColorVariant(*single);
    if (const auto *dual = std::get_if<P::DualColor>(&value))
        return Ui::ColorVariant(*dual);
    return Ui::ColorVariant(toQmlType(std::get<P::Gradient>(value)));
}

Ui::Gradient toQmlType(const P::Gradient &value)
{
    Ui::Gradient result;
    result.reserve(value.size());
    for (const P::GradientStop &stop : value)
        result.append(Ui::GradientPoint(stop.first, stop.second));
    return result;
}

P::Effect toPropertyType(Effect value) { return reverse(effectMapper(), value); }
P::Direction toPropertyType(Direction value) { return reverse(directionMapper(), value); }
P::ColorMode toPropertyType(ColorMode value) { return reverse(colorModeMapper(), value); }
P::LightingMode toPropertyType(Mode value) { return reverse(lightingModeMapper(), value); }

P::ColorData toPropertyType(const Ui::ColorVariant &value)
{
    switch (value.type()) {
    case Ui::ColorType::SingleColor:
        return value.singleColor();
    case Ui::ColorType::DualColor:
        return P::DualColor{value.dualColor1(), value.dualColor2()};
    case Ui::ColorType::Gradient:
        return toPropertyType(value.gradient());
    }
    NV_ASSERT(false, "Invalid color type");
    return {};
}

P::Gradient toPropertyType(const Ui::Gradient &value)
{
    P::Gradient result;
    result.reserve(value.size());
    for (const Ui::GradientPoint &point : value)
        result.append({point.color, point.time});
    return result;
}

} // namespace Ui::Illumination::EffectMappers
