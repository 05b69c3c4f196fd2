#pragma once

#include "rendering/lighting/LightingParams.h"

namespace Lightings {

// The effect classes, numbered like the device layers' lighting effects.
enum class EffectKind {
    Static = 1,
    ColorWave = 2,
    Tornado = 3,
    Breathing = 4,
    Reactive = 5,
    Matrix = 6,
};

// Parameters reach the effects from profiles, imports and devices, while the
// effects' constructors treat bad parameters as a broken invariant. Callers
// check (or repair) every set with these before constructing an effect.

// True when the effect of `kind` accepts `params` and renders them without
// tripping any of its checks.
[[nodiscard]] bool isValidParams(EffectKind kind, const LightingParams &params);
// The nearest set that `isValidParams` accepts: speed and brightness clamped,
// surplus colours dropped, missing ones black, an unusable gradient
// (positions outside [0, 1], out of order or not numbers) dropped or put in
// order, a direction the effect cannot take replaced by its default. A valid
// set comes back unchanged.
[[nodiscard]] LightingParams repairedParams(EffectKind kind, LightingParams params);

} // namespace Lightings
