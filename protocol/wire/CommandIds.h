#pragma once

// Command and notification ids of every Tandem feature, shared by the host
// features, the device emulator and the name tables.

#include <cstdint>

enum TD_Root_CommandId : uint8_t {
    TD_Root_Command_OpenSession = 1,
    TD_Root_Command_CloseSession = 2,
    TD_Root_Command_KeepAlive = 3,
    TD_Root_Command_GetSupportedFeatures = 4,
    TD_Root_Command_GetTandemVersion = 5,
    TD_Root_Command_GetActiveSessionInfo = 6,
    TD_Root_Command_RequestStateChange = 7,
    TD_Root_Command_SendStateChangeDecision = 8,
};

enum TD_Root_NotificationId : uint8_t {
    TD_Root_Notification_SessionStateChanged = 1,
    TD_Root_Notification_ActiveSessionChanged = 2,
    TD_Root_Notification_StateChangeRequested = 3,
    TD_Root_Notification_StateChangeDecision = 4,
};

enum TD_DFU_CommandId : uint8_t {
    TD_DFU_Command_Sync = 1,
    TD_DFU_Command_Transfer = 2,
    TD_DFU_Command_WriteData = 3,
    TD_DFU_Command_Validate = 4,
    TD_DFU_Command_Ready = 5,
    TD_DFU_Command_Commit = 6,
    TD_DFU_Command_Abort = 7,
};

enum TD_DFU_NotificationId : uint8_t {
    TD_DFU_Notification_ErrorOccurred = 1,
    TD_DFU_Notification_DataRequest = 2,
    TD_DFU_Notification_TransferComplete = 3,
    TD_DFU_Notification_ValidationComplete = 4,
    TD_DFU_Notification_ReadyComplete = 5,
    TD_DFU_Notification_CommitComplete = 6,
    TD_DFU_Notification_Aborted = 7,
    TD_DFU_Notification_ResumePointChanged = 8,
};

enum TD_DeviceInfo_CommandId : uint8_t {
    TD_DeviceInfo_Command_GetDeviceInfo = 1,
    TD_DeviceInfo_Command_GetSerialNumber = 2,
    TD_DeviceInfo_Command_SetSerialNumber = 3,
    TD_DeviceInfo_Command_ResetSerialNumber = 4,
    TD_DeviceInfo_Command_FactoryReset = 5,
};

enum TD_DeviceInfo_NotificationId : uint8_t {
    TD_DeviceInfo_Notification_DeviceInfoChanged = 1,
};

enum TD_Storage_CommandId : uint8_t {
    TD_Storage_Command_GetStorageInfo = 1,
    TD_Storage_Command_WriteUserData = 2,
    TD_Storage_Command_ReadUserData = 3,
};

enum TD_Hub_CommandId : uint8_t {
    TD_Hub_Command_GetState = 1,
    TD_Hub_Command_GetNodeInfo = 2,
    TD_Hub_Command_SendFrame = 3,
};

enum TD_Hub_NotificationId : uint8_t {
    TD_Hub_Notification_HubStateChanged = 1,
    TD_Hub_Notification_NodeConnected = 2,
    TD_Hub_Notification_NodeDisconnected = 3,
    TD_Hub_Notification_NodeStateChanged = 4,
    TD_Hub_Notification_FrameReceived = 5,
    TD_Hub_Notification_Reset = 6,
};

enum TD_UsbDevice_CommandId : uint8_t {
    TD_UsbDevice_Command_GetPollingRate = 1,
    TD_UsbDevice_Command_SetPollingRate = 2,
};

enum TD_UsbDevice_NotificationId : uint8_t {
    TD_UsbDevice_Notification_PollingRateChanged = 1,
};

enum TD_Keyboard_CommandId : uint8_t {
    TD_Keyboard_Command_GetLayout = 1,
    TD_Keyboard_Command_GetConfig = 2,
    TD_Keyboard_Command_SetConfig = 3,
    TD_Keyboard_Command_GetState = 4,
    TD_Keyboard_Command_SetState = 5,
};

enum TD_Keyboard_NotificationId : uint8_t {
    TD_Keyboard_Notification_ConfigChanged = 1,
    TD_Keyboard_Notification_StateChanged = 2,
};

enum TD_Mouse_CommandId : uint8_t {
    TD_Mouse_Command_GetConfig = 1,
    TD_Mouse_Command_SetConfig = 2,
    TD_Mouse_Command_GetDPIConfig = 3,
    TD_Mouse_Command_SetDPIConfig = 4,
};

enum TD_Mouse_NotificationId : uint8_t {
    TD_Mouse_Notification_ConfigChanged = 1,
    TD_Mouse_Notification_DPIConfigChanged = 2,
};

