#pragma once

// Command and notification ids of every Tandem feature, shared by the host
// features, the device emulator and the name tables.
//
// Each feature's ids are one list, TD_<Feature>_COMMANDS(X) and
// TD_<Feature>_NOTIFICATIONS(X), calling X(enumerator, name, value) once per
// id. The enumerations below and the name tables (protocol/wire/Names.cpp)
// are both made from these lists, so an id is added in one place.

#include <cstdint>

#define TD_ID_ENUMERATOR(enumerator, name, value) enumerator = value,

#define TD_Root_COMMANDS(X) \
    X(TD_Root_Command_OpenSession, OpenSession, 1) \
    X(TD_Root_Command_CloseSession, CloseSession, 2) \
    X(TD_Root_Command_KeepAlive, KeepAlive, 3) \
    X(TD_Root_Command_GetSupportedFeatures, GetSupportedFeatures, 4) \
    X(TD_Root_Command_GetTandemVersion, GetTandemVersion, 5) \
    X(TD_Root_Command_GetActiveSessionInfo, GetActiveSessionInfo, 6) \
    X(TD_Root_Command_RequestStateChange, RequestStateChange, 7) \
    X(TD_Root_Command_SendStateChangeDecision, SendStateChangeDecision, 8)

enum TD_Root_CommandId : uint8_t { TD_Root_COMMANDS(TD_ID_ENUMERATOR) };

#define TD_Root_NOTIFICATIONS(X) \
    X(TD_Root_Notification_SessionStateChanged, SessionStateChanged, 1) \
    X(TD_Root_Notification_ActiveSessionChanged, ActiveSessionChanged, 2) \
    X(TD_Root_Notification_StateChangeRequested, StateChangeRequested, 3) \
    X(TD_Root_Notification_StateChangeDecision, StateChangeDecision, 4)

enum TD_Root_NotificationId : uint8_t { TD_Root_NOTIFICATIONS(TD_ID_ENUMERATOR) };

#define TD_DFU_COMMANDS(X) \
    X(TD_DFU_Command_Sync, Sync, 1) \
    X(TD_DFU_Command_Transfer, Transfer, 2) \
    X(TD_DFU_Command_WriteData, WriteData, 3) \
    X(TD_DFU_Command_Validate, Validate, 4) \
    X(TD_DFU_Command_Ready, Ready, 5) \
    X(TD_DFU_Command_Commit, Commit, 6) \
    X(TD_DFU_Command_Abort, Abort, 7)

enum TD_DFU_CommandId : uint8_t { TD_DFU_COMMANDS(TD_ID_ENUMERATOR) };

#define TD_DFU_NOTIFICATIONS(X) \
    X(TD_DFU_Notification_ErrorOccurred, ErrorOccurred, 1) \
    X(TD_DFU_Notification_DataRequest, DataRequest, 2) \
    X(TD_DFU_Notification_TransferComplete, TransferComplete, 3) \
    X(TD_DFU_Notification_ValidationComplete, ValidationComplete, 4) \
    X(TD_DFU_Notification_ReadyComplete, ReadyComplete, 5) \
    X(TD_DFU_Notification_CommitComplete, CommitComplete, 6) \
    X(TD_DFU_Notification_Aborted, Aborted, 7) \
    X(TD_DFU_Notification_ResumePointChanged, ResumePointChanged, 8)

enum TD_DFU_NotificationId : uint8_t { TD_DFU_NOTIFICATIONS(TD_ID_ENUMERATOR) };

#define TD_DeviceInfo_COMMANDS(X) \
    X(TD_DeviceInfo_Command_GetDeviceInfo, GetDeviceInfo, 1) \
    X(TD_DeviceInfo_Command_GetSerialNumber, GetSerialNumber, 2) \
    X(TD_DeviceInfo_Command_SetSerialNumber, SetSerialNumber, 3) \
    X(TD_DeviceInfo_Command_ResetSerialNumber, ResetSerialNumber, 4) \
    X(TD_DeviceInfo_Command_FactoryReset, FactoryReset, 5)

enum TD_DeviceInfo_CommandId : uint8_t { TD_DeviceInfo_COMMANDS(TD_ID_ENUMERATOR) };

