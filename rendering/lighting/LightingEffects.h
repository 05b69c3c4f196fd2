#pragma once

#include "rendering/lighting/AbstractLighting.h"

#include <memory>

namespace Lightings {

// The effects differ only in what they make of their parameters, so they
// share one declaration. Each constructor takes parameters that are valid for
// its effect (see ParamsValidation.h); anything else is a broken invariant.
#define LIGHTINGS_DECLARE_EFFECT(Name, moving)                                                            \
    class Name final : public AbstractLighting                                                           \
    {                                                                                                    \
    public:                                                                                              \
        explicit Name(const LightingParams &p);                                                          \
        ~Name() override;                                                                                \
                                                                                                         \
        [[nodiscard]] QList<QColor> render(quint64 timeMs, const FrameParams &params,                    \
                                           const QBitArray &assignment) const override;                  \
        [[nodiscard]] bool changesOverTime() const override { return moving; }                           \
                                                                                                         \
    private:                                                                                             \
        struct Impl;                                                                                     \
        const Impl *impl() const { return m_impl.get(); }                                                \
        std::unique_ptr<const Impl> m_impl;                                                              \
    };

// One colour on every assigned LED, the same at every moment.
LIGHTINGS_DECLARE_EFFECT(StaticLighting, false)
// All assigned LEDs fade in and out together through the colours.
LIGHTINGS_DECLARE_EFFECT(BreathingLighting, true)
// Bands of colour travel across the device in a straight direction.
LIGHTINGS_DECLARE_EFFECT(ColorWaveLighting, true)
// The colours turn around the centre of the device.
LIGHTINGS_DECLARE_EFFECT(TornadoLighting, true)
// A pressed key lights up and fades into the background colour: it moves
// whenever a key is pressed.
LIGHTINGS_DECLARE_EFFECT(ReactiveLighting, true)
// Drops run across the device in fixed columns, leaving a trail.
LIGHTINGS_DECLARE_EFFECT(MatrixLighting, true)

#undef LIGHTINGS_DECLARE_EFFECT

} // namespace Lightings
