#pragma once

#include <QMetaType>
#include <QObject>

#include <cstdint>

// The web configurator's own numbering. It differs from the program's
// enumerations, so each value is checked against these and converted through
// WebConversions.h; never cast between the two.
namespace WebProfiles {

namespace KeyBindings {
Q_NAMESPACE

enum class Layer : int32_t { Common = 0, Fn1 = 1 };
Q_ENUM_NS(Layer)

enum class Function : int32_t {
    Default = 0,
    StandardKey = 1,
    Media = 2,
    Mouse = 3,
    OpenFolder = 4,
    OpenFile = 5,
    OpenBrowser = 6,
    WindowsShortcut = 7,
    Profile = 8,
    Backlight = 9,
    Macro = 10,
    AltCode = 11,
    Disable = 12,
};
Q_ENUM_NS(Function)

enum class FKey : int32_t {
    F1 = 58, F2 = 59, F3 = 60, F4 = 61, F5 = 62, F6 = 63,
    F7 = 64, F8 = 65, F9 = 66, F10 = 67, F11 = 68, F12 = 69,
    F13 = 104, F14 = 105, F15 = 106, F16 = 107, F17 = 108, F18 = 109,
    F19 = 110, F20 = 111, F21 = 112, F22 = 113, F23 = 114, F24 = 115,
};
Q_ENUM_NS(FKey)

enum class ModifiersFlag : int32_t {
    LeftControl = 1,
    LeftShift = 2,
    LeftAlt = 4,
    LeftGui = 8,
    RightControl = 16,
    RightShift = 32,
    RightAlt = 64,
    RightGui = 128,
};
Q_ENUM_NS(ModifiersFlag)

enum class MediaAction : int32_t {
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

// Spelled by its key name in documents.
enum class MouseActionType : int32_t { KeyBindMouseButtonAction = 0, KeyBindMouseScrollAction = 1 };
Q_ENUM_NS(MouseActionType)

enum class MouseButtonAction : int32_t { LeftBtn = 1, RightBtn = 2, MiddleBtn = 3, Forward = 4, Backward = 5 };
Q_ENUM_NS(MouseButtonAction)

enum class MouseScrollAction : int32_t { ScrollUp = 1, ScrollDown = 2, ScrollLeft = 3, ScrollRight = 4 };
Q_ENUM_NS(MouseScrollAction)

} // namespace KeyBindings

namespace Lightings {
Q_NAMESPACE

enum class LightingMode : int32_t { General = 1 };
Q_ENUM_NS(LightingMode)

// Spelled by its key name in documents.
enum class Effect : int32_t { Static = 0, ColorWave = 1, Tornado = 2, Breathing = 3, Reactive = 4, Matrix = 5 };
Q_ENUM_NS(Effect)

enum class ColorMode : int32_t { SingleColor = 0, DualColor = 1, Gradient = 2 };
Q_ENUM_NS(ColorMode)

enum class Direction : int32_t { Up = 0, Down = 1, Left = 2, Right = 3, Clockwise = 4, Counterclockwise = 5 };
Q_ENUM_NS(Direction)

} // namespace Lightings

namespace MediaDock {
Q_NAMESPACE

enum class ScreensaverMode : int32_t { Clock = 1, Image = 2 };
Q_ENUM_NS(ScreensaverMode)

enum class ClockMode : int32_t { Clock12h = 0, Clock24h = 1 };
Q_ENUM_NS(ClockMode)

} // namespace MediaDock

} // namespace WebProfiles
