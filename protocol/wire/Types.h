#pragma once

// Identifier types of the Tandem protocol. Plain enumerations with a one-byte
// underlying type: on the wire every one of them is a single byte, and bytes
// without a named enumerator pass through unchanged.

#include <cstdint>

// Session id assigned by the device; 0 means no session.
typedef uint8_t TD_SessionId;

// Command or notification id within one feature (commands and notifications
// are numbered separately, each from 1).
typedef uint8_t TD_CommandId;

enum TD_FeatureId : uint8_t {
    TD_FeatureId_Root = 1,
    TD_FeatureId_DFU = 2,
    TD_FeatureId_DeviceInfo = 3,
    TD_FeatureId_Storage = 4,
    TD_FeatureId_Hub = 5,
    TD_FeatureId_UsbDevice = 6,
    TD_FeatureId_Keyboard = 7,
    TD_FeatureId_Mouse = 8,
    TD_FeatureId_Battery = 9,
    TD_FeatureId_Pairing = 10,
    TD_FeatureId_Lightings = 16,
    TD_FeatureId_Bindings = 17,
    TD_FeatureId_Macros = 18,
    TD_FeatureId_NumpadModule = 32,
    TD_FeatureId_MediaDockModule = 33,
    TD_FeatureId_Sensors = 48,
    TD_FeatureId_Controls = 49,
    TD_FeatureId_ArgbDevice = 50,
    TD_FeatureId_DisplayUnit = 51,
    TD_FeatureId_KeyValueStorage = 52,
    TD_FeatureId_OneCordDevice = 53,
};

enum TD_Status : uint8_t {
    TD_Status_Success = 0,
    TD_Status_InvalidSessionId = 1,
    TD_Status_InvalidFeatureId = 2,
    TD_Status_InvalidCommandId = 3,
    TD_Status_InvalidRequestId = 4,
    TD_Status_InvalidParameter = 5,
    TD_Status_Timeout = 6,
    TD_Status_Busy = 7,
    TD_Status_NotAuthorized = 8,
    TD_Status_NotActive = 9,
    TD_Status_InvalidState = 10,
    TD_Status_InvalidSize = 11,
    TD_Status_InsufficientResources = 12,
};

// Result of every report-codec and frame-core operation that can fail.
enum TD_ErrorCode : uint8_t {
    TD_ErrorCode_Success = 0,
    TD_ErrorCode_NoData = 1,
    TD_ErrorCode_InvalidFrameBuffer = 2,
    TD_ErrorCode_InvalidPayloadBuffer = 3,
    TD_ErrorCode_InvalidPayloadLength = 4,
    TD_ErrorCode_InvalidCommandParametersBuffer = 5,
    TD_ErrorCode_InvalidChecksum = 6,
    TD_ErrorCode_InvalidFrameSequence = 7,
    TD_ErrorCode_OutOfMemory = 8,
    TD_ErrorCode_InvalidBcdVersion = 9,
};

// Tag of a number carried as raw little-endian bytes (Tandem::Numeric).
enum TD_NumericType : uint8_t {
    TD_NumericType_UInt8 = 0,
    TD_NumericType_Int8 = 1,
    TD_NumericType_UInt16 = 2,
    TD_NumericType_Int16 = 3,
    TD_NumericType_UInt32 = 4,
    TD_NumericType_Int32 = 5,
    TD_NumericType_UInt64 = 6,
    TD_NumericType_Int64 = 7,
    TD_NumericType_Float16 = 8,
    TD_NumericType_Float32 = 9,
    TD_NumericType_Float64 = 10,
};

// Session (root) feature enumerations.
enum TD_Root_ClientType : uint8_t {
    TD_Root_ClientType_Unspecified = 0,
    TD_Root_ClientType_Dunmore = 1,
    TD_Root_ClientType_Web = 2,
};

enum TD_Root_Decision : uint8_t {
    TD_Root_Decision_Reject = 0,
    TD_Root_Decision_Accept = 1,
    TD_Root_Decision_Wait = 2,
};

enum TD_Root_SessionState : uint8_t {
    TD_Root_SessionState_Inactive = 0,
    TD_Root_SessionState_Active = 1,
};

// Connection id carried by OpenSession (u32, little-endian on the wire).
typedef uint32_t TD_Root_ConnectionId;
