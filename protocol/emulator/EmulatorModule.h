#pragma once

// The frame every emulator feature module is written against.
//
// How a module plugs in
// ---------------------
// 1. Write one file, protocol/emulator/modules/<Name>Module.cpp (CMake picks
//    up every file under protocol/emulator/ on its own). In it:
//    - the state block, a plain struct whose FIRST member is
//      `EmulatedDevice *device` (the core allocates the block zero-filled and
//      sets that pointer before `construct` runs);
//    - `construct` / `destruct` (destruct frees what the block owns, not the
//      block itself; it must not raise notifications);
//    - `dispatch`: switch on the command id (the TD_<Feature>_Command_*
//      names of protocol/wire/CommandIds.h, included here), call the
//      handler, answer TD_Status_InvalidCommandId for an unknown one.
//      Handlers get the requesting session id, the request parameters and
//      the response buffer (data + capacity in `length`); a getter writes with an
//      EmulatorPayloadWriter over the response and returns
//      emulatorWriterFinish(), a setter stores, notifies and returns Success
//      with `response->length = 0`. The core empties the response on every
//      failure status, so a handler may fail after writing;
//    - the optional hooks the feature needs (postEvent, reset, nodeAt,
//      findNode), left null otherwise;
//    - one definition:
//        extern const EmulatorModule emulatorKeyboardModule;
//        const EmulatorModule emulatorKeyboardModule = {
//            "Keyboard", TD_FeatureId_Keyboard, sizeof(KeyboardModule),
//            construct, destruct, dispatch, nullptr, reset, nullptr, nullptr};
// 2. In protocol/emulator/ModuleTable.cpp declare it and replace the module's
//    nullptr slot with its address. A slot left null is a feature the device
//    does not answer: its requests get TD_Status_InvalidFeatureId.
//
// Handler conventions: a state-changing handler first checks the active
// session (NotActive), then the request size (InvalidSize), then logs the
// operation at info level and reads its parameters. The request reader
// (EmulatorRequest, below) takes these steps and words their lines; the
// single checks emulatorRequireActive / emulatorRequireSize /
// emulatorRequireMinSize do the same for a handler without it. The payload
// reader and writer are bounds-checked: a read past the request yields zeros
// and marks the reader (check emulatorReaderOk before using the values of a
// variable length request), a write that does not fit is refused whole and
// makes emulatorWriterFinish answer InvalidSize.
//
// Another module's state is reached with emulatorModuleState(device, index)
// (null when that module is absent); the factory reset of other modules goes
// through emulatorResetModule so that no module links against another.
// Sessions: isOpenSession / isActiveSession and the session list are in
// protocol/emulator/modules/SessionModule.h, included below.

#include "protocol/emulator/Emulator.h"
#include "protocol/wire/CommandIds.h"

#include <cstddef>
#include <cstdint>

// Slots of the module table, in the order of construction (destruction runs
// backwards).
enum EmulatorModuleIndex : uint8_t {
    EmulatorModule_Root = 0,
    EmulatorModule_Dfu,
    EmulatorModule_DeviceInfo,
    EmulatorModule_Storage,
    EmulatorModule_Hub,
    EmulatorModule_UsbDevice,
    EmulatorModule_Keyboard,
    EmulatorModule_Lightings,
    EmulatorModule_Bindings,
    EmulatorModule_Macros,
    EmulatorModule_MediaDock,
    EmulatorModule_Numpad,
    EmulatorModule_Mouse,
    EmulatorModule_Sensors,
    EmulatorModule_Controls,
    EmulatorModule_DisplayUnit,
    EmulatorModule_Argb,
    EmulatorModule_Battery,
    EmulatorModule_Pairing,
    EmulatorModule_KeyValueStorage,
    EmulatorModule_OneCordDevice,
    EmulatorModule_Count
};

enum : uint16_t {
    EmulatorWorkBufferSize = 1000, // every notification payload is encoded into it
};

typedef struct EmulatorModule
{
    const char *name;
    TD_FeatureId featureId; // requests of this feature are dispatched here
    size_t stateSize;       // at least sizeof(EmulatedDevice *)
    // The hub and pairing modules read the hub configuration (never null,
    // count 0 without nodes); it is valid only during the call.
    void (*construct)(void *state, EmulatedDevice *device, const EmulatedHubConfig *hubConfig);
    void (*destruct)(void *state);
    TD_Status (*dispatch)(void *state, TD_SessionId sessionId, TD_CommandId commandId, const TD_Buffer *request,
                          TD_Buffer *response);
    // Optional: events routed to this module (kind and record as posted).
    void (*postEvent)(void *state, uint8_t kind, const EmulatorEvent *event);
    // Optional: the module's part of a factory reset, for the requesting session.
    void (*reset)(void *state, TD_SessionId sessionId);
    // Hub only: the node at `index` in list order; false past the last one.
    bool (*nodeAt)(void *state, uint16_t index, EmulatorNodeEntry *entry);
    // Hub only: the device of the node, or null.
    EmulatedDevice *(*findNode)(void *state, uint8_t nodeId);
} EmulatorModule;

