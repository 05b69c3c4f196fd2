#pragma once

#include <QObject>

#include <cstdint>

namespace Ui::KeyBinding {

// What the key-binding screen edits: the keys' own bindings, the Fn layer's,
// or the macros.
class KeyBindingMode
{
    Q_GADGET

public:
    enum EnumType : int32_t {
        Remap = 0,
        FnLayer = 1,
        Macros = 2,
    };
    Q_ENUM(EnumType)
};
using KeyBindingModeEnum = KeyBindingMode::EnumType;

} // namespace Ui::KeyBinding
