#pragma once

#include "devices/abstraction/LightingTypes.h"
#include "rendering/lighting/LightingParams.h"
#include "rendering/lighting/LightingPlayer.h"

#include <QList>

// Device lighting layers as software effects, and the rules for which
// directions and speeds each effect takes.
namespace DeviceProtocol::LightingUtils {

[[nodiscard]] Lightings::LightingDirection defaultDirection(Lightings::LightingEffect effect);
[[nodiscard]] bool isDirectionValid(Lightings::LightingDirection direction, Lightings::LightingEffect effect);
[[nodiscard]] int defaultSpeed(Lightings::LightingEffect effect);
// A negative speed is never valid.
[[nodiscard]] bool isSpeedValid(int speed, Lightings::LightingEffect effect);

[[nodiscard]] ::Lightings::ParamsEnumNs::Direction toParamsDirection(Lightings::LightingDirection direction);
// Unknown for a value the effects do not name.
[[nodiscard]] Lightings::LightingDirection fromParamsDirection(int direction);
// The layer's values as they stand, unchecked.
[[nodiscard]] ::Lightings::LightingParams makeParams(const Lightings::LightingLayer &layer);

// The one step every layer from a profile, an import or a device passes
// before it reaches an effect: an unassigned (or unknown) effect becomes
// unlit static, a direction or speed the effect does not take becomes its
// default, and brightness and colours are repaired by the effects' own
// validation. A layer that is already valid comes back unchanged.
[[nodiscard]] Lightings::LightingLayer normalizedLayer(const Lightings::LightingLayer &layer);

// The effect of the normalised layer, with no keys.
[[nodiscard]] ::Lightings::PlayerLayer makeLighting(const Lightings::LightingLayer &layer);
// Unassigned layers are skipped; the others keep their order and keys.
[[nodiscard]] QList<::Lightings::PlayerLayer> makePlayerLayers(const QList<Lightings::LightingLayer> &layers);

} // namespace DeviceProtocol::LightingUtils