#define TD_DeviceInfo_NOTIFICATIONS(X) \
    X(TD_DeviceInfo_Notification_DeviceInfoChanged, DeviceInfoChanged, 1)

enum TD_DeviceInfo_NotificationId : uint8_t { TD_DeviceInfo_NOTIFICATIONS(TD_ID_ENUMERATOR) };

#define TD_Storage_COMMANDS(X) \
    X(TD_Storage_Command_GetStorageInfo, GetStorageInfo, 1) \
    X(TD_Storage_Command_WriteUserData, WriteUserData, 2) \
    X(TD_Storage_Command_ReadUserData, ReadUserData, 3)

enum TD_Storage_CommandId : uint8_t { TD_Storage_COMMANDS(TD_ID_ENUMERATOR) };

#define TD_Hub_COMMANDS(X) \
    X(TD_Hub_Command_GetState, GetState, 1) \
    X(TD_Hub_Command_GetNodeInfo, GetNodeInfo, 2) \
    X(TD_Hub_Command_SendFrame, SendFrame, 3)

enum TD_Hub_CommandId : uint8_t { TD_Hub_COMMANDS(TD_ID_ENUMERATOR) };

#define TD_Hub_NOTIFICATIONS(X) \
    X(TD_Hub_Notification_HubStateChanged, HubStateChanged, 1) \
    X(TD_Hub_Notification_NodeConnected, NodeConnected, 2) \
    X(TD_Hub_Notification_NodeDisconnected, NodeDisconnected, 3) \
    X(TD_Hub_Notification_NodeStateChanged, NodeStateChanged, 4) \
    X(TD_Hub_Notification_FrameReceived, FrameReceived, 5) \
    X(TD_Hub_Notification_Reset, Reset, 6)

enum TD_Hub_NotificationId : uint8_t { TD_Hub_NOTIFICATIONS(TD_ID_ENUMERATOR) };

#define TD_UsbDevice_COMMANDS(X) \
    X(TD_UsbDevice_Command_GetPollingRate, GetPollingRate, 1) \
    X(TD_UsbDevice_Command_SetPollingRate, SetPollingRate, 2)

enum TD_UsbDevice_CommandId : uint8_t { TD_UsbDevice_COMMANDS(TD_ID_ENUMERATOR) };

#define TD_UsbDevice_NOTIFICATIONS(X) \
    X(TD_UsbDevice_Notification_PollingRateChanged, PollingRateChanged, 1)

enum TD_UsbDevice_NotificationId : uint8_t { TD_UsbDevice_NOTIFICATIONS(TD_ID_ENUMERATOR) };

#define TD_Keyboard_COMMANDS(X) \
    X(TD_Keyboard_Command_GetLayout, GetLayout, 1) \
    X(TD_Keyboard_Command_GetConfig, GetConfig, 2) \
    X(TD_Keyboard_Command_SetConfig, SetConfig, 3) \
    X(TD_Keyboard_Command_GetState, GetState, 4) \
    X(TD_Keyboard_Command_SetState, SetState, 5)

enum TD_Keyboard_CommandId : uint8_t { TD_Keyboard_COMMANDS(TD_ID_ENUMERATOR) };

#define TD_Keyboard_NOTIFICATIONS(X) \
    X(TD_Keyboard_Notification_ConfigChanged, ConfigChanged, 1) \
    X(TD_Keyboard_Notification_StateChanged, StateChanged, 2)

enum TD_Keyboard_NotificationId : uint8_t { TD_Keyboard_NOTIFICATIONS(TD_ID_ENUMERATOR) };

#define TD_Mouse_COMMANDS(X) \
    X(TD_Mouse_Command_GetConfig, GetConfig, 1) \
    X(TD_Mouse_Command_SetConfig, SetConfig, 2) \
    X(TD_Mouse_Command_GetDPIConfig, GetDPIConfig, 3) \
    X(TD_Mouse_Command_SetDPIConfig, SetDPIConfig, 4)

enum TD_Mouse_CommandId : uint8_t { TD_Mouse_COMMANDS(TD_ID_ENUMERATOR) };

