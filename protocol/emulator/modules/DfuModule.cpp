// Firmware upgrade (DFU) feature of an emulated device: two MCUs walked
// through Transfer, Validate, Ready and Commit. Image bytes are not kept,
// only their count, running CRC-16/MODBUS and first bytes: a committed image
// of the main MCU (index 0) that begins with "TVFW" and a packed version
// (u32 little-endian) becomes the device's firmware version. Half an image
// over and a commit are told to the device's caller. Every notification goes
// to the requesting session only.

#include "protocol/emulator/EmulatorModule.h"
#include "protocol/wire/CommandIds.h"

#include <cstring>

namespace {

enum : uint8_t {
    ResumePoint_Transfer = 0,
    ResumePoint_Validate = 1,
    ResumePoint_Ready = 2,
    ResumePoint_Commit = 3,
};

enum : uint8_t {
    DfuError_ValidationFailed = 5,
    McuCount = 2,
};

enum : uint16_t {
    SyncHeaderSize = 5,    // upgrade id u32, MCU count u8
    TransferRequestSize = 7,
    MaxDataRequestChunk = 200,
    CrcStart = 0xFFFF,
    ImageHeaderSize = 8, // "TVFW", version
};

struct McuSlot
{
    uint8_t resumePoint;
    uint16_t expectedChecksum;
    uint32_t totalSize; // 0: no transfer announced
    uint16_t runningChecksum;
    uint32_t received;
    uint8_t inUse;
    uint8_t header[ImageHeaderSize];
    uint8_t halfTold;
};

struct EmulatedDfuModule
{
    EmulatedDevice *device;
    McuSlot mcus[McuCount];
};

bool isValidMcu(uint8_t index)
{
    return index < McuCount;
}

// The slot of the MCU a command names, when it stands at `expected`; null
// after the warning otherwise, with `*status` InvalidParameter for an index
// out of range and InvalidState for another resume point.
McuSlot *slotAt(EmulatedDfuModule *module, uint8_t index, uint8_t expected, const char *operation,
                TD_Status *status)
{
    if (!isValidMcu(index)) {
        emulatorLogWarning(module->device, "%s failed. Invalid MCU index %d", operation, int(index));
        *status = TD_Status_InvalidParameter;
        return nullptr;
    }
    McuSlot *slot = &module->mcus[index];
    if (slot->resumePoint != expected) {
        emulatorLogWarning(module->device, "%s failed. Invalid resume point %d", operation, int(slot->resumePoint));
        *status = TD_Status_InvalidState;
        return nullptr;
    }
    return slot;
}

void resetSlot(McuSlot *slot)
{
    slot->resumePoint = ResumePoint_Transfer;
    slot->inUse = 0;
    slot->expectedChecksum = 0;
    slot->totalSize = 0;
    slot->runningChecksum = CrcStart;
    slot->received = 0;
    memset(slot->header, 0, sizeof(slot->header));
    slot->halfTold = 0;
}

// The version a main image names, or 0 for an image of another form.
uint32_t imageVersion(const McuSlot *slot)
{
    if (slot->received < ImageHeaderSize || memcmp(slot->header, "TVFW", 4) != 0)
        return 0;
    return uint32_t(slot->header[4]) | uint32_t(slot->header[5]) << 8 | uint32_t(slot->header[6]) << 16
        | uint32_t(slot->header[7]) << 24;
}

// ---- Notifications ----

struct McuByte
{
    uint8_t index;
    uint8_t value;
};

struct DataRequestPayload
{
    uint8_t index;
    uint16_t chunkSize;
    uint32_t startOffset;
    uint32_t dataLength;
};

uint16_t encodeNothing(TD_Buffer *buffer, const void *)
{
    buffer->length = 0;
    return 0;
}

uint16_t encodeByte(TD_Buffer *buffer, const void *data)
{
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU8(&writer, *static_cast<const uint8_t *>(data));
    buffer->length = emulatorWriterLength(&writer);
    return buffer->length;
}

uint16_t encodeMcuByte(TD_Buffer *buffer, const void *data)
{
    const auto *payload = static_cast<const McuByte *>(data);
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU8(&writer, payload->index);
    emulatorWriteU8(&writer, payload->value);
    buffer->length = emulatorWriterLength(&writer);
    return buffer->length;
}

uint16_t encodeDataRequest(TD_Buffer *buffer, const void *data)
{
    const auto *payload = static_cast<const DataRequestPayload *>(data);
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU8(&writer, payload->index);
    emulatorWriteU16(&writer, payload->chunkSize);
    emulatorWriteU32(&writer, payload->startOffset);
    emulatorWriteU32(&writer, payload->dataLength);
    buffer->length = emulatorWriterLength(&writer);
    return buffer->length;
}

void notify(EmulatedDfuModule *module, TD_SessionId sessionId, uint8_t notificationId,
            EmulatorNotificationEncoder encoder, const void *data)
{
    emulatorNotifySession(module->device, sessionId, TD_FeatureId_DFU, notificationId, encoder, data);
}

void notifyError(EmulatedDfuModule *module, TD_SessionId sessionId, uint8_t error)
{
    emulatorLogInfo(module->device, "Notify error occured %d", int(error));
    notify(module, sessionId, TD_DFU_Notification_ErrorOccurred, encodeByte, &error);
}

void notifyDataRequest(EmulatedDfuModule *module, TD_SessionId sessionId, const DataRequestPayload &payload)
{
    emulatorLogInfo(module->device, "Notify data request. MCU index %d, chunk size %d, start offset %u, data length %u",
                    int(payload.index), int(payload.chunkSize), unsigned(payload.startOffset),
                    unsigned(payload.dataLength));
    notify(module, sessionId, TD_DFU_Notification_DataRequest, encodeDataRequest, &payload);
}

void notifyTransferComplete(EmulatedDfuModule *module, TD_SessionId sessionId, uint8_t index)
{
    emulatorLogInfo(module->device, "Notify transfer complete. MCU index %d", int(index));
    notify(module, sessionId, TD_DFU_Notification_TransferComplete, encodeByte, &index);
}

void notifyValidationComplete(EmulatedDfuModule *module, TD_SessionId sessionId, uint8_t index)
{
    emulatorLogInfo(module->device, "Notify validation complete. MCU index %d", int(index));
    notify(module, sessionId, TD_DFU_Notification_ValidationComplete, encodeByte, &index);
}

void notifyResumePointChanged(EmulatedDfuModule *module, TD_SessionId sessionId, uint8_t index,
                              uint8_t resumePoint)
{
    emulatorLogInfo(module->device, "Notify resume point changed. MCU index %d, resume point %d", int(index),
                    int(resumePoint));
    const McuByte payload = {index, resumePoint};
    notify(module, sessionId, TD_DFU_Notification_ResumePointChanged, encodeMcuByte, &payload);
}

void notifyEmpty(EmulatedDfuModule *module, TD_SessionId sessionId, uint8_t notificationId, const char *text)
{
    emulatorLogInfo(module->device, "%s", text);
    notify(module, sessionId, notificationId, encodeNothing, nullptr);
}

// ---- Commands ----

TD_Status sync(EmulatedDfuModule *module, TD_SessionId sessionId, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireActive(device, sessionId, "Sync"))
        return TD_Status_NotActive;
    if (request->length <= SyncHeaderSize) {
        emulatorLogWarning(device, "Sync failed. Invalid size");
        return TD_Status_InvalidSize;
    }
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint32_t upgradeId = emulatorReadU32(&reader);
    const uint8_t count = emulatorReadU8(&reader);
    if (emulatorReaderRemaining(&reader) != count) {
        emulatorLogWarning(device, "Sync failed. Invalid size");
        return TD_Status_InvalidSize;
    }
    if (count > McuCount) {
        emulatorLogWarning(device, "Sync failed. Invalid MCU count %d", int(count));
        return TD_Status_InvalidParameter;
    }
    const uint8_t *indexes = reader.data + reader.offset;
    for (uint8_t i = 0; i < count; ++i) {
        if (!isValidMcu(indexes[i])) {
            emulatorLogWarning(device, "Sync failed. Invalid MCU index %d", int(indexes[i]));
            return TD_Status_InvalidParameter;
        }
    }

