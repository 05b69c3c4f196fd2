#include "rendering/lighting/StaticLighting.h"

#include "foundation/Logging.h"

NV_LOGGING_CATEGORY(lcStaticLighting, "lightings.static")

#include "rendering/lighting/EffectSupport_p.h"

namespace Lightings {

struct StaticLighting::Impl
{
    QColor color;
    int brightness = 0;
};

StaticLighting::StaticLighting(const LightingParams &p)
{
    NV_ASSERT(p.colors.size() == 1, QStringLiteral("Invalid color size %1").arg(p.colors.size()));
    NV_ASSERT(p.colorTransition.isEmpty(), QString());
    checkBrightness(p);
    m_impl = std::make_unique<const Impl>(Impl {p.colors[0], p.brightness});
}

StaticLighting::~StaticLighting() = default;

QList<QColor> StaticLighting::render(quint64, const FrameParams &params, const QBitArray &assignment) const
{
    checkAssignment(params, assignment);
    const QColor color = withBrightness(impl()->color, impl()->brightness);
    return fillAssigned(params, assignment, [&](qsizetype) { return color; });
}

} // namespace Lightings
