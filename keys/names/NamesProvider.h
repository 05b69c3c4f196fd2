#pragma once

#include "devices/types/Bindings.h"
#include "devices/types/DeviceLayout.h"

#include <QObject>
#include <QString>

namespace Profiles::KeyBindings {

// The translated names of key-binding functions, actions, selectable effects
// and whole bindings. The class name is the translation context.
class NamesProvider
{
    Q_GADGET

public:
    NamesProvider() = delete;

    static QString tr(const char *sourceText, const char *disambiguation = nullptr, int n = -1)
    {
        return staticMetaObject.tr(sourceText, disambiguation, n);
    }

    // A value outside its enumeration (from stored or imported data) has an
    // empty name.
    [[nodiscard]] static QString bindingFunctionName(DeviceProtocol::Bindings::BindingFunction function);
    [[nodiscard]] static QString mediaActionName(DeviceProtocol::Bindings::MediaAction action);
    [[nodiscard]] static QString mouseButtonActionName(DeviceProtocol::Bindings::MouseButtonAction action);
    [[nodiscard]] static QString mouseScrollActionName(DeviceProtocol::Bindings::MouseScrollAction action);
    [[nodiscard]] static QString windowsShortcutActionName(DeviceProtocol::Bindings::WindowsShortcutAction action);
    [[nodiscard]] static QString profileActionName(DeviceProtocol::Bindings::ProfileAction action);
    [[nodiscard]] static QString backlightActionName(DeviceProtocol::Bindings::BacklightAction action);
    [[nodiscard]] static QString backlightEffectName(DeviceProtocol::Bindings::BacklightEffect effect);

    // "Function: action" for the bindings that carry an action or a key (the
    // key named as a device of `layout` names it), the function alone for
    // the others, empty for a default binding.
    [[nodiscard]] static QString bindingName(const DeviceProtocol::Bindings::Binding &binding,
                                             DeviceProtocol::DeviceLayout::VisualLayout layout);
};

} // namespace Profiles::KeyBindings
