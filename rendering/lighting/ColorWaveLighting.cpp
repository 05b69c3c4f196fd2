#include "rendering/lighting/ColorWaveLighting.h"

#include "foundation/Logging.h"

NV_LOGGING_CATEGORY(lcColorWaveLighting, "lightings.color_wave")

#include "rendering/lighting/EffectSupport_p.h"

namespace Lightings {

struct ColorWaveLighting::Impl
{
    PreparedTransition transition;
    double speedFactor = 0;
    int direction = ParamsEnumNs::Unknown;
    double angle = 0;
    int brightness = 0;
};

ColorWaveLighting::ColorWaveLighting(const LightingParams &p)
{
    auto impl = std::make_unique<Impl>();
    impl->transition = gradientOf(p, [](const QList<QColor> &colors) -> std::optional<ColorTransition> {
        if (colors.size() != 1 && colors.size() != 2)
            return std::nullopt;
        const QColor first = colors[0];
        const QColor second = colors.size() == 2 ? colors[1] : QColor(Qt::black);
        return ColorTransition {{first, 0.0}, {first, 0.49}, {second, 0.5}, {second, 1.0}};
    });
    const int speed = p.speed;
    NV_ASSERT(speed >= MinSpeed && speed <= MaxSpeed, QStringLiteral("Invalid speed %1").arg(speed));
    impl->speedFactor = speed / 100.0;
    impl->direction = p.direction;
    impl->angle = directionAngle(ParamsEnumNs::Direction(p.direction));
    checkBrightness(p);
    impl->brightness = p.brightness;
    m_impl = std::move(impl);
}

ColorWaveLighting::~ColorWaveLighting() = default;

QList<QColor> ColorWaveLighting::render(quint64 timeMs, const FrameParams &params, const QBitArray &assignment) const
{
    checkAssignment(params, assignment);
    const Impl &d = *impl();
    const QPoint origin = startPoint(params.boundingRect, ParamsEnumNs::Direction(d.direction));
    const quint64 wavePeriod = quint64(int(1000.0 / d.speedFactor));
    const double travelled = double(timeMs % wavePeriod) * d.speedFactor;
    return fillAssigned(params, assignment, [&](qsizetype i) {
        const double distance = projectedDistance(origin, params.ledPositions[i], d.angle);
        const double x = fraction((travelled - distance) / 500.0);
        return withBrightness(d.transition.colorAt(x), d.brightness);
    });
}

} // namespace Lightings
