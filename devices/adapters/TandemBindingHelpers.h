#pragma once

#include "devices/types/Bindings.h"
#include "protocol/values/Action.h"

#include <QString>

#include <optional>

class TandemIdsMapper;

// Between the program's key bindings and the actions the device's bindings
// feature stores. `visualLayout` is the device's DeviceLayout::VisualLayout
// (-1 when it reported none); it decides the key swaps of standard keys.
namespace TandemBindingHelpers {

// Empty when the binding has no device form: the default binding, a value
// without a row, a key without a usage, a macro without a device id, a text
// too long for its length byte (refused, since a cut path names another
// target).
std::optional<Tandem::Action> toTandemAction(const DeviceProtocol::Bindings::Binding &binding,
                                             const TandemIdsMapper &mapper, int visualLayout);
// Empty, with a warning, when the action has no program form.
std::optional<DeviceProtocol::Bindings::Binding> fromTandemAction(const Tandem::Action &action,
                                                                  const TandemIdsMapper &mapper,
                                                                  int visualLayout);

// Protocol modifier bits from program modifier flags, and back.
quint8 mapModifiers(int modifiers);
int unmapModifiers(quint8 modifiers);
// The usage a key has on the device with `visualLayout`; its own inverse.
quint8 applyVisualLayout(quint8 usage, int visualLayout);

// The longest text of an action the device can carry, in UTF-8 bytes.
inline constexpr int maxTextBytes = 255;

} // namespace TandemBindingHelpers
