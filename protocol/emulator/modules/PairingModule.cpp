// Pairing feature of an emulated device (a wireless dongle): the pairing
// state and the identity of the paired device. The active session starts and
// stops a pairing; a posted pairing event ends one.

#include "protocol/emulator/EmulatorModule.h"

#include <cstring>

namespace {

enum : uint8_t {
    State_NotPaired = 0,
    State_Pairing = 1,
    State_Paired = 2,
};

enum : uint8_t {
    Reason_Request = 1,
    Reason_Success = 2,
    Reason_Timeout = 3,
    Reason_Failure = 4,
};

enum : uint16_t {
    MaxSerialLength = 255, // the length is one byte on the wire
};

struct EmulatedPairingModule
{
    EmulatedDevice *device;
    uint8_t state;   // TD_Pairing_State
    uint16_t modelId; // of the paired device
    uint8_t serialLength;
    uint8_t serial[MaxSerialLength];
};

struct StateChangePayload
{
    uint8_t reason;
    const EmulatedPairingModule *module;
};

void setSerial(EmulatedPairingModule *module, const uint8_t *bytes, size_t length)
{
    module->serialLength = uint8_t(length);
    if (length)
        memcpy(module->serial, bytes, length);
}

void writeState(EmulatorPayloadWriter *writer, const EmulatedPairingModule *module)
{
    emulatorWriteU8(writer, module->state);
    emulatorWriteU16(writer, module->modelId);
    emulatorWriteU8(writer, module->serialLength);
    emulatorWriteBytes(writer, module->serial, module->serialLength);
}

uint16_t encodeStateChanged(TD_Buffer *buffer, const void *data)
{
    const auto *change = static_cast<const StateChangePayload *>(data);
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU8(&writer, change->reason);
    writeState(&writer, change->module);
    buffer->length = emulatorWriterLength(&writer);
    return buffer->length;
}

void notifyStateChanged(EmulatedPairingModule *module, uint8_t reason)
{
    emulatorLogInfo(module->device, "Notify state changed");
    const StateChangePayload change = {reason, module};
    emulatorNotifyAll(module->device, TD_FeatureId_Pairing, TD_Pairing_Notification_StateChanged,
                      encodeStateChanged, &change);
}

TD_Status getState(EmulatedPairingModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    if (request->length != 0) {
        emulatorLogWarning(module->device, "Get state failed. Invalid request size");
        return TD_Status_InvalidSize;
    }
    emulatorLogInfo(module->device, "Get pairing state");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    writeState(&writer, module);
    return emulatorWriterFinish(&writer, response);
}

// The mode the host sends is not read.
TD_Status startPairing(EmulatedPairingModule *module, TD_SessionId sessionId, TD_Buffer *response)
{
    if (!emulatorRequireActive(module->device, sessionId, "Start pairing"))
        return TD_Status_NotActive;
    if (module->state == State_Pairing) {
        emulatorLogWarning(module->device, "Start pairing failed. Pairing already started");
        return TD_Status_InvalidState;
    }
    emulatorLogInfo(module->device, "Start pairing");
    module->state = State_Pairing;
    module->serialLength = 0; // the model id stays
    notifyStateChanged(module, Reason_Request);
    response->length = 0;
    return TD_Status_Success;
}

TD_Status stopPairing(EmulatedPairingModule *module, TD_SessionId sessionId, TD_Buffer *response)
{
    if (!isActiveSession(module->device, sessionId)) {
        emulatorLogWarning(module->device, "Stop pairing. Current session is not active");
        return TD_Status_NotActive;
    }
    if (module->state != State_Pairing) {
        emulatorLogWarning(module->device, "Stop pairing failed. Pairing not started");
        return TD_Status_InvalidState;
    }
    emulatorLogInfo(module->device, "Stop pairing");
    module->state = State_NotPaired;
    module->serialLength = 0;
    notifyStateChanged(module, Reason_Request);
    response->length = 0;
    return TD_Status_Success;
}

// Paired to the first paired entry of the hub configuration, unless its
// node's model id is 0, in which case a later paired entry takes over.
void construct(void *state, EmulatedDevice *, const EmulatedHubConfig *hubConfig)
{
    auto *module = static_cast<EmulatedPairingModule *>(state);
    module->state = State_NotPaired;
    module->modelId = 0;
    module->serialLength = 0;
    for (uint16_t index = 0; index < hubConfig->nodeCount && module->modelId == 0; ++index) {
        const EmulatedHubNodeEntry &entry = hubConfig->nodes[index];
        if (!entry.paired)
            continue;
        module->state = State_Paired;
        module->modelId = entry.description ? entry.description->modelId : uint16_t(0);
        const char *serial = entry.description ? entry.description->serialNumber : nullptr;
        const size_t length = serial ? strlen(serial) : 0;
        // A serial that the length byte cannot count is not taken.
        setSerial(module, reinterpret_cast<const uint8_t *>(serial), length <= MaxSerialLength ? length : 0);
    }
}

TD_Status dispatch(void *state, TD_SessionId sessionId, TD_CommandId commandId, const TD_Buffer *request,
                   TD_Buffer *response)
{
    auto *module = static_cast<EmulatedPairingModule *>(state);
    switch (commandId) {
    case TD_Pairing_Command_GetState:
        return getState(module, request, response);
    case TD_Pairing_Command_StartPairing:
        return startPairing(module, sessionId, response);
    case TD_Pairing_Command_StopPairing:
        return stopPairing(module, sessionId, response);
    default:
        return TD_Status_InvalidCommandId;
    }
}

void postEvent(void *state, uint8_t kind, const EmulatorEvent *event)
{
    if (kind != EmulatorEvent_PairingStateChange)
        return;
    auto *module = static_cast<EmulatedPairingModule *>(state);
    if (module->state != State_Pairing)
        return;
    const uint8_t reason = event->first;
    switch (reason) {
    case Reason_Success: {
        const uint16_t length = event->bytes.data ? event->bytes.length : uint16_t(0);
        if (length > MaxSerialLength) {
            emulatorLogWarning(module->device, "Emulate pairing state change failed. Invalid serial number size %d",
                               int(length));
            return;
        }
        module->state = State_Paired;
        setSerial(module, event->bytes.data, length);
        notifyStateChanged(module, reason);
        return;
    }
    case Reason_Timeout:
    case Reason_Failure:
        module->state = State_NotPaired;
        notifyStateChanged(module, reason);
        return;
    default:
        emulatorLogWarning(module->device, "Invalid TD_Pairing_StateChangeReason %d", int(reason));
        return;
    }
}

} // namespace

extern const EmulatorModule emulatorPairingModule;
const EmulatorModule emulatorPairingModule = {
    "Pairing", TD_FeatureId_Pairing, sizeof(EmulatedPairingModule), construct, nullptr, dispatch,
    postEvent, nullptr,              nullptr,                        nullptr,
};
