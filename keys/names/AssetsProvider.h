#pragma once

#include "devices/types/Bindings.h"
#include "devices/types/DeviceLayout.h"
#include "keys/ids/DeviceKey.h"

#include <QString>
#include <QUrl>
#include <QVariant>

namespace Profiles::KeyBindings {

// The icons of key-binding functions, actions and selectable effects (SVG
// files of the style module), and what a key shows for its binding.
class AssetsProvider
{
public:
    // What a key shows: an icon URL (empty for none) or a short text.
    struct Asset
    {
        enum class Type : int32_t {
            Icon = 0,
            Text = 1,
        };
        explicit Asset(const QUrl &icon);
        explicit Asset(const QString &text);

        Type type;
        QVariant value;
    };

    AssetsProvider() = delete;

    // Each value must have an icon: the `None` of the action and effect
    // enumerations has none, and asking for it is a broken invariant.
    [[nodiscard]] static QUrl bindingFunctionIcon(DeviceProtocol::Bindings::BindingFunction function);
    [[nodiscard]] static QUrl mediaActionIcon(DeviceProtocol::Bindings::MediaAction action);
    [[nodiscard]] static QUrl mouseButtonActionIcon(DeviceProtocol::Bindings::MouseButtonAction action);
    [[nodiscard]] static QUrl mouseScrollActionIcon(DeviceProtocol::Bindings::MouseScrollAction action);
    [[nodiscard]] static QUrl windowsShortcutActionIcon(DeviceProtocol::Bindings::WindowsShortcutAction action);
    [[nodiscard]] static QUrl profileActionIcon(DeviceProtocol::Bindings::ProfileAction action);
    [[nodiscard]] static QUrl backlightActionIcon(DeviceProtocol::Bindings::BacklightAction action);
    [[nodiscard]] static QUrl backlightEffectIcon(DeviceProtocol::Bindings::BacklightEffect effect);
    // What a mouse key does at its default function, which the mouse gives
    // it by itself: a button's click, the wheel's turn or tilt, the DPI
    // button's step to the next level. Empty for any other key.
    [[nodiscard]] static QUrl mouseKeyIcon(DeviceKey::Id key);

    // The icon of what the binding does, or the text of the key it types (as
    // a device of `layout` names it). Bindings come from stored and imported
    // data: one whose action (or selected effect) has no icon shows no icon,
    // like a default binding.
    [[nodiscard]] static Asset bindingAsset(const DeviceProtocol::Bindings::Binding &binding,
                                            DeviceProtocol::DeviceLayout::VisualLayout layout);
};

} // namespace Profiles::KeyBindings
