#pragma once

// Enumerations of the Tandem bindings feature: the vocabulary of a binding
// action (type, subtypes and parameters), the modifier flag set and the
// feature's state.

#include "protocol/values/EnumNames.h"

#include <cstdint>

enum TD_Bindings_Action : uint8_t {
    TD_Bindings_Action_Disable = 0,
    TD_Bindings_Action_StandardKey = 1,
    TD_Bindings_Action_Media = 2,
    TD_Bindings_Action_Mouse = 3,
    TD_Bindings_Action_OpenFolder = 4,
    TD_Bindings_Action_OpenFile = 5,
    TD_Bindings_Action_OpenUrl = 6,
    TD_Bindings_Action_WindowsShortcut = 7,
    TD_Bindings_Action_Profile = 8,
    TD_Bindings_Action_Lighting = 9,
    TD_Bindings_Action_Macros = 10,
    TD_Bindings_Action_AltCode = 11,
};

enum TD_Bindings_MediaSubtype : uint8_t {
    TD_Bindings_MediaSubtype_VolumeUp = 1,
    TD_Bindings_MediaSubtype_VolumeDown = 2,
    TD_Bindings_MediaSubtype_Mute = 3,
    TD_Bindings_MediaSubtype_MicMute = 4,
    TD_Bindings_MediaSubtype_NextTrack = 5,
    TD_Bindings_MediaSubtype_PreviousTrack = 6,
    TD_Bindings_MediaSubtype_PlayPause = 7,
    TD_Bindings_MediaSubtype_Stop = 8,
    TD_Bindings_MediaSubtype_VolumeMixer = 9,
    TD_Bindings_MediaSubtype_SpecificSoundOutput = 10, // the only one that carries data
};

enum TD_Bindings_MouseSubtype : uint8_t {
    TD_Bindings_MouseSubtype_Button = 1,
    TD_Bindings_MouseSubtype_Scroll = 2,
};

// Low five bits of a mouse action's button byte.
enum TD_Bindings_MouseButtonId : uint8_t {
    TD_Bindings_MouseButtonId_Left = 0,
    TD_Bindings_MouseButtonId_Right = 1,
    TD_Bindings_MouseButtonId_Middle = 2,
    TD_Bindings_MouseButtonId_Forward = 3,
    TD_Bindings_MouseButtonId_Backward = 4,
};

enum TD_Bindings_MouseScrollDirection : uint8_t {
    TD_Bindings_MouseScrollDirection_Up = 0,
    TD_Bindings_MouseScrollDirection_Down = 1,
    TD_Bindings_MouseScrollDirection_Left = 2,
    TD_Bindings_MouseScrollDirection_Right = 3,
};

enum TD_Bindings_WindowsShortcutSubtype : uint8_t {
    TD_Bindings_WindowsShortcutSubtype_FileExplorer = 1,
    TD_Bindings_WindowsShortcutSubtype_Calculator = 2,
    TD_Bindings_WindowsShortcutSubtype_TaskManager = 3,
    TD_Bindings_WindowsShortcutSubtype_LockPC = 4,
    TD_Bindings_WindowsShortcutSubtype_ShutdownPC = 5,
    TD_Bindings_WindowsShortcutSubtype_SleepPC = 6,
    TD_Bindings_WindowsShortcutSubtype_HibernatePC = 7,
    TD_Bindings_WindowsShortcutSubtype_SnippingTool = 8,
    TD_Bindings_WindowsShortcutSubtype_Notepad = 9,
    TD_Bindings_WindowsShortcutSubtype_Paint = 10,
    TD_Bindings_WindowsShortcutSubtype_AirplaneMode = 11,
    TD_Bindings_WindowsShortcutSubtype_XboxGameCenter = 12,
    TD_Bindings_WindowsShortcutSubtype_SystemSettings = 13,
    TD_Bindings_WindowsShortcutSubtype_Refresh = 14,
    TD_Bindings_WindowsShortcutSubtype_TabbingApp = 15,
    TD_Bindings_WindowsShortcutSubtype_CloseApp = 16,
    TD_Bindings_WindowsShortcutSubtype_Copy = 17,
    TD_Bindings_WindowsShortcutSubtype_Paste = 18,
    TD_Bindings_WindowsShortcutSubtype_Cut = 19,
    TD_Bindings_WindowsShortcutSubtype_InternetBrowser = 20,
    TD_Bindings_WindowsShortcutSubtype_EmailReader = 21,
};

