#pragma once

#include "profiles/webimport/WebEnums.h"

#include "devices/types/Bindings.h"
#include "devices/types/Lightings.h"
#include "devices/types/MediaDockModule.h"
#include "profiles/properties/lighting/LightingRecords.h"
#include "profiles/properties/mediadock/MediaDockTypes.h"
#include "keys/ids/DeviceKey.h"

#include <QList>

#include <utility>

// One fixed table per web enumeration: (web value, program value) rows, from
// which the conversion builds its lookup once. The rows are public so that
// both directions can be checked.
namespace WebProfiles {

template <typename Web, typename Program>
using ConversionRows = QList<std::pair<Web, Program>>;

namespace KeyBindings {

[[nodiscard]] const ConversionRows<FKey, DeviceKey::Id> &fKeyRows();
[[nodiscard]] const ConversionRows<ModifiersFlag, DeviceProtocol::Bindings::ModifiersFlag> &modifiersFlagRows();
[[nodiscard]] const ConversionRows<MediaAction, DeviceProtocol::Bindings::MediaAction> &mediaActionRows();
[[nodiscard]] const ConversionRows<MouseButtonAction, DeviceProtocol::Bindings::MouseButtonAction> &mouseButtonActionRows();
[[nodiscard]] const ConversionRows<MouseScrollAction, DeviceProtocol::Bindings::MouseScrollAction> &mouseScrollActionRows();
[[nodiscard]] const ConversionRows<Layer, DeviceProtocol::Bindings::BindingLayer> &layerRows();

// The value must be one of the web enumeration's: readers check it first.
[[nodiscard]] DeviceKey::Id toDeviceKey(FKey key);
[[nodiscard]] DeviceProtocol::Bindings::ModifiersFlag toModifiersFlag(ModifiersFlag flag);
[[nodiscard]] DeviceProtocol::Bindings::MediaAction toMediaAction(MediaAction action);
[[nodiscard]] DeviceProtocol::Bindings::MouseButtonAction toMouseButtonAction(MouseButtonAction action);
[[nodiscard]] DeviceProtocol::Bindings::MouseScrollAction toMouseScrollAction(MouseScrollAction action);
[[nodiscard]] DeviceProtocol::Bindings::BindingLayer toBindingLayer(Layer layer);

} // namespace KeyBindings

namespace Lightings {

[[nodiscard]] const ConversionRows<LightingMode, Profiles::Lightings::LightingMode> &lightingModeRows();
[[nodiscard]] const ConversionRows<ColorMode, Profiles::Lightings::ColorMode> &colorModeRows();
[[nodiscard]] const ConversionRows<Effect, DeviceProtocol::Lightings::LightingEffect> &effectRows();
[[nodiscard]] const ConversionRows<Direction, DeviceProtocol::Lightings::LightingDirection> &directionRows();

[[nodiscard]] Profiles::Lightings::LightingMode toLightingMode(LightingMode mode);
[[nodiscard]] Profiles::Lightings::ColorMode toColorMode(ColorMode mode);
[[nodiscard]] DeviceProtocol::Lightings::LightingEffect toEffect(Effect effect);
[[nodiscard]] DeviceProtocol::Lightings::LightingDirection toDirection(Direction direction);

} // namespace Lightings

namespace MediaDock {

[[nodiscard]] const ConversionRows<ScreensaverMode, Profiles::MediaDock::ScreensaverMode> &screensaverModeRows();
[[nodiscard]] Profiles::MediaDock::ScreensaverMode toScreensaverMode(ScreensaverMode mode);
[[nodiscard]] const ConversionRows<ClockMode, DeviceProtocol::MediaDockModule::ClockMode> &clockModeRows();
[[nodiscard]] DeviceProtocol::MediaDockModule::ClockMode toClockMode(ClockMode mode);

} // namespace MediaDock

} // namespace WebProfiles
