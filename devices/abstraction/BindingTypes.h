#pragma once

#include "devices/types/Bindings.h"

#include <QDebug>
#include <QHash>
#include <QMetaType>
#include <QString>

namespace DeviceProtocol::Bindings {

// Per layer, the keys that have a binding.
using LayerBindings = QHash<DeviceKey::Id, Binding>;
using BindingsHash = QHash<BindingLayer, LayerBindings>;

[[nodiscard]] bool isDefault(const Binding &binding);

// Same alternative and equal values, where a field that the action makes
// meaningless (the audio device of another media action, the profile of
// another profile action, the effect of another backlight action) is ignored.
bool operator==(const Binding &a, const Binding &b);
inline bool operator!=(const Binding &a, const Binding &b)
{
    return !(a == b);
}

// The names of the set bits, in enumeration order, joined by "|"; "None" for 0.
[[nodiscard]] QString modifiersText(Modifiers modifiers);
// "StandardKeyBinding{Key_A,LeftShift}" and the like.
[[nodiscard]] QString bindingText(const Binding &binding);

QDebug operator<<(QDebug debug, const Binding &binding);
// One line per layer ("Commonlayer:"), then one per key ("    Key_A->...").
QDebug operator<<(QDebug debug, const BindingsHash &bindings);

} // namespace DeviceProtocol::Bindings

Q_DECLARE_METATYPE(DeviceProtocol::Bindings::Binding)