#define TD_Mouse_NOTIFICATIONS(X) \
    X(TD_Mouse_Notification_ConfigChanged, ConfigChanged, 1) \
    X(TD_Mouse_Notification_DPIConfigChanged, DPIConfigChanged, 2)

enum TD_Mouse_NotificationId : uint8_t { TD_Mouse_NOTIFICATIONS(TD_ID_ENUMERATOR) };

#define TD_Battery_COMMANDS(X) \
    X(TD_Battery_Command_GetStatus, GetStatus, 1)

enum TD_Battery_CommandId : uint8_t { TD_Battery_COMMANDS(TD_ID_ENUMERATOR) };

#define TD_Battery_NOTIFICATIONS(X) \
    X(TD_Battery_Notification_StatusChanged, StatusChanged, 1)

enum TD_Battery_NotificationId : uint8_t { TD_Battery_NOTIFICATIONS(TD_ID_ENUMERATOR) };

#define TD_Pairing_COMMANDS(X) \
    X(TD_Pairing_Command_GetState, GetState, 1) \
    X(TD_Pairing_Command_StartPairing, StartPairing, 2) \
    X(TD_Pairing_Command_StopPairing, StopPairing, 3)

enum TD_Pairing_CommandId : uint8_t { TD_Pairing_COMMANDS(TD_ID_ENUMERATOR) };

#define TD_Pairing_NOTIFICATIONS(X) \
    X(TD_Pairing_Notification_StateChanged, StateChanged, 1)

enum TD_Pairing_NotificationId : uint8_t { TD_Pairing_NOTIFICATIONS(TD_ID_ENUMERATOR) };

#define TD_Lightings_COMMANDS(X) \
    X(TD_Lightings_Command_GetLightingMode, GetLightingMode, 1) \
    X(TD_Lightings_Command_SetLightingMode, SetLightingMode, 2) \
    X(TD_Lightings_Command_GetLayersLayout, GetLayersLayout, 3) \
    X(TD_Lightings_Command_SetLayersLayout, SetLayersLayout, 4) \
    X(TD_Lightings_Command_GetLayerConfig, GetLayerConfig, 5) \
    X(TD_Lightings_Command_SetLayerConfig, SetLayerConfig, 6) \
    X(TD_Lightings_Command_GetLayerMask, GetLayerMask, 7) \
    X(TD_Lightings_Command_SetLayerMask, SetLayerMask, 8) \
    X(TD_Lightings_Command_GetLayerName, GetLayerName, 9) \
    X(TD_Lightings_Command_SetLayerName, SetLayerName, 10) \
    X(TD_Lightings_Command_GetPlaybackState, GetPlaybackState, 11) \
    X(TD_Lightings_Command_SetPlaybackState, SetPlaybackState, 12) \
    X(TD_Lightings_Command_PerformRealtimeUpdates, PerformRealtimeUpdates, 13)

enum TD_Lightings_CommandId : uint8_t { TD_Lightings_COMMANDS(TD_ID_ENUMERATOR) };

#define TD_Lightings_NOTIFICATIONS(X) \
    X(TD_Lightings_Notification_LightingModeChanged, LightingModeChanged, 1) \
    X(TD_Lightings_Notification_LayersLayoutChanged, LayersLayoutChanged, 2) \
    X(TD_Lightings_Notification_LayerConfigChanged, LayerConfigChanged, 3) \
    X(TD_Lightings_Notification_LayerMaskChanged, LayerMaskChanged, 4) \
    X(TD_Lightings_Notification_LayerNameChanged, LayerNameChanged, 5) \
    X(TD_Lightings_Notification_PlaybackStateChanged, PlaybackStateChanged, 6)

enum TD_Lightings_NotificationId : uint8_t { TD_Lightings_NOTIFICATIONS(TD_ID_ENUMERATOR) };

#define TD_Bindings_COMMANDS(X) \
    X(TD_Bindings_Command_GetBindings, GetBindings, 1) \
    X(TD_Bindings_Command_SetBinding, SetBinding, 2) \
    X(TD_Bindings_Command_ClearBinding, ClearBinding, 3) \
    X(TD_Bindings_Command_GetConfig, GetConfig, 4) \
    X(TD_Bindings_Command_SetConfig, SetConfig, 5) \
    X(TD_Bindings_Command_GetBinding, GetBinding, 6)

