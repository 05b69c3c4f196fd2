#pragma once

#include "keys/ids/DeviceKey.h"

// Windows virtual-key codes, as a system-wide keyboard hook reports them,
// the keypad's Enter as Return with the extended-key flag (0x10D), and the
// JIS keyboard's Yen key, which the hook tells by its scan code alone, as
// 0x17D.
namespace DeviceKey {

// The key of a virtual-key code; None for a code that stands for no key of
// ours or that the table does not know. Safe from any thread, the hook's
// thread included.
[[nodiscard]] Id fromVirtualKey(int virtualKey);

} // namespace DeviceKey
