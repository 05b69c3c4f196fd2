#include "rendering/lighting/ReactiveLighting.h"

#include "foundation/Logging.h"

NV_LOGGING_CATEGORY(lcReactiveLighting, "lightings.reactive")

#include "rendering/lighting/EffectSupport_p.h"

#include <QEasingCurve>

namespace Lightings {

struct ReactiveLighting::Impl
{
    PreparedTransition transition;
    QColor background;
    QEasingCurve fadeCurve;
    int fadeDuration = 0;
    int brightness = 0;
};

ReactiveLighting::ReactiveLighting(const LightingParams &p)
{
    auto impl = std::make_unique<Impl>();
    // The key lights in the first colour over the whole fade.
    impl->transition = gradientOf(p, [](const QList<QColor> &colors) -> std::optional<ColorTransition> {
        if (colors.size() != 1 && colors.size() != 2)
            return std::nullopt;
        return makeColorTransition({colors[0], colors[0]});
    });
    impl->background = p.colors.size() == 2 ? p.colors[1] : transparentColor();
    impl->fadeCurve = QEasingCurve(QEasingCurve::Linear);
    checkSpeed(p);
    impl->fadeDuration = int(100.0 / p.speed * 500);
    checkBrightness(p);
    impl->brightness = p.brightness;
    m_impl = std::move(impl);
}

ReactiveLighting::~ReactiveLighting() = default;

QList<QColor> ReactiveLighting::render(quint64 timeMs, const FrameParams &params, const QBitArray &assignment) const
{
    checkAssignment(params, assignment);
    [[maybe_unused]] const qsizetype ledsCount = params.ledPositions.size();
    NV_ASSERT(ledsCount == params.keyPressTime.size(), QString());
    const Impl &d = *impl();
    const QColor background = withBrightness(d.background, d.brightness);
    const quint64 duration = quint64(d.fadeDuration);
    return fillAssigned(params, assignment, [&](qsizetype i) {
        const qint64 pressed = params.keyPressTime[i];
        if (pressed == 0)
            return background;
        const quint64 elapsed = timeMs - quint64(pressed);
        if (elapsed > duration)
            return background;
        const double x = double(elapsed) / double(duration);
        QColor c = d.transition.colorAt(x);
        c.setAlphaF(float(1.0 - d.fadeCurve.valueForProgress(x)));
        return withBrightness(blendColors(c, d.background), d.brightness);
    });
}

} // namespace Lightings