enum TD_Bindings_ProfileSubtype : uint8_t {
    TD_Bindings_ProfileSubtype_SelectProfile = 1, // the only one that carries a profile id
    TD_Bindings_ProfileSubtype_CycleProfile = 2,
    TD_Bindings_ProfileSubtype_NextProfile = 3,
    TD_Bindings_ProfileSubtype_PreviousProfile = 4,
};

enum TD_Bindings_LightingSubtype : uint8_t {
    TD_Bindings_LightingSubtype_SelectEffect = 1, // the only one that carries an effect
    TD_Bindings_LightingSubtype_NextEffect = 2,
    TD_Bindings_LightingSubtype_PreviousEffect = 3,
    TD_Bindings_LightingSubtype_IncreaseBrightness = 4,
    TD_Bindings_LightingSubtype_DecreaseBrightness = 5,
};

enum TD_Bindings_LightingEffect : uint8_t {
    TD_Bindings_LightingEffect_Static = 0,
    TD_Bindings_LightingEffect_ColorWave = 1,
    TD_Bindings_LightingEffect_Tornado = 2,
    TD_Bindings_LightingEffect_Breathing = 3,
    TD_Bindings_LightingEffect_Reactive = 4,
    TD_Bindings_LightingEffect_Matrix = 5,
};

// Code page of an Alt-code action, and so the width of its code.
enum TD_Bindings_AltCodeSubtype : uint8_t {
    TD_Bindings_AltCodeSubtype_OEM = 0,
    TD_Bindings_AltCodeSubtype_ANSI = 1,
    TD_Bindings_AltCodeSubtype_Hexadecimal = 2,
};

enum TD_Bindings_State : uint8_t {
    TD_Bindings_State_Disabled = 0,
    TD_Bindings_State_Enabled = 1,
};

// Flag set in the bit order of a USB HID keyboard report's modifier byte.
enum TD_Bindings_Modifier : uint8_t {
    TD_Bindings_Modifier_LeftControl = 0x01,
    TD_Bindings_Modifier_LeftShift = 0x02,
    TD_Bindings_Modifier_LeftAlt = 0x04,
    TD_Bindings_Modifier_LeftGui = 0x08,
    TD_Bindings_Modifier_RightControl = 0x10,
    TD_Bindings_Modifier_RightShift = 0x20,
    TD_Bindings_Modifier_RightAlt = 0x40,
    TD_Bindings_Modifier_RightGui = 0x80,
};

namespace Tandem {

TANDEM_DECLARE_ENUM_NAMES(TD_Bindings_Action)
TANDEM_DECLARE_ENUM_NAMES(TD_Bindings_MediaSubtype)
TANDEM_DECLARE_ENUM_NAMES(TD_Bindings_MouseSubtype)
TANDEM_DECLARE_ENUM_NAMES(TD_Bindings_MouseButtonId)
TANDEM_DECLARE_ENUM_NAMES(TD_Bindings_MouseScrollDirection)
TANDEM_DECLARE_ENUM_NAMES(TD_Bindings_WindowsShortcutSubtype)
TANDEM_DECLARE_ENUM_NAMES(TD_Bindings_ProfileSubtype)
TANDEM_DECLARE_ENUM_NAMES(TD_Bindings_LightingSubtype)
TANDEM_DECLARE_ENUM_NAMES(TD_Bindings_LightingEffect)
TANDEM_DECLARE_ENUM_NAMES(TD_Bindings_AltCodeSubtype)
TANDEM_DECLARE_ENUM_NAMES(TD_Bindings_State)
TANDEM_DECLARE_FLAG_NAMES(TD_Bindings_Modifier)

// The types that binding actions carry (the button id travels inside the
// button byte, the state in the feature's configuration).
TANDEM_DECLARE_ENUM_STREAM(TD_Bindings_Action)
TANDEM_DECLARE_ENUM_STREAM(TD_Bindings_MediaSubtype)
TANDEM_DECLARE_ENUM_STREAM(TD_Bindings_MouseSubtype)
TANDEM_DECLARE_ENUM_STREAM(TD_Bindings_MouseScrollDirection)
TANDEM_DECLARE_ENUM_STREAM(TD_Bindings_WindowsShortcutSubtype)
TANDEM_DECLARE_ENUM_STREAM(TD_Bindings_ProfileSubtype)
TANDEM_DECLARE_ENUM_STREAM(TD_Bindings_LightingSubtype)
TANDEM_DECLARE_ENUM_STREAM(TD_Bindings_LightingEffect)
TANDEM_DECLARE_ENUM_STREAM(TD_Bindings_AltCodeSubtype)
TANDEM_DECLARE_ENUM_STREAM(TD_Bindings_Modifier)

} // namespace Tandem
