#pragma once

#include <QObject>

#include <cstdint>

// The key-binding screen's enumerations, each in a namespace of its own so
// that QML reads their keys by the namespace's name.
namespace Ui::KeyBinding {

// What the screen edits: the common layer, the Fn layer, or the macros.
namespace KeyBindingMode {
Q_NAMESPACE
enum EnumType : int32_t {
    Remap = 0,
    FnLayer = 1,
    Macros = 2,
};
Q_ENUM_NS(EnumType)
} // namespace KeyBindingMode
using KeyBindingModeEnum = KeyBindingMode::EnumType;

// The numbers of the device layer's binding functions.
namespace BindingFunction {
Q_NAMESPACE
enum EnumType : int32_t {
    Default = 0,
    StandardKeys = 1,
    Media = 2,
    Mouse = 3,
    OpenFile = 4,
    OpenFolder = 5,
    OpenBrowser = 6,
    WindowsShortcuts = 7,
    Profile = 8,
    Backlight = 9,
    Macros = 10,
    Disable = 11,
};
Q_ENUM_NS(EnumType)
} // namespace BindingFunction
using BindingFunctionEnum = BindingFunction::EnumType;

// The mouse function's buttons and scroll directions in one list.
namespace MouseAction {
Q_NAMESPACE
enum EnumType : int32_t {
    None = 0,
    LeftBtn = 1,
    RightBtn = 2,
    MiddleBtn = 3,
    Forward = 4,
    Backward = 5,
    ScrollUp = 6,
    ScrollDown = 7,
    ScrollLeft = 8,
    ScrollRight = 9,
};
Q_ENUM_NS(EnumType)
} // namespace MouseAction
using MouseActionEnum = MouseAction::EnumType;

// The tabs of the standard-keys function.
namespace StandardKeyType {
Q_NAMESPACE
enum EnumType : int32_t {
    Default = 0,
    Special = 1,
    FKeys = 2,
};
Q_ENUM_NS(EnumType)
} // namespace StandardKeyType
using StandardKeyTypeEnum = StandardKeyType::EnumType;

// The device's modifier bits; Alt is the left Alt key, AltGr the right one.
namespace ModifiersKeyFlag {
Q_NAMESPACE
enum EnumType : int32_t {
    None = 0,
    LeftShift = 1,
    RightShift = 16,
    Alt = 2,
    AltGr = 32,
    LeftCtrl = 4,
    RightCtrl = 64,
    LeftGui = 8,
    RightGui = 128,
};
Q_ENUM_NS(EnumType)
} // namespace ModifiersKeyFlag
using ModifiersKeyFlagEnum = ModifiersKeyFlag::EnumType;

// The key identifiers of F1 to F24.
namespace FKeys {
Q_NAMESPACE
enum EnumType : int32_t {
    None = 0,
    F1 = 2, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    F13, F14, F15, F16, F17, F18, F19, F20, F21, F22, F23, F24,
};
Q_ENUM_NS(EnumType)
} // namespace FKeys
using FKeysEnum = FKeys::EnumType;

} // namespace Ui::KeyBinding