// The table devices are built from; a null slot is a module not (yet) built.
extern const EmulatorModule *const emulatorModuleTable[EmulatorModule_Count];

// The device record. Callers see only the handle; modules may read it.
struct EmulatedDevice
{
    void *logUserData;
    EmulatorLogCallback logCallback;
    EmulatedDeviceDescription description;
    void *sendUserData;
    EmulatorSendCallback sendCallback;
    uint8_t *workBuffer; // EmulatorWorkBufferSize bytes
    const EmulatorModule *const *modules; // EmulatorModule_Count slots
    void *moduleStates[EmulatorModule_Count]; // null where the slot is null
    uint8_t upgradeEvents; // EmulatorUpgradeEvent bits not taken yet (the DFU module sets them)
};

// emulatorCreateDevice with another table (tests put stand-in modules in it).
EmulatedDevice *emulatorCreateDeviceWithModules(void *userData, const EmulatedDeviceDescription *description,
                                                const EmulatedHubConfig *hubConfig,
                                                EmulatorSendCallback sendCallback, EmulatorLogCallback logCallback,
                                                const EmulatorModule *const *modules);

// The state block of a module, or null when the device has none.
void *emulatorModuleState(const EmulatedDevice *device, EmulatorModuleIndex index);
// True when the device built the module of `featureId`.
bool emulatorHasFeature(const EmulatedDevice *device, TD_FeatureId featureId);

// Runs a module's reset hook, if the module exists and has one.
void emulatorResetModule(EmulatedDevice *device, EmulatorModuleIndex index, TD_SessionId sessionId);

// ---- Notifications ----

// Writes one notification payload from `data` into `buffer` (capacity in
// `length`), sets `buffer->length` to the bytes written and returns it.
typedef uint16_t (*EmulatorNotificationEncoder)(TD_Buffer *buffer, const void *data);

// A payload of a few bytes, given as they go on the wire, for
// emulatorEncodeSmallPayload.
typedef struct EmulatorSmallPayload
{
    uint8_t bytes[4];
    uint16_t length; // at most 4
} EmulatorSmallPayload;
uint16_t emulatorEncodeSmallPayload(TD_Buffer *buffer, const void *data);

// To every open session, the active one first. The payload is encoded anew
// for each session.
void emulatorNotifyAll(EmulatedDevice *device, TD_FeatureId featureId, TD_CommandId notificationId,
                       EmulatorNotificationEncoder encoder, const void *data);
// To one session.
void emulatorNotifySession(EmulatedDevice *device, TD_SessionId sessionId, TD_FeatureId featureId,
                           TD_CommandId notificationId, EmulatorNotificationEncoder encoder, const void *data);

// ---- Logging (nothing happens without a log callback) ----

#if defined(__GNUC__)
#define EMULATOR_PRINTF_FORMAT __attribute__((format(printf, 2, 3)))
#else
#define EMULATOR_PRINTF_FORMAT
#endif

void emulatorLogInfo(const EmulatedDevice *device, const char *format, ...) EMULATOR_PRINTF_FORMAT;
void emulatorLogWarning(const EmulatedDevice *device, const char *format, ...) EMULATOR_PRINTF_FORMAT;
// Only for relaying a node's lines (hub module).
void emulatorLogCritical(const EmulatedDevice *device, const char *format, ...) EMULATOR_PRINTF_FORMAT;
void emulatorLogDebug(const EmulatedDevice *device, const char *format, ...) EMULATOR_PRINTF_FORMAT;

// ---- Handler checks ----

// False, with the warning "<operation> failed. Current session is not active",
// unless the session is the active one.
bool emulatorRequireActive(const EmulatedDevice *device, TD_SessionId sessionId, const char *operation);
// False, with the warning "<operation> failed. Invalid size", unless the
// request holds exactly / at least `size` bytes.
bool emulatorRequireSize(const EmulatedDevice *device, const TD_Buffer *request, uint16_t size,
                         const char *operation);
bool emulatorRequireMinSize(const EmulatedDevice *device, const TD_Buffer *request, uint16_t minimum,
                            const char *operation);

// ---- Payload reader and writer (little-endian, bounds-checked) ----

typedef struct EmulatorPayloadReader
{
    const uint8_t *data;
    uint16_t size;
    uint16_t offset;
    bool overrun; // a read went past the end
} EmulatorPayloadReader;

