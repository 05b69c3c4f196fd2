#pragma once

// Between the lighting values a profile keeps and the device's lighting
// types. Stateless; safe on any thread.

#include "devices/abstraction/LightingTypes.h"
#include "profiles/properties/lighting/LightingRecords.h"

#include <QList>

namespace Profiles::LightingsConverter {

// Off has no profile counterpart: callers handle a switched-off device
// (the profile's enabled flag) before converting a mode.
[[nodiscard]] DeviceProtocol::Lightings::LightingMode toDeviceMode(Lightings::LightingMode mode);
[[nodiscard]] Lightings::LightingMode fromDeviceMode(DeviceProtocol::Lightings::LightingMode mode);

// What a stored lighting becomes on its way to a device: an effect that
// moves in a direction but was stored without one (older profiles) takes
// the effect's default direction. Everything else is left as stored.
[[nodiscard]] Lightings::LightingData forDevice(const Lightings::LightingData &data);

// A general layer: null id, no name, no keys.
[[nodiscard]] DeviceProtocol::Lightings::LightingLayer toDeviceLayer(const Lightings::LightingData &data);
// Only a custom name travels; an automatic one is made anew on the way back.
[[nodiscard]] DeviceProtocol::Lightings::LightingLayer toDeviceLayer(const Lightings::Layer &layer);
[[nodiscard]] QList<DeviceProtocol::Lightings::LightingLayer> toDeviceLayers(const QList<Lightings::Layer> &layers);

[[nodiscard]] Lightings::Layer fromDeviceLayer(const DeviceProtocol::Lightings::LightingLayer &layer);
[[nodiscard]] QList<Lightings::Layer> fromDeviceLayers(const QList<DeviceProtocol::Lightings::LightingLayer> &layers);
// The colour mode follows the colour's alternative.
[[nodiscard]] Lightings::LightingData toLightingData(const DeviceProtocol::Lightings::LightingLayer &layer);
[[nodiscard]] Lightings::ColorMode colorModeOf(const DeviceProtocol::Lightings::LayerColor &color);

[[nodiscard]] DeviceProtocol::Lightings::LayerColor toLayerColor(const Lightings::ColorData &data);
[[nodiscard]] Lightings::ColorData fromLayerColor(const DeviceProtocol::Lightings::LayerColor &color);

} // namespace Profiles::LightingsConverter
