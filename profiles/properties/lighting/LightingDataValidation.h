#pragma once

#include "profiles/properties/lighting/LightingRecords.h"

namespace Profiles::Lightings {

// The step every lighting passes before a profile keeps it: what the
// effects' own validation would refuse (speed or brightness out of range,
// colours an effect cannot show, an unusable gradient) is repaired the way
// the effects repair it, and a direction the effect does not take becomes
// its default; the colour mode follows when the colours change kind. A valid
// lighting, and one without an effect, comes back unchanged.
[[nodiscard]] LightingData validLightingData(const LightingData &data);

} // namespace Profiles::Lightings
