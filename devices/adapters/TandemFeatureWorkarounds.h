#pragma once

// The product workarounds the feature adapters ask for, next to the model
// tests of devices/tandem. Pure functions of their arguments; any thread.

#include "devices/types/DeviceLayout.h"
#include "keys/ids/HidKey.h"

#include <QString>

#include <functional>

class ITandemProtocol;

namespace TandemWorkarounds {

using HidKeyMapper = std::function<HidKey::KeypadPageId(HidKey::KeypadPageId)>;
using BrightnessMapper = std::function<int(int)>;

// Both answer false for every product: the switches stay for a model that
// cannot take the requests.
bool isBindingsFeatureDisabled(const QString &modelName);
bool isMacrosFeatureDisabled(const QString &modelName);

bool supportsVisualLayoutSwitching(const QString &modelName);
bool supportsCustomLightingLayers(const QString &modelName);
bool useGeneralLayerFallback(const QString &modelName);
bool alwaysSetLightingMode(const QString &modelName);

// The usage a key press of this device stands for; fixed when created.
HidKeyMapper getHidKeyMapper(const ITandemProtocol &protocol);
// Device brightness to percent.
BrightnessMapper getBrightnessMapper(const QString &modelName);
// Percent to device brightness: what getBrightnessMapper reads back as the
// same percent, so a written layer does not come back changed.
BrightnessMapper getBrightnessToDeviceMapper(const QString &modelName);

namespace Harbor {
bool isHarbor(const QString &modelName);
// On ISO boards the key beside Enter reports the ANSI backslash.
HidKeyMapper getHidKeyMapper(DeviceProtocol::DeviceLayout::PhysicalLayout layout);
} // namespace Harbor

} // namespace TandemWorkarounds
