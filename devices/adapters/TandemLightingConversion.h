#pragma once

// Every translation between the program's lighting records and the Tandem
// lightings feature's: layer configurations, layer masks, modes and the
// real-time commands of a frame. Pure functions; values the device should
// not have sent are repaired with a warning on "tandem_protocol.lightings".

#include "devices/abstraction/LightingTypes.h"
#include "keys/ids/DeviceKey.h"
#include "protocol/features/LightingProtocolTypes.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>

#include <functional>
#include <optional>

namespace TandemLightingConversion {

using DeviceProtocol::Lightings::LightingLayer;
using Frame = QHash<DeviceKey::Id, QColor>;
using LedMapping = QHash<DeviceKey::Id, int>;

bool effectHasDirection(DeviceProtocol::Lightings::LightingEffect effect);

// The layer must have an effect, and a direction its effect takes.
Tandem::LightingLayerConfig toLayerConfig(const LightingLayer &layer, const std::function<int(int)> &brightnessMapper);
// Id, name and keys are left for the caller.
LightingLayer fromLayerConfig(const Tandem::LightingLayerConfig &config, const std::function<int(int)> &brightnessMapper);

// (maxLedIndex + 8) / 8 bytes; keys without an LED are left out with a warning.
QByteArray keysToMask(const QList<DeviceKey::Id> &keys, const LedMapping &ledMapping, int maxLedIndex);
// In LED order; a bit without a key is skipped with a warning.
QList<DeviceKey::Id> maskToKeys(const QByteArray &mask, const LedMapping &ledMapping);

TD_Lightings_Mode toTandemMode(DeviceProtocol::Lightings::LightingMode mode);
// Empty for the device's own custom mode and unknown bytes.
std::optional<DeviceProtocol::Lightings::LightingMode> fromTandemMode(TD_Lightings_Mode mode);

// One SingleLed per mapped key whose colour differs from `lastWritten`, then
// one Commit; empty when nothing changed.
QList<Tandem::LightingRealtimeCommand> frameToCommands(const Frame &frame, const Frame &lastWritten,
                                                       const LedMapping &ledMapping);

} // namespace TandemLightingConversion