// A null buffer, or one without data, reads as empty.
EmulatorPayloadReader emulatorReader(const TD_Buffer *payload);
// Past the end: 0, the offset stays, the reader is marked.
uint8_t emulatorReadU8(EmulatorPayloadReader *reader);
uint16_t emulatorReadU16(EmulatorPayloadReader *reader);
uint32_t emulatorReadU32(EmulatorPayloadReader *reader);
float emulatorReadF32(EmulatorPayloadReader *reader);
uint64_t emulatorReadU64(EmulatorPayloadReader *reader);
// Copies `count` bytes to `out`; past the end `out` is zero-filled instead,
// nothing is consumed and false is returned.
bool emulatorReadBytes(EmulatorPayloadReader *reader, void *out, size_t count);
uint16_t emulatorReaderRemaining(const EmulatorPayloadReader *reader);
bool emulatorReaderOk(const EmulatorPayloadReader *reader);

typedef struct EmulatorPayloadWriter
{
    uint8_t *data;
    uint16_t capacity;
    uint16_t length;
    bool overflow; // a write did not fit
} EmulatorPayloadWriter;

// Over a response buffer or the work buffer: capacity is `buffer->length`.
EmulatorPayloadWriter emulatorWriter(const TD_Buffer *buffer);
// A value that does not fit is not written at all and marks the writer.
void emulatorWriteU8(EmulatorPayloadWriter *writer, uint8_t value);
void emulatorWriteU16(EmulatorPayloadWriter *writer, uint16_t value);
void emulatorWriteU32(EmulatorPayloadWriter *writer, uint32_t value);
void emulatorWriteF32(EmulatorPayloadWriter *writer, float value);
void emulatorWriteU64(EmulatorPayloadWriter *writer, uint64_t value);
void emulatorWriteBytes(EmulatorPayloadWriter *writer, const void *bytes, size_t count);
uint16_t emulatorWriterLength(const EmulatorPayloadWriter *writer);
uint16_t emulatorWriterRoom(const EmulatorPayloadWriter *writer);
bool emulatorWriterOk(const EmulatorPayloadWriter *writer);
// Sets `buffer->length` to the bytes written and answers Success; after an
// overflow sets it to 0 and answers InvalidSize.
TD_Status emulatorWriterFinish(const EmulatorPayloadWriter *writer, TD_Buffer *buffer);

// ---- Request reader ----
//
// One request as a handler reads it. Each check logs its refusal as the
// warning "<operation> failed. <reason>" and keeps the status it fails with;
// after the first failure the later checks pass nothing and log nothing. So
// a handler takes its checks in the device's order and either returns
// `status` as soon as one fails or guards its work with them and ends with
// emulatorRequestDone / emulatorRequestAnswer, which answer a failure too.

typedef struct EmulatorRequest
{
    EmulatedDevice *device;
    const char *operation; // starts the request's lines: "Set channel mode"
    EmulatorPayloadReader payload;
    TD_Status status; // Success until a check fails
} EmulatorRequest;

// A request that reads device state.
EmulatorRequest emulatorRequest(EmulatedDevice *device, const TD_Buffer *request, const char *operation);
// A request that changes it: NotActive ("Current session is not active")
// unless the session is the active one.
EmulatorRequest emulatorChangeRequest(EmulatedDevice *device, TD_SessionId sessionId, const TD_Buffer *request,
                                      const char *operation);

// Each answers whether the request is still good.
// InvalidSize ("Invalid size") unless it holds exactly / at least `size` bytes.
bool emulatorRequestSize(EmulatorRequest *in, uint16_t size);
bool emulatorRequestMinSize(EmulatorRequest *in, uint16_t minimum);
// `status` with the reason (printf-style) unless `holds`.
bool emulatorRequestCheck(EmulatorRequest *in, bool holds, TD_Status status, const char *reason, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 4, 5)))
#endif
    ;
// The info line "<operation>".
bool emulatorRequestServe(EmulatorRequest *in);
bool emulatorRequestOk(const EmulatorRequest *in);

// A handler's end: the failure status, or Success with an empty answer / with
// what the writer holds (emulatorWriterFinish).
TD_Status emulatorRequestDone(const EmulatorRequest *in, TD_Buffer *response);
TD_Status emulatorRequestAnswer(const EmulatorRequest *in, const EmulatorPayloadWriter *writer, TD_Buffer *response);

// ---- Owned byte blocks ----

typedef struct EmulatorBytes
{
    uint64_t length;
    uint8_t *data; // null when empty
} EmulatorBytes;

// `length` zero bytes; empty when memory runs out.
EmulatorBytes emulatorBytesCreate(uint64_t length);
// Copies the bytes in, reallocating only when the length differs. The source
// may lie inside the target. False (target emptied) when memory runs out.
bool emulatorBytesAssign(EmulatorBytes *target, const void *data, uint64_t length);
bool emulatorBytesCopy(EmulatorBytes *target, const EmulatorBytes *source);
// Same length and same bytes; two empty blocks are equal.
bool emulatorBytesEqual(const EmulatorBytes *a, const EmulatorBytes *b);
void emulatorBytesFree(EmulatorBytes *bytes);

#include "protocol/emulator/modules/SessionModule.h"
