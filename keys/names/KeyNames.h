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

// The key as a device with `layout` names it, wherever a screen names a key:
// on the German, French and Norwegian layouts a key whose cap bears a label
// of its own is named by that label (as name and as description alike),
// every other key and every other layout by the display name or description.
[[nodiscard]] QString layoutName(Id key, DeviceProtocol::DeviceLayout::VisualLayout layout);
[[nodiscard]] QString layoutDescription(Id key, DeviceProtocol::DeviceLayout::VisualLayout layout);
[[nodiscard]] KeyInfo layoutInfo(Id key, DeviceProtocol::DeviceLayout::VisualLayout layout);

} // namespace DeviceKey
