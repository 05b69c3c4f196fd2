#include "rendering/lighting/TornadoLighting.h"

#include "foundation/Logging.h"

NV_LOGGING_CATEGORY(lcTornadoLighting, "lightings.tornado")

#include "rendering/lighting/EffectSupport_p.h"

#include <cmath>

namespace Lightings {

struct TornadoLighting::Impl
{
    PreparedTransition transition;
    double rotationSign = -1.0;
    int period = 0;
    int brightness = 0;
};

TornadoLighting::TornadoLighting(const LightingParams &p)
{
    auto impl = std::make_unique<Impl>();
    const auto fade = [](const QColor &c) {
        return QList<QColor> {withBrightness(c, 100), withBrightness(c, 50), withBrightness(c, 0)};
    };
    impl->transition = gradientOf(p, [&](const QList<QColor> &colors) -> std::optional<ColorTransition> {
        if (colors.size() == 1)
            return makeColorTransition(fade(colors[0]));
        if (colors.size() == 2)
            return makeColorTransition(fade(colors[0]) + fade(colors[1]));
        return std::nullopt;
    });
    impl->rotationSign = p.direction == ParamsEnumNs::Clockwise ? 1.0 : -1.0;
    checkSpeed(p);
    impl->period = int(100.0 / p.speed * 1000);
    checkBrightness(p);
    impl->brightness = p.brightness;
    m_impl = std::move(impl);
}

TornadoLighting::~TornadoLighting() = default;

QList<QColor> TornadoLighting::render(quint64 timeMs, const FrameParams &params, const QBitArray &assignment) const
{
    checkAssignment(params, assignment);
    const Impl &d = *impl();
    const QPoint centre = params.boundingRect.center();
    const double phase = fraction(double(timeMs % quint64(d.period)) / double(d.period));
    const double full = toRadians(360);
    const double turn = full * phase;
    return fillAssigned(params, assignment, [&](qsizetype i) {
        const QPoint &p = params.ledPositions[i];
        const double theta = std::atan2(double(p.y() - centre.y()), double(p.x() - centre.x()));
        const double x = fraction((turn - theta * d.rotationSign) / full);
        return withBrightness(d.transition.colorAt(x), d.brightness);
    });
}

} // namespace Lightings
