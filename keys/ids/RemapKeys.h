#pragma once

#include "keys/ids/DeviceKey.h"

#include <QList>

namespace DeviceKey {

// The keys a key can be remapped to, in the order they are offered: the
// standard keys. Built once, shared by every call; safe from any thread.
[[nodiscard]] QList<Id> remapKeys();

} // namespace DeviceKey
