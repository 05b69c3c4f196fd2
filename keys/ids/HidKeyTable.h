#pragma once

#include "keys/ids/DeviceKey.h"
#include "keys/ids/HidKey.h"

#include <optional>

// The one place where HID keyboard-page usages and device keys meet. Keys
// without a usage (M1 to M5, the dial, mouse keys, LED positions, ...) and
// usages without a key give an empty optional.
namespace DeviceKey {

[[nodiscard]] std::optional<HidKey::KeypadPageId> toHidKey(Id key);
[[nodiscard]] std::optional<Id> fromHidKey(HidKey::KeypadPageId usage);

} // namespace DeviceKey