enum TD_Battery_CommandId : uint8_t {
    TD_Battery_Command_GetStatus = 1,
};

enum TD_Battery_NotificationId : uint8_t {
    TD_Battery_Notification_StatusChanged = 1,
};

enum TD_Pairing_CommandId : uint8_t {
    TD_Pairing_Command_GetState = 1,
    TD_Pairing_Command_StartPairing = 2,
    TD_Pairing_Command_StopPairing = 3,
};

enum TD_Pairing_NotificationId : uint8_t {
    TD_Pairing_Notification_StateChanged = 1,
};

enum TD_Lightings_CommandId : uint8_t {
    TD_Lightings_Command_GetLightingMode = 1,
    TD_Lightings_Command_SetLightingMode = 2,
    TD_Lightings_Command_GetLayersLayout = 3,
    TD_Lightings_Command_SetLayersLayout = 4,
    TD_Lightings_Command_GetLayerConfig = 5,
    TD_Lightings_Command_SetLayerConfig = 6,
    TD_Lightings_Command_GetLayerMask = 7,
    TD_Lightings_Command_SetLayerMask = 8,
    TD_Lightings_Command_GetLayerName = 9,
    TD_Lightings_Command_SetLayerName = 10,
    TD_Lightings_Command_GetPlaybackState = 11,
    TD_Lightings_Command_SetPlaybackState = 12,
    TD_Lightings_Command_PerformRealtimeUpdates = 13,
};

enum TD_Lightings_NotificationId : uint8_t {
    TD_Lightings_Notification_LightingModeChanged = 1,
    TD_Lightings_Notification_LayersLayoutChanged = 2,
    TD_Lightings_Notification_LayerConfigChanged = 3,
    TD_Lightings_Notification_LayerMaskChanged = 4,
    TD_Lightings_Notification_LayerNameChanged = 5,
    TD_Lightings_Notification_PlaybackStateChanged = 6,
};

enum TD_Bindings_CommandId : uint8_t {
    TD_Bindings_Command_GetBindings = 1,
    TD_Bindings_Command_SetBinding = 2,
    TD_Bindings_Command_ClearBinding = 3,
    TD_Bindings_Command_GetConfig = 4,
    TD_Bindings_Command_SetConfig = 5,
    TD_Bindings_Command_GetBinding = 6,
};

enum TD_Bindings_NotificationId : uint8_t {
    TD_Bindings_Notification_BindingsChanged = 1,
    TD_Bindings_Notification_ActionFired = 2,
    TD_Bindings_Notification_ConfigChanged = 3,
};

enum TD_Macros_CommandId : uint8_t {
    TD_Macros_Command_GetMacros = 1,
    TD_Macros_Command_SetMacros = 2,
    TD_Macros_Command_GetMacroConfig = 3,
    TD_Macros_Command_SetMacroConfig = 4,
    TD_Macros_Command_GetMacroEvents = 5,
    TD_Macros_Command_SetMacroEvents = 6,
    TD_Macros_Command_GetMacroName = 7,
    TD_Macros_Command_SetMacroName = 8,
    TD_Macros_Command_StartRecording = 9,
    TD_Macros_Command_StopRecording = 10,
    TD_Macros_Command_AbortPlayback = 11,
};

enum TD_Macros_NotificationId : uint8_t {
    TD_Macros_Notification_MacrosChanged = 1,
    TD_Macros_Notification_MacroConfigChanged = 2,
    TD_Macros_Notification_MacroEventsChanged = 3,
    TD_Macros_Notification_MacroNameChanged = 4,
    TD_Macros_Notification_InputEvent = 5,
};

enum TD_Numpad_CommandId : uint8_t {
    TD_Numpad_Command_GetState = 1,
    TD_Numpad_Command_SetImage = 2,
    TD_Numpad_Command_GetImage = 3,
    TD_Numpad_Command_SetEmulatedState = 240,
};

enum TD_Numpad_NotificationId : uint8_t {
    TD_Numpad_Notification_StateChanged = 1,
    TD_Numpad_Notification_ImageChanged = 2,
};

enum TD_MediaDock_CommandId : uint8_t {
    TD_MediaDock_Command_GetState = 1,
    TD_MediaDock_Command_GetConfig = 2,
    TD_MediaDock_Command_SetConfig = 3,
    TD_MediaDock_Command_GetDateTime = 4,
    TD_MediaDock_Command_SetDateTime = 5,
    TD_MediaDock_Command_GetImage = 6,
    TD_MediaDock_Command_SetImage = 7,
    TD_MediaDock_Command_GetProfileInfo = 8,
    TD_MediaDock_Command_SetProfileInfo = 9,
    TD_MediaDock_Command_GetPlaybackInfo = 10,
    TD_MediaDock_Command_SetPlaybackInfo = 11,
    TD_MediaDock_Command_SetEmulatedState = 240,
};