    emulatorLogInfo(device, "Sync. Upgrade Id %u", unsigned(upgradeId));
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU32(&writer, upgradeId);
    emulatorWriteU8(&writer, count);
    for (uint8_t i = 0; i < count; ++i) {
        McuSlot *slot = &module->mcus[indexes[i]];
        emulatorWriteU8(&writer, slot->resumePoint);
        slot->inUse = 1;
    }
    return emulatorWriterFinish(&writer, response);
}

TD_Status transfer(EmulatedDfuModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                   TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireActive(device, sessionId, "Transfer"))
        return TD_Status_NotActive;
    if (!emulatorRequireSize(device, request, TransferRequestSize, "Transfer"))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint8_t index = emulatorReadU8(&reader);
    const uint16_t checksum = emulatorReadU16(&reader);
    const uint32_t totalSize = emulatorReadU32(&reader);
    TD_Status status = TD_Status_Success;
    McuSlot *slot = slotAt(module, index, ResumePoint_Transfer, "Transfer", &status);
    if (!slot)
        return status;
    if (slot->expectedChecksum != 0 || slot->totalSize != 0) {
        emulatorLogWarning(device, "Transfer failed. Invalid state");
        return TD_Status_InvalidState;
    }

    slot->expectedChecksum = checksum;
    slot->totalSize = totalSize;
    slot->runningChecksum = CrcStart;
    emulatorLogInfo(device, "Transfer. MCU index %d, total size %u, checksum %d", int(index), unsigned(totalSize),
                    int(checksum));
    const uint32_t missing = slot->totalSize - slot->received;
    const uint32_t maxChunk = MaxDataRequestChunk;
    const DataRequestPayload dataRequest = {index, uint16_t(missing < maxChunk ? missing : maxChunk), slot->received,
                                            slot->totalSize};
    notifyDataRequest(module, sessionId, dataRequest);
    response->length = 0;
    return TD_Status_Success;
}

