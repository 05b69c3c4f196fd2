#pragma once

// Device emulator: the device side of the Tandem protocol behind a flat,
// C-style interface. A caller (an emulation transport) creates a device from a
// description, hands it every host packet together with the session id of the
// frame that carried it, sends the answer back, and forwards whatever reaches
// the send callback to the host as device notifications. Everything runs
// synchronously inside the caller's calls; a device has no threads and no
// locks, so one thread at a time drives a device and its hub nodes.
//
// Module authors: the frame every feature module is written against (the
// device record, the module table, the payload reader and writer, the
// notification and log services) is in protocol/emulator/EmulatorModule.h,
// which also says how a module file plugs in.

#include "protocol/wire/FrameCore.h"
#include "protocol/wire/Types.h"

#include <cstdint>

typedef struct EmulatedDevice EmulatedDevice;

// One control of the controls module: 20 bytes, all single bytes, so the
// in-memory layout is the documented byte layout.
typedef struct EmulatedControlDescription
{
    uint8_t controlType; // TD_Controls_ControlType
    uint8_t valueType;   // TD_NumericType of value A
    uint8_t valueA[8];   // raw little-endian, as many bytes as the type needs
    uint8_t valueBType;  // TD_NumericType of value B
    uint8_t valueB[8];
    uint8_t available; // 0: listed but not available
} EmulatedControlDescription;
static_assert(sizeof(EmulatedControlDescription) == 20, "control description is 20 bytes");

// One sensor of the sensors module: 12 bytes, same reasoning.
typedef struct EmulatedSensorDescription
{
    uint8_t sensorType; // TD_Sensors_SensorType
    uint8_t infoByte;   // returned as the last byte of GetSensorInfo
    uint8_t valueType;  // TD_NumericType
    uint8_t initialValue[8];
    uint8_t available;
} EmulatedSensorDescription;
static_assert(sizeof(EmulatedSensorDescription) == 12, "sensor description is 12 bytes");

// A picture a module holds from its creation, as the media stream carries
// it: the header's width, height and format, and the data behind it.
typedef struct EmulatedPicture
{
    uint16_t width;
    uint16_t height;
    uint8_t format; // TD_MediaDock_ImageFormat
    const uint8_t *data;
    uint32_t size;
} EmulatedPicture;

// What the caller says about the device. Copied whole into the device at
// creation; what the pointers point to is not copied and must outlive the
// device.
typedef struct EmulatedDeviceDescription
{
    uint16_t modelId;
    uint8_t hardwareRevision;
    uint32_t firmwareVersion;
    const char *serialNumber; // zero-terminated
    uint32_t userDataStorageSize;
    uint8_t lightingLayerCount; // most custom layers a layout may hold
    uint16_t lightingReserved;  // read by the lightings module, without effect
    uint8_t physicalLayout;     // TD_Keyboard_PhysicalLayout
    uint8_t visualLayout;       // TD_Keyboard_VisualLayout
    uint8_t numpadState;        // TD_Numpad_State at creation
    uint8_t numpadPosition;     // TD_Numpad_Position at creation
    uint8_t mediaDockState;     // TD_MediaDock_State at creation
    uint8_t mediaDockPosition;  // TD_MediaDock_Position at creation
    uint8_t sensorCount;
    const EmulatedSensorDescription *sensors;
    uint8_t controlCount;
    const EmulatedControlDescription *controls;
    uint8_t mediaSlotCount;
    uint8_t displayTargetCount;
    uint8_t displayTargetMask; // availability of the display targets
    uint8_t argbChannelCount;
    uint8_t argbChannelMask; // availability of the ARGB channels
    // The features the device answers (Root always); null: every module of
    // the table. The others answer InvalidFeatureId and are not listed.
    const TD_FeatureId *features;
    uint8_t featureCount;
    // The firmware versions of the device's other microcontrollers (its
    // modules), listed after the main one by GetDeviceInfo; 0 stands for a
    // module that is not there. None: the main version alone.
    uint8_t moduleFirmwareCount;
    const uint32_t *moduleFirmwareVersions;
    // The media dock's screensaver at creation; null: no picture stored.
    const EmulatedPicture *mediaDockScreensaver;
} EmulatedDeviceDescription;