enum TD_Bindings_CommandId : uint8_t { TD_Bindings_COMMANDS(TD_ID_ENUMERATOR) };

#define TD_Bindings_NOTIFICATIONS(X) \
    X(TD_Bindings_Notification_BindingsChanged, BindingsChanged, 1) \
    X(TD_Bindings_Notification_ActionFired, ActionFired, 2) \
    X(TD_Bindings_Notification_ConfigChanged, ConfigChanged, 3)

enum TD_Bindings_NotificationId : uint8_t { TD_Bindings_NOTIFICATIONS(TD_ID_ENUMERATOR) };

#define TD_Macros_COMMANDS(X) \
    X(TD_Macros_Command_GetMacros, GetMacros, 1) \
    X(TD_Macros_Command_SetMacros, SetMacros, 2) \
    X(TD_Macros_Command_GetMacroConfig, GetMacroConfig, 3) \
    X(TD_Macros_Command_SetMacroConfig, SetMacroConfig, 4) \
    X(TD_Macros_Command_GetMacroEvents, GetMacroEvents, 5) \
    X(TD_Macros_Command_SetMacroEvents, SetMacroEvents, 6) \
    X(TD_Macros_Command_GetMacroName, GetMacroName, 7) \
    X(TD_Macros_Command_SetMacroName, SetMacroName, 8) \
    X(TD_Macros_Command_StartRecording, StartRecording, 9) \
    X(TD_Macros_Command_StopRecording, StopRecording, 10) \
    X(TD_Macros_Command_AbortPlayback, AbortPlayback, 11)

enum TD_Macros_CommandId : uint8_t { TD_Macros_COMMANDS(TD_ID_ENUMERATOR) };

#define TD_Macros_NOTIFICATIONS(X) \
    X(TD_Macros_Notification_MacrosChanged, MacrosChanged, 1) \
    X(TD_Macros_Notification_MacroConfigChanged, MacroConfigChanged, 2) \
    X(TD_Macros_Notification_MacroEventsChanged, MacroEventsChanged, 3) \
    X(TD_Macros_Notification_MacroNameChanged, MacroNameChanged, 4) \
    X(TD_Macros_Notification_InputEvent, InputEvent, 5)

enum TD_Macros_NotificationId : uint8_t { TD_Macros_NOTIFICATIONS(TD_ID_ENUMERATOR) };

#define TD_Numpad_COMMANDS(X) \
    X(TD_Numpad_Command_GetState, GetState, 1) \
    X(TD_Numpad_Command_SetImage, SetImage, 2) \
    X(TD_Numpad_Command_GetImage, GetImage, 3) \
    X(TD_Numpad_Command_SetEmulatedState, SetEmulatedState, 240)

enum TD_Numpad_CommandId : uint8_t { TD_Numpad_COMMANDS(TD_ID_ENUMERATOR) };

#define TD_Numpad_NOTIFICATIONS(X) \
    X(TD_Numpad_Notification_StateChanged, StateChanged, 1) \
    X(TD_Numpad_Notification_ImageChanged, ImageChanged, 2)

enum TD_Numpad_NotificationId : uint8_t { TD_Numpad_NOTIFICATIONS(TD_ID_ENUMERATOR) };

#define TD_MediaDock_COMMANDS(X) \
    X(TD_MediaDock_Command_GetState, GetState, 1) \
    X(TD_MediaDock_Command_GetConfig, GetConfig, 2) \
    X(TD_MediaDock_Command_SetConfig, SetConfig, 3) \
    X(TD_MediaDock_Command_GetDateTime, GetDateTime, 4) \
    X(TD_MediaDock_Command_SetDateTime, SetDateTime, 5) \
    X(TD_MediaDock_Command_GetImage, GetImage, 6) \
    X(TD_MediaDock_Command_SetImage, SetImage, 7) \
    X(TD_MediaDock_Command_GetProfileInfo, GetProfileInfo, 8) \
    X(TD_MediaDock_Command_SetProfileInfo, SetProfileInfo, 9) \
    X(TD_MediaDock_Command_GetPlaybackInfo, GetPlaybackInfo, 10) \
    X(TD_MediaDock_Command_SetPlaybackInfo, SetPlaybackInfo, 11) \
    X(TD_MediaDock_Command_SetEmulatedState, SetEmulatedState, 240)