TD_Status writeData(EmulatedDfuModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                    TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireActive(device, sessionId, "Write data"))
        return TD_Status_NotActive;
    if (request->length <= 1) {
        emulatorLogWarning(device, "Write data failed. Invalid size");
        return TD_Status_InvalidSize;
    }
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint8_t index = emulatorReadU8(&reader);
    const uint16_t chunkLength = emulatorReaderRemaining(&reader);
    TD_Status status = TD_Status_Success;
    McuSlot *slot = slotAt(module, index, ResumePoint_Transfer, "Write data", &status);
    if (!slot)
        return status;
    if (slot->totalSize == 0) {
        emulatorLogWarning(device, "Write data failed. Invalid state");
        return TD_Status_InvalidState;
    }
    if (uint64_t(slot->received) + chunkLength > slot->totalSize) {
        emulatorLogWarning(device, "Write data failed. Invalid size");
        return TD_Status_InvalidSize;
    }

    emulatorLogInfo(device, "Write data. MCU index %d, chunk size %d", int(index), int(chunkLength));
    slot->runningChecksum = TD_crc16(slot->runningChecksum, reader.data + reader.offset, chunkLength);
    for (uint32_t i = slot->received; i < ImageHeaderSize && i < slot->received + chunkLength; ++i)
        slot->header[i] = reader.data[reader.offset + (i - slot->received)];
    slot->received += chunkLength;
    if (!slot->halfTold && uint64_t(slot->received) * 2 >= slot->totalSize) {
        slot->halfTold = 1;
        device->upgradeEvents |= EmulatorUpgrade_HalfTransferred;
    }
    if (slot->received == slot->totalSize) {
        slot->resumePoint = ResumePoint_Validate;
        notifyResumePointChanged(module, sessionId, index, ResumePoint_Validate);
        notifyTransferComplete(module, sessionId, index);
    }
    response->length = 0;
    return TD_Status_Success;
}

TD_Status validate(EmulatedDfuModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                   TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireActive(device, sessionId, "Validate"))
        return TD_Status_NotActive;
    if (!emulatorRequireSize(device, request, 1, "Validate"))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint8_t index = emulatorReadU8(&reader);
    TD_Status status = TD_Status_Success;
    McuSlot *slot = slotAt(module, index, ResumePoint_Validate, "Validate", &status);
    if (!slot)
        return status;

    emulatorLogInfo(device, "Validate. MCU index %d", int(index));
    if (slot->expectedChecksum == slot->runningChecksum) {
        slot->resumePoint = ResumePoint_Ready;
        notifyResumePointChanged(module, sessionId, index, ResumePoint_Ready);
        notifyValidationComplete(module, sessionId, index);
    } else {
        // The command itself succeeds; the mismatch is reported as an error.
        emulatorLogWarning(device, "Validate failed. MCU index %d, expected checksum %d, actual checksum %d",
                           int(index), int(slot->expectedChecksum), int(slot->runningChecksum));
        notifyError(module, sessionId, DfuError_ValidationFailed);
    }
    response->length = 0;
    return TD_Status_Success;
}

// The checks Ready and Commit share: an active session, no parameters, and
// every MCU in use at `expected` (else InvalidState, naming the first other
// resume point).
TD_Status requireAllAt(const EmulatedDfuModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                       uint8_t expected, const char *operation)
{
    const EmulatedDevice *device = module->device;
    if (!emulatorRequireActive(device, sessionId, operation))
        return TD_Status_NotActive;
    if (!emulatorRequireSize(device, request, 0, operation))
        return TD_Status_InvalidSize;
    for (uint8_t i = 0; i < McuCount; ++i) {
        if (module->mcus[i].inUse && module->mcus[i].resumePoint != expected) {
            emulatorLogWarning(device, "%s failed. Invalid resume point %d", operation,
                               int(module->mcus[i].resumePoint));
            return TD_Status_InvalidState;
        }
    }
    return TD_Status_Success;
}

