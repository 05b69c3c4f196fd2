#pragma once

#include "keys/ids/DeviceKey.h"

#include <QByteArray>
#include <QChar>
#include <QFlags>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <variant>

namespace DeviceProtocol {
namespace Bindings {
Q_NAMESPACE

// The binding layers of a keyboard.
enum class BindingLayer : int32_t {
    Common = 0,
    Fn1 = 1,
};
Q_ENUM_NS(BindingLayer)

// What a binding makes of its key.
enum class BindingFunction : int32_t {
    Default = 0,
    StandardKey = 1,
    Media = 2,
    Mouse = 3,
    OpenFile = 4,
    OpenFolder = 5,
    OpenBrowser = 6,
    WindowsShortcut = 7,
    Profile = 8,
    Backlight = 9,
    Macro = 10,
    Disable = 11,
};
Q_ENUM_NS(BindingFunction)

enum class MediaAction : int32_t {
    None = 0,
    IncreaseVolume = 1,
    DecreaseVolume = 2,
    Mute = 3,
    MicMute = 4,
    NextTrack = 5,
    PrevTrack = 6,
    PlayPause = 7,
    Stop = 8,
    LaunchVolume = 9,
    SpecificSound = 10,
};
Q_ENUM_NS(MediaAction)

enum class MouseButtonAction : int32_t {
    None = 0,
    LeftBtn = 1,
    RightBtn = 2,
    MiddleBtn = 3,
    Forward = 4,
    Backward = 5,
};
Q_ENUM_NS(MouseButtonAction)

enum class MouseScrollAction : int32_t {
    None = 0,
    ScrollUp = 1,
    ScrollDown = 2,
    ScrollLeft = 3,
    ScrollRight = 4,
};
Q_ENUM_NS(MouseScrollAction)

// The PC actions.
enum class WindowsShortcutAction : int32_t {
    None = 0,
    FileExplorer = 1,
    Calculator = 2,
    TaskManager = 3,
    LockPC = 4,
    ShutDownPC = 5,
    SleepPC = 6,
    HibernatePC = 7,
    SnippingTool = 8,
    Notepad = 9,
    Paint = 10,
    AirplaneMode = 11,
    XboxGameBar = 12,
    SystemSettings = 13,
    Refresh = 14,
    TabbingApp = 15,
    CloseApp = 16,
    Copy = 17,
    Paste = 18,
    Cut = 19,
    InternetBrowser = 20,
    EmailReader = 21,
};
Q_ENUM_NS(WindowsShortcutAction)

enum class ProfileAction : int32_t {
    None = 0,
    SelectSpecific = 1,
    SelectNext = 2,
    SelectPrevious = 3,
};
Q_ENUM_NS(ProfileAction)

enum class BacklightAction : int32_t {
    None = 0,
    NextEffect = 1,
    PrevEffect = 2,
    IncreaseBrightness = 3,
    DecreaseBrightness = 4,
    SelectEffect = 5,
};
Q_ENUM_NS(BacklightAction)

// The effects a backlight binding can select.
enum class BacklightEffect : int32_t {
    None = 0,
    Static = 1,
    ColorWave = 2,
    Tornado = 3,
    Breathing = 4,
    Reactive = 5,
    Matrix = 6,
};
Q_ENUM_NS(BacklightEffect)

// Modifier keys held down with a standard-key binding (bits of its `modifiers`).
enum class ModifiersFlag : int32_t {
    None = 0,
    LeftShift = 1,
    LeftAlt = 2,
    LeftControl = 4,
    LeftGui = 8,
    RightShift = 16,
    RightAlt = 32,
    RightControl = 64,
    RightGui = 128,
};
Q_ENUM_NS(ModifiersFlag)
Q_DECLARE_FLAGS(Modifiers, ModifiersFlag)

// The key keeps its own function.
struct DefaultBinding
{
};
// The key does nothing.
struct DisabledBinding
{
};
struct StandardKeyBinding
{
    DeviceKey::Id key = DeviceKey::Id::None;
    Modifiers modifiers;
};
// A character typed as text, for symbols that have no key.
struct SpecialKeyBinding
{
    QChar key;
};
struct MediaBinding
{
    MediaAction action = MediaAction::None;
    QByteArray audioDeviceId; // only for SpecificSound
};
struct MouseButtonBinding
{
    MouseButtonAction action = MouseButtonAction::None;
    bool holdWhilePressed = false;
    bool doubleClick = false;
    quint8 autoFire = 0; // 0: off
};
struct MouseScrollBinding
{
    MouseScrollAction action = MouseScrollAction::None;
};
struct OpenFileBinding
{
    QString url;
};
struct OpenFolderBinding
{
    QString url;
};
struct OpenBrowserBinding
{
    QString url;
};
struct WindowsShortcutBinding
{
    WindowsShortcutAction action = WindowsShortcutAction::None;
};
struct ProfileBinding
{
    ProfileAction action = ProfileAction::None;
    QUuid specificId; // only for SelectSpecific
};
struct BacklightBinding
{
    BacklightAction action = BacklightAction::None;
    BacklightEffect effect = BacklightEffect::None; // only for SelectEffect
};
struct MacroBinding
{
    QUuid macroId;
};

// One key's binding. The alternatives' order is persistent: profile files
// store the index.
struct Binding
{
    std::variant<DefaultBinding, DisabledBinding, StandardKeyBinding, SpecialKeyBinding, MediaBinding,
                 MouseButtonBinding, MouseScrollBinding, OpenFileBinding, OpenFolderBinding, OpenBrowserBinding,
                 WindowsShortcutBinding, ProfileBinding, BacklightBinding, MacroBinding>
        impl;
};

// The function the binding's alternative belongs to.
[[nodiscard]] BindingFunction bindingFunction(const Binding &binding);


} // namespace Bindings
} // namespace DeviceProtocol

Q_DECLARE_OPERATORS_FOR_FLAGS(DeviceProtocol::Bindings::Modifiers)