enum TD_MediaDock_CommandId : uint8_t { TD_MediaDock_COMMANDS(TD_ID_ENUMERATOR) };

#define TD_MediaDock_NOTIFICATIONS(X) \
    X(TD_MediaDock_Notification_StateChanged, StateChanged, 1) \
    X(TD_MediaDock_Notification_ConfigChanged, ConfigChanged, 2) \
    X(TD_MediaDock_Notification_DateTimeChanged, DateTimeChanged, 3) \
    X(TD_MediaDock_Notification_ImageChanged, ImageChanged, 4) \
    X(TD_MediaDock_Notification_ProfileInfoChanged, ProfileInfoChanged, 5) \
    X(TD_MediaDock_Notification_PlaybackInfoChanged, PlaybackInfoChanged, 6)

enum TD_MediaDock_NotificationId : uint8_t { TD_MediaDock_NOTIFICATIONS(TD_ID_ENUMERATOR) };

#define TD_Sensors_COMMANDS(X) \
    X(TD_Sensors_Command_GetInfo, GetInfo, 1) \
    X(TD_Sensors_Command_GetSensorInfo, GetSensorInfo, 2) \
    X(TD_Sensors_Command_GetSensorValue, GetSensorValue, 3) \
    X(TD_Sensors_Command_GetSensorConfig, GetSensorConfig, 4) \
    X(TD_Sensors_Command_SetSensorConfig, SetSensorConfig, 5)

enum TD_Sensors_CommandId : uint8_t { TD_Sensors_COMMANDS(TD_ID_ENUMERATOR) };

#define TD_Sensors_NOTIFICATIONS(X) \
    X(TD_Sensors_Notification_InfoChanged, InfoChanged, 1) \
    X(TD_Sensors_Notification_SensorValueChanged, SensorValueChanged, 2) \
    X(TD_Sensors_Notification_SensorConfigChanged, SensorConfigChanged, 3)

enum TD_Sensors_NotificationId : uint8_t { TD_Sensors_NOTIFICATIONS(TD_ID_ENUMERATOR) };

#define TD_Controls_COMMANDS(X) \
    X(TD_Controls_Command_GetInfo, GetInfo, 1) \
    X(TD_Controls_Command_GetControlInfo, GetControlInfo, 2) \
    X(TD_Controls_Command_GetControlValue, GetControlValue, 3) \
    X(TD_Controls_Command_SetControlValue, SetControlValue, 4) \
    X(TD_Controls_Command_GetControlConfig, GetControlConfig, 5) \
    X(TD_Controls_Command_SetControlConfig, SetControlConfig, 6) \
    X(TD_Controls_Command_GetControlCurve, GetControlCurve, 7) \
    X(TD_Controls_Command_SetControlCurve, SetControlCurve, 8) \
    X(TD_Controls_Command_GetControlPID, GetControlPID, 9) \
    X(TD_Controls_Command_SetControlPID, SetControlPID, 10)

enum TD_Controls_CommandId : uint8_t { TD_Controls_COMMANDS(TD_ID_ENUMERATOR) };

#define TD_Controls_NOTIFICATIONS(X) \
    X(TD_Controls_Notification_InfoChanged, InfoChanged, 1) \
    X(TD_Controls_Notification_ControlValueChanged, ControlValueChanged, 2) \
    X(TD_Controls_Notification_ControlConfigChanged, ControlConfigChanged, 3) \
    X(TD_Controls_Notification_ControlCurveChanged, ControlCurveChanged, 4) \
    X(TD_Controls_Notification_ControlPIDChanged, ControlPIDChanged, 5)

enum TD_Controls_NotificationId : uint8_t { TD_Controls_NOTIFICATIONS(TD_ID_ENUMERATOR) };