TD_Status ready(EmulatedDfuModule *module, TD_SessionId sessionId, const TD_Buffer *request, TD_Buffer *response)
{
    const TD_Status status = requireAllAt(module, sessionId, request, ResumePoint_Ready, "Ready");
    if (status != TD_Status_Success)
        return status;

    emulatorLogInfo(module->device, "Process ready");
    for (uint8_t i = 0; i < McuCount; ++i) {
        if (!module->mcus[i].inUse)
            continue;
        module->mcus[i].resumePoint = ResumePoint_Commit;
        notifyResumePointChanged(module, sessionId, i, ResumePoint_Commit);
    }
    notifyEmpty(module, sessionId, TD_DFU_Notification_ReadyComplete, "Notify ready complete");
    response->length = 0;
    return TD_Status_Success;
}

TD_Status commit(EmulatedDfuModule *module, TD_SessionId sessionId, const TD_Buffer *request, TD_Buffer *response)
{
    const TD_Status status = requireAllAt(module, sessionId, request, ResumePoint_Commit, "Commit");
    if (status != TD_Status_Success)
        return status;

    emulatorLogInfo(module->device, "Commit upgrade");
    for (uint8_t i = 0; i < McuCount; ++i) {
        if (!module->mcus[i].inUse)
            continue;
        const uint32_t version = i == 0 ? imageVersion(&module->mcus[i]) : 0;
        if (version != 0) {
            module->device->description.firmwareVersion = version;
            emulatorLogInfo(module->device, "Main firmware now 0x%08x", unsigned(version));
        }
        resetSlot(&module->mcus[i]);
        notifyResumePointChanged(module, sessionId, i, ResumePoint_Transfer);
    }
    notifyEmpty(module, sessionId, TD_DFU_Notification_CommitComplete, "Notify commit complete");
    module->device->upgradeEvents |= EmulatorUpgrade_Committed;
    response->length = 0;
    return TD_Status_Success;
}

TD_Status abortUpgrade(EmulatedDfuModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                       TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireActive(device, sessionId, "Abort"))
        return TD_Status_NotActive;
    if (!emulatorRequireSize(device, request, 0, "Abort"))
        return TD_Status_InvalidSize;

    emulatorLogInfo(device, "Abort upgrade");
    for (uint8_t i = 0; i < McuCount; ++i) {
        McuSlot *slot = &module->mcus[i];
        if (!slot->inUse)
            continue;
        const bool moved = slot->resumePoint != ResumePoint_Transfer;
        resetSlot(slot);
        if (moved)
            notifyResumePointChanged(module, sessionId, i, ResumePoint_Transfer);
    }
    notifyEmpty(module, sessionId, TD_DFU_Notification_Aborted, "Notify aborted");
    response->length = 0;
    return TD_Status_Success;
}

TD_Status dispatch(void *state, TD_SessionId sessionId, TD_CommandId commandId, const TD_Buffer *request,
                   TD_Buffer *response)
{
    auto *module = static_cast<EmulatedDfuModule *>(state);
    switch (commandId) {
    case TD_DFU_Command_Sync:
        return sync(module, sessionId, request, response);
    case TD_DFU_Command_Transfer:
        return transfer(module, sessionId, request, response);
    case TD_DFU_Command_WriteData:
        return writeData(module, sessionId, request, response);
    case TD_DFU_Command_Validate:
        return validate(module, sessionId, request, response);
    case TD_DFU_Command_Ready:
        return ready(module, sessionId, request, response);
    case TD_DFU_Command_Commit:
        return commit(module, sessionId, request, response);
    case TD_DFU_Command_Abort:
        return abortUpgrade(module, sessionId, request, response);
    default:
        return TD_Status_InvalidCommandId;
    }
}

} // namespace

// The core hands over a zero-filled block: every slot starts at Transfer with
// nothing announced and a running checksum of 0.
extern const EmulatorModule emulatorDfuModule;
const EmulatorModule emulatorDfuModule = {
    "DFU",   TD_FeatureId_DFU, sizeof(EmulatedDfuModule), nullptr, nullptr, dispatch,
    nullptr, nullptr,          nullptr,                    nullptr,
};