enum TD_MediaDock_NotificationId : uint8_t {
    TD_MediaDock_Notification_StateChanged = 1,
    TD_MediaDock_Notification_ConfigChanged = 2,
    TD_MediaDock_Notification_DateTimeChanged = 3,
    TD_MediaDock_Notification_ImageChanged = 4,
    TD_MediaDock_Notification_ProfileInfoChanged = 5,
    TD_MediaDock_Notification_PlaybackInfoChanged = 6,
};

enum TD_Sensors_CommandId : uint8_t {
    TD_Sensors_Command_GetInfo = 1,
    TD_Sensors_Command_GetSensorInfo = 2,
    TD_Sensors_Command_GetSensorValue = 3,
    TD_Sensors_Command_GetSensorConfig = 4,
    TD_Sensors_Command_SetSensorConfig = 5,
};

enum TD_Sensors_NotificationId : uint8_t {
    TD_Sensors_Notification_InfoChanged = 1,
    TD_Sensors_Notification_SensorValueChanged = 2,
    TD_Sensors_Notification_SensorConfigChanged = 3,
};

enum TD_Controls_CommandId : uint8_t {
    TD_Controls_Command_GetInfo = 1,
    TD_Controls_Command_GetControlInfo = 2,
    TD_Controls_Command_GetControlValue = 3,
    TD_Controls_Command_SetControlValue = 4,
    TD_Controls_Command_GetControlConfig = 5,
    TD_Controls_Command_SetControlConfig = 6,
    TD_Controls_Command_GetControlCurve = 7,
    TD_Controls_Command_SetControlCurve = 8,
    TD_Controls_Command_GetControlPID = 9,
    TD_Controls_Command_SetControlPID = 10,
};

enum TD_Controls_NotificationId : uint8_t {
    TD_Controls_Notification_InfoChanged = 1,
    TD_Controls_Notification_ControlValueChanged = 2,
    TD_Controls_Notification_ControlConfigChanged = 3,
    TD_Controls_Notification_ControlCurveChanged = 4,
    TD_Controls_Notification_ControlPIDChanged = 5,
};

enum TD_ArgbDevice_CommandId : uint8_t {
    TD_ArgbDevice_Command_GetInfo = 1,
    TD_ArgbDevice_Command_GetChannelConfig = 2,
    TD_ArgbDevice_Command_SetChannelConfig = 3,
    TD_ArgbDevice_Command_GetChannelMode = 4,
    TD_ArgbDevice_Command_SetChannelMode = 5,
    TD_ArgbDevice_Command_GetChannelEffect = 6,
    TD_ArgbDevice_Command_SetChannelEffect = 7,
    TD_ArgbDevice_Command_PerformColorUpdates = 8,
};

enum TD_ArgbDevice_NotificationId : uint8_t {
    TD_ArgbDevice_Notification_InfoChanged = 1,
    TD_ArgbDevice_Notification_ChannelConfigChanged = 2,
    TD_ArgbDevice_Notification_ChannelModeChanged = 3,
    TD_ArgbDevice_Notification_ChannelEffectChanged = 4,
};

enum TD_DisplayUnit_CommandId : uint8_t {
    TD_DisplayUnit_Command_GetInfo = 1,
    TD_DisplayUnit_Command_GetTargetConfig = 2,
    TD_DisplayUnit_Command_SetTargetConfig = 3,
    TD_DisplayUnit_Command_GetMediaData = 4,
    TD_DisplayUnit_Command_SetMediaData = 5,
};

enum TD_DisplayUnit_NotificationId : uint8_t {
    TD_DisplayUnit_Notification_InfoChanged = 1,
    TD_DisplayUnit_Notification_TargetConfigChanged = 2,
    TD_DisplayUnit_Notification_MediaDataChanged = 3,
};

enum TD_KeyValueStorage_CommandId : uint8_t {
    TD_KeyValueStorage_Command_GetEntries = 1,
    TD_KeyValueStorage_Command_GetEntry = 2,
    TD_KeyValueStorage_Command_GetKey = 3,
    TD_KeyValueStorage_Command_GetValue = 4,
    TD_KeyValueStorage_Command_SetValue = 5,
    TD_KeyValueStorage_Command_DeleteEntry = 6,
};

enum TD_KeyValueStorage_NotificationId : uint8_t {
    TD_KeyValueStorage_Notification_EntryCreated = 1,
    TD_KeyValueStorage_Notification_ValueChanged = 2,
    TD_KeyValueStorage_Notification_EntryDeleted = 3,
};

enum TD_OneCordDevice_CommandId : uint8_t {
    TD_OneCordDevice_Command_GetInfo = 1,
};