#define TD_ArgbDevice_COMMANDS(X) \
    X(TD_ArgbDevice_Command_GetInfo, GetInfo, 1) \
    X(TD_ArgbDevice_Command_GetChannelConfig, GetChannelConfig, 2) \
    X(TD_ArgbDevice_Command_SetChannelConfig, SetChannelConfig, 3) \
    X(TD_ArgbDevice_Command_GetChannelMode, GetChannelMode, 4) \
    X(TD_ArgbDevice_Command_SetChannelMode, SetChannelMode, 5) \
    X(TD_ArgbDevice_Command_GetChannelEffect, GetChannelEffect, 6) \
    X(TD_ArgbDevice_Command_SetChannelEffect, SetChannelEffect, 7) \
    X(TD_ArgbDevice_Command_PerformColorUpdates, PerformColorUpdates, 8)

enum TD_ArgbDevice_CommandId : uint8_t { TD_ArgbDevice_COMMANDS(TD_ID_ENUMERATOR) };

#define TD_ArgbDevice_NOTIFICATIONS(X) \
    X(TD_ArgbDevice_Notification_InfoChanged, InfoChanged, 1) \
    X(TD_ArgbDevice_Notification_ChannelConfigChanged, ChannelConfigChanged, 2) \
    X(TD_ArgbDevice_Notification_ChannelModeChanged, ChannelModeChanged, 3) \
    X(TD_ArgbDevice_Notification_ChannelEffectChanged, ChannelEffectChanged, 4)

enum TD_ArgbDevice_NotificationId : uint8_t { TD_ArgbDevice_NOTIFICATIONS(TD_ID_ENUMERATOR) };

#define TD_DisplayUnit_COMMANDS(X) \
    X(TD_DisplayUnit_Command_GetInfo, GetInfo, 1) \
    X(TD_DisplayUnit_Command_GetTargetConfig, GetTargetConfig, 2) \
    X(TD_DisplayUnit_Command_SetTargetConfig, SetTargetConfig, 3) \
    X(TD_DisplayUnit_Command_GetMediaData, GetMediaData, 4) \
    X(TD_DisplayUnit_Command_SetMediaData, SetMediaData, 5)

enum TD_DisplayUnit_CommandId : uint8_t { TD_DisplayUnit_COMMANDS(TD_ID_ENUMERATOR) };

#define TD_DisplayUnit_NOTIFICATIONS(X) \
    X(TD_DisplayUnit_Notification_InfoChanged, InfoChanged, 1) \
    X(TD_DisplayUnit_Notification_TargetConfigChanged, TargetConfigChanged, 2) \
    X(TD_DisplayUnit_Notification_MediaDataChanged, MediaDataChanged, 3)

enum TD_DisplayUnit_NotificationId : uint8_t { TD_DisplayUnit_NOTIFICATIONS(TD_ID_ENUMERATOR) };

#define TD_KeyValueStorage_COMMANDS(X) \
    X(TD_KeyValueStorage_Command_GetEntries, GetEntries, 1) \
    X(TD_KeyValueStorage_Command_GetEntry, GetEntry, 2) \
    X(TD_KeyValueStorage_Command_GetKey, GetKey, 3) \
    X(TD_KeyValueStorage_Command_GetValue, GetValue, 4) \
    X(TD_KeyValueStorage_Command_SetValue, SetValue, 5) \
    X(TD_KeyValueStorage_Command_DeleteEntry, DeleteEntry, 6)

enum TD_KeyValueStorage_CommandId : uint8_t { TD_KeyValueStorage_COMMANDS(TD_ID_ENUMERATOR) };

#define TD_KeyValueStorage_NOTIFICATIONS(X) \
    X(TD_KeyValueStorage_Notification_EntryCreated, EntryCreated, 1) \
    X(TD_KeyValueStorage_Notification_ValueChanged, ValueChanged, 2) \
    X(TD_KeyValueStorage_Notification_EntryDeleted, EntryDeleted, 3)

enum TD_KeyValueStorage_NotificationId : uint8_t { TD_KeyValueStorage_NOTIFICATIONS(TD_ID_ENUMERATOR) };

#define TD_OneCordDevice_COMMANDS(X) \
    X(TD_OneCordDevice_Command_GetInfo, GetInfo, 1)

enum TD_OneCordDevice_CommandId : uint8_t { TD_OneCordDevice_COMMANDS(TD_ID_ENUMERATOR) };
