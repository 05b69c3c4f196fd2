#include "rendering/lighting/BreathingLighting.h"

#include "foundation/Logging.h"

NV_LOGGING_CATEGORY(lcBreathingLighting, "lightings.breathing")

#include "rendering/lighting/EffectSupport_p.h"

namespace Lightings {

struct BreathingLighting::Impl
{
    PreparedTransition transition;
    int period = 0;
    int brightness = 0;
};

BreathingLighting::BreathingLighting(const LightingParams &p)
{
    auto impl = std::make_unique<Impl>();
    const auto breath = [](const QColor &c) {
        return QList<QColor> {withBrightness(c, 0), withBrightness(c, 50), withBrightness(c, 100),
                              withBrightness(c, 50), withBrightness(c, 0)};
    };
    impl->transition = gradientOf(p, [&](const QList<QColor> &colors) -> std::optional<ColorTransition> {
        if (colors.size() == 1)
            return makeColorTransition(breath(colors[0]));
        if (colors.size() == 2)
            return makeColorTransition(breath(colors[0]) + breath(colors[1]));
        return std::nullopt;
    });
    // Two colours make two breaths per cycle.
    const bool twoBreaths = p.colorTransition.isEmpty() && p.colors.size() == 2;
    checkSpeed(p);
    impl->period = int(100.0 / p.speed * (twoBreaths ? 2000 : 1000));
    checkBrightness(p);
    impl->brightness = p.brightness;
    m_impl = std::move(impl);
}

BreathingLighting::~BreathingLighting() = default;

QList<QColor> BreathingLighting::render(quint64 timeMs, const FrameParams &params, const QBitArray &assignment) const
{
    checkAssignment(params, assignment);
    const quint64 period = quint64(impl()->period);
    const double x = double(timeMs % period) / double(period);
    const QColor color = withBrightness(impl()->transition.colorAt(x), impl()->brightness);
    return fillAssigned(params, assignment, [&](qsizetype) { return color; });
}

} // namespace Lightings
