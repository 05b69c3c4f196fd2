#pragma once

#include "devices/types/Bindings.h"
#include "protocol/values/Action.h"

#include <QString>

#include <optional>

class TandemIdsMapper;

// Between the program's key bindings and the actions the device's bindings
// feature stores. A standard key goes as its usage whatever the legends on
// the caps: a key is its place, as the device's own keys and a macro's
// events are, and the screens name it by the caps at that place.
namespace TandemBindingHelpers {

// Empty when the binding has no device form: the default binding, a value
// without a row, a key without a usage, a macro without a device id, a text
// too long for its length byte (refused, since a cut path names another
// target).
std::optional<Tandem::Action> toTandemAction(const DeviceProtocol::Bindings::Binding &binding,
                                             const TandemIdsMapper &mapper);
// Empty, with a warning, when the action has no program form.
std::optional<DeviceProtocol::Bindings::Binding> fromTandemAction(const Tandem::Action &action,
                                                                  const TandemIdsMapper &mapper);

// Protocol modifier bits from program modifier flags, and back.
quint8 mapModifiers(int modifiers);
int unmapModifiers(quint8 modifiers);

// The longest text of an action the device can carry, in UTF-8 bytes.
inline constexpr int maxTextBytes = 255;

} // namespace TandemBindingHelpers
