#include "protocol/values/BindingsTypes.h"

#include "foundation/Logging.h"

namespace Tandem {

NV_LOGGING_CATEGORY(lcBindingsTypes, "tandem.bindings_types")

TANDEM_DEFINE_ENUM_NAMES(TD_Bindings_Action,
    {TD_Bindings_Action_Disable, "Disable"},
    {TD_Bindings_Action_StandardKey, "StandardKey"},
    {TD_Bindings_Action_Media, "Media"},
    {TD_Bindings_Action_Mouse, "Mouse"},
    {TD_Bindings_Action_OpenFolder, "OpenFolder"},
    {TD_Bindings_Action_OpenFile, "OpenFile"},
    {TD_Bindings_Action_OpenUrl, "OpenUrl"},
    {TD_Bindings_Action_WindowsShortcut, "WindowsShortcut"},
    {TD_Bindings_Action_Profile, "Profile"},
    {TD_Bindings_Action_Lighting, "Lighting"},
    {TD_Bindings_Action_Macros, "Macros"},
    {TD_Bindings_Action_AltCode, "AltCode"})

TANDEM_DEFINE_ENUM_NAMES(TD_Bindings_MediaSubtype,
    {TD_Bindings_MediaSubtype_VolumeUp, "VolumeUp"},
    {TD_Bindings_MediaSubtype_VolumeDown, "VolumeDown"},
    {TD_Bindings_MediaSubtype_Mute, "Mute"},
    {TD_Bindings_MediaSubtype_MicMute, "MicMute"},
    {TD_Bindings_MediaSubtype_NextTrack, "NextTrack"},
    {TD_Bindings_MediaSubtype_PreviousTrack, "PreviousTrack"},
    {TD_Bindings_MediaSubtype_PlayPause, "PlayPause"},
    {TD_Bindings_MediaSubtype_Stop, "Stop"},
    {TD_Bindings_MediaSubtype_VolumeMixer, "VolumeMixer"},
    {TD_Bindings_MediaSubtype_SpecificSoundOutput, "SpecificSoundOutput"})

TANDEM_DEFINE_ENUM_NAMES(TD_Bindings_MouseSubtype,
    {TD_Bindings_MouseSubtype_Button, "Button"},
    {TD_Bindings_MouseSubtype_Scroll, "Scroll"})

TANDEM_DEFINE_ENUM_NAMES(TD_Bindings_MouseButtonId,
    {TD_Bindings_MouseButtonId_Left, "Left"},
    {TD_Bindings_MouseButtonId_Right, "Right"},
    {TD_Bindings_MouseButtonId_Middle, "Middle"},
    {TD_Bindings_MouseButtonId_Forward, "Forward"},
    {TD_Bindings_MouseButtonId_Backward, "Backward"})

TANDEM_DEFINE_ENUM_NAMES(TD_Bindings_MouseScrollDirection,
    {TD_Bindings_MouseScrollDirection_Up, "Up"},
    {TD_Bindings_MouseScrollDirection_Down, "Down"},
    {TD_Bindings_MouseScrollDirection_Left, "Left"},
    {TD_Bindings_MouseScrollDirection_Right, "Right"})

TANDEM_DEFINE_ENUM_NAMES(TD_Bindings_WindowsShortcutSubtype,
    {TD_Bindings_WindowsShortcutSubtype_FileExplorer, "FileExplorer"},
    {TD_Bindings_WindowsShortcutSubtype_Calculator, "Calculator"},
    {TD_Bindings_WindowsShortcutSubtype_TaskManager, "TaskManager"},
    {TD_Bindings_WindowsShortcutSubtype_LockPC, "LockPC"},
    {TD_Bindings_WindowsShortcutSubtype_ShutdownPC, "ShutdownPC"},
    {TD_Bindings_WindowsShortcutSubtype_SleepPC, "SleepPC"},
    {TD_Bindings_WindowsShortcutSubtype_HibernatePC, "HibernatePC"},
    {TD_Bindings_WindowsShortcutSubtype_SnippingTool, "SnippingTool"},
    {TD_Bindings_WindowsShortcutSubtype_Notepad, "Notepad"},
    {TD_Bindings_WindowsShortcutSubtype_Paint, "Paint"},
    {TD_Bindings_WindowsShortcutSubtype_AirplaneMode, "AirplaneMode"},
    {TD_Bindings_WindowsShortcutSubtype_XboxGameCenter, "XboxGameCenter"},
    {TD_Bindings_WindowsShortcutSubtype_SystemSettings, "SystemSettings"},
    {TD_Bindings_WindowsShortcutSubtype_Refresh, "Refresh"},
    {TD_Bindings_WindowsShortcutSubtype_TabbingApp, "TabbingApp"},
    {TD_Bindings_WindowsShortcutSubtype_CloseApp, "CloseApp"},
    {TD_Bindings_WindowsShortcutSubtype_Copy, "Copy"},
    {TD_Bindings_WindowsShortcutSubtype_Paste, "Paste"},
    {TD_Bindings_WindowsShortcutSubtype_Cut, "Cut"},
    {TD_Bindings_WindowsShortcutSubtype_InternetBrowser, "InternetBrowser"},
    {TD_Bindings_WindowsShortcutSubtype_EmailReader, "EmailReader"})

TANDEM_DEFINE_ENUM_NAMES(TD_Bindings_ProfileSubtype,
    {TD_Bindings_ProfileSubtype_SelectProfile, "SelectProfile"},
    {TD_Bindings_ProfileSubtype_CycleProfile, "CycleProfile"},
    {TD_Bindings_ProfileSubtype_NextProfile, "NextProfile"},
    {TD_Bindings_ProfileSubtype_PreviousProfile, "PreviousProfile"})

TANDEM_DEFINE_ENUM_NAMES(TD_Bindings_LightingSubtype,
    {TD_Bindings_LightingSubtype_SelectEffect, "SelectEffect"},
    {TD_Bindings_LightingSubtype_NextEffect, "NextEffect"},
    {TD_Bindings_LightingSubtype_PreviousEffect, "PreviousEffect"},
    {TD_Bindings_LightingSubtype_IncreaseBrightness, "IncreaseBrightness"},
    {TD_Bindings_LightingSubtype_DecreaseBrightness, "DecreaseBrightness"})

TANDEM_DEFINE_ENUM_NAMES(TD_Bindings_LightingEffect,
    {TD_Bindings_LightingEffect_Static, "Static"},
    {TD_Bindings_LightingEffect_ColorWave, "ColorWave"},
    {TD_Bindings_LightingEffect_Tornado, "Tornado"},
    {TD_Bindings_LightingEffect_Breathing, "Breathing"},
    {TD_Bindings_LightingEffect_Reactive, "Reactive"},
    {TD_Bindings_LightingEffect_Matrix, "Matrix"})

TANDEM_DEFINE_ENUM_NAMES(TD_Bindings_AltCodeSubtype,
    {TD_Bindings_AltCodeSubtype_OEM, "OEM"},
    {TD_Bindings_AltCodeSubtype_ANSI, "ANSI"},
    {TD_Bindings_AltCodeSubtype_Hexadecimal, "Hexadecimal"})

TANDEM_DEFINE_ENUM_NAMES(TD_Bindings_State,
    {TD_Bindings_State_Disabled, "Disabled"},
    {TD_Bindings_State_Enabled, "Enabled"})

// Rows in the order in which the set modifiers are listed.
TANDEM_DEFINE_FLAG_NAMES(TD_Bindings_Modifier,
    {TD_Bindings_Modifier_LeftControl, "LeftControl"},
    {TD_Bindings_Modifier_LeftShift, "LeftShift"},
    {TD_Bindings_Modifier_LeftAlt, "LeftAlt"},
    {TD_Bindings_Modifier_RightGui, "RightGui"},
    {TD_Bindings_Modifier_RightAlt, "RightAlt"},
    {TD_Bindings_Modifier_RightShift, "RightShift"},
    {TD_Bindings_Modifier_RightControl, "RightControl"},
    {TD_Bindings_Modifier_LeftGui, "LeftGui"})

} // namespace Tandem
