#pragma once

#include "devices/types/DeviceLayout.h"
#include "keys/ids/DeviceKey.h"

#include <QString>

namespace DeviceKey {

// The texts of a key: its legend, the same in every interface language, or
// for a key without one (a button, the wheel) words of the interface language.
struct KeyInfo
{
    QString name;
    QString description;
};

// The short display name ("CAPS"); empty with a warning for a key that has none.
[[nodiscard]] QString name(Id key);
// The longer description ("Caps Lock"); empty with a warning for a key that has none.
[[nodiscard]] QString description(Id key);
// Both texts; two empty ones with a warning for a key that has none.
[[nodiscard]] KeyInfo info(Id key);

// The label on that layout's key cap, else the display name.
[[nodiscard]] QString frenchName(Id key);
[[nodiscard]] QString germanName(Id key);
[[nodiscard]] QString norwegianName(Id key);

// What a keyboard with `layout` shows on the key: the German, French or
// Norwegian label for those layouts, the display name for every other.
[[nodiscard]] QString layoutName(Id key, DeviceProtocol::DeviceLayout::VisualLayout layout);

} // namespace DeviceKey
