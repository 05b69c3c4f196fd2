#pragma once

#include "rendering/lighting/AbstractLighting.h"

#include <memory>

namespace Lightings {

// All assigned LEDs fade in and out together through the colours.
class BreathingLighting final : public AbstractLighting
{
public:
    // The parameters must be valid for this effect (see ParamsValidation.h).
    explicit BreathingLighting(const LightingParams &p);
    ~BreathingLighting() override;

    [[nodiscard]] QList<QColor> render(quint64 timeMs, const FrameParams &params,
                                       const QBitArray &assignment) const override;

private:
    struct Impl;
    const Impl *impl() const { return m_impl.get(); }
    std::unique_ptr<const Impl> m_impl;
};

} // namespace Lightings