typedef struct EmulatedHubNodeEntry
{
    uint8_t nodeId;
    uint8_t paired; // the pairing module starts paired to the first entry with this set
    const EmulatedDeviceDescription *description;
} EmulatedHubNodeEntry;

// A device without nodes gets a null configuration or one with count 0.
typedef struct EmulatedHubConfig
{
    const EmulatedHubNodeEntry *nodes;
    uint16_t nodeCount;
} EmulatedHubConfig;

// One entry written by emulatorGetNodes.
typedef struct EmulatorNodeEntry
{
    uint8_t nodeId;
    uint16_t modelId; // the first field of the node's description
    uint8_t connected;
} EmulatorNodeEntry;

// Kinds of emulatorPostEvent; any other kind is ignored.
enum EmulatorEventKind : uint8_t {
    EmulatorEvent_MediaDockState = 0,    // first: state, second: position
    EmulatorEvent_NumpadState = 1,       // first: state, second: position
    EmulatorEvent_KeyPress = 2,          // key
    EmulatorEvent_KeyRelease = 3,        // key
    EmulatorEvent_BatteryStatus = 4,     // first: level, second: charging state
    EmulatorEvent_PairingStateChange = 5, // first: reason, bytes: serial number
    EmulatorEvent_SensorValue = 6,       // first: sensor index, bytes: value
    EmulatorEvent_NodeConnection = 7,    // first: node id, second: connected
    EmulatorEvent_KindCount = 8,
};

// Argument record of emulatorPostEvent. The byte view is only valid during
// the call; a module copies what it keeps.
typedef struct EmulatorEvent
{
    uint8_t first;
    uint8_t second;
    uint16_t key;
    TD_Buffer bytes;
} EmulatorEvent;

// Receives every notification packet the device raises. The packet and its
// parameters are valid only during the call. Called from inside the
// emulator's calls; it may queue or forward, it must not destroy the device.
typedef void (*EmulatorSendCallback)(void *userData, TD_SessionId sessionId, const TD_Packet *packet);

// Receives one finished log line: "I: ", "W: ", "C: " or "D: " followed by
// the message (at most 96 characters). Valid only during the call.
typedef void (*EmulatorLogCallback)(void *userData, const char *line);

// Creates a device; the user data goes to both callbacks. The description and
// the hub configuration are read only during this call. The log callback may
// be null (no logging). Returns null when memory runs out.
EmulatedDevice *emulatorCreateDevice(void *userData, const EmulatedDeviceDescription *description,
                                     const EmulatedHubConfig *hubConfig, EmulatorSendCallback sendCallback,
                                     EmulatorLogCallback logCallback);

// Null does nothing.
void emulatorDestroyDevice(EmulatedDevice *device);

// Answers one host request. `sessionId` is the session byte of the frame that
// carried it; the request's status byte is not read. The caller points
// `response->parameters` at its buffer and sets `response->parametersLength`
// to its capacity; the emulator fills status, request id, feature id, command
// id and the parameter length (0 on every failure). An answer that would not
// fit the capacity is refused with InvalidSize, never written past it.
void emulatorHandleRequest(EmulatedDevice *device, TD_SessionId sessionId, const TD_Packet *request,
                           TD_Packet *response);

// Injects a device-side event (see EmulatorEventKind).
void emulatorPostEvent(EmulatedDevice *device, uint8_t kind, const EmulatorEvent *event);

// Writes the hub's nodes in list order into the EmulatorNodeEntry array at
// `out->data`. On input `out->length` is the room in entries; on output it is
// the number of entries written: at most the room, 0 without nodes.
void emulatorGetNodes(EmulatedDevice *device, TD_Buffer *out);

// The device of a hub node, connected or not, or null.
EmulatedDevice *emulatorFindNode(EmulatedDevice *device, uint8_t nodeId);

// What a firmware upgrade came to on the device; a real device restarts
// after a commit, which its caller plays.
enum EmulatorUpgradeEvent : uint8_t {
    EmulatorUpgrade_HalfTransferred = 1, // an image is half way over
    EmulatorUpgrade_Committed = 2,
};
// The events since the last call (bits), cleared by the call.
uint8_t emulatorTakeUpgradeEvents(EmulatedDevice *device);
// The main firmware version as GetDeviceInfo reports it: a committed main
// image of the form "TVFW" and the packed version (u32 little-endian)
// replaces it.
uint32_t emulatorFirmwareVersion(const EmulatedDevice *device);
