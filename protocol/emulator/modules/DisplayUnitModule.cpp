// Display unit feature of an emulated device: targets with a configuration
// each and media slots written in chunked uploads. Nothing is drawn.

#include "protocol/emulator/EmulatorModule.h"
#include "protocol/emulator/modules/MediaStream.h"
#include "protocol/wire/CommandIds.h"

#include <cstdlib>

namespace {

enum : uint16_t {
    SetTargetConfigRequestSize = 8,
    MediaRequestHeaderSize = 5, // slot u8, offset u32
    GetMediaDataRequestSize = 9,
    MaskBits = 8, // the description's mask covers the first eight targets
};

struct EmulatedDisplayTarget
{
    uint8_t available;
    uint16_t width;
    uint16_t height;
    uint8_t orientation;
    uint8_t brightness;
    uint8_t slot; // not checked against the slots
};

struct EmulatedDisplayUnitModule
{
    EmulatedDevice *device;
    EmulatedDisplayTarget *targets; // by index
    uint8_t targetCount;
    EmulatorMediaItem *slots; // by slot id; format None holds no media
    uint8_t slotCount;
    EmulatorMediaUpload upload;
};

const EmulatorMediaTexts uploadTexts = {
    "Set media data failed. Transaction mismatch for slot: %d",
    "Set media data failed. Transaction is not started yet, invalid offset: %d",
    "Set media data failed. Invalid offset: %d",
    "Set media data failed. Invalid chunk size",
    "Set media data failed. Invalid request size",
    "Set media data failed. Invalid media size: %u",
    "Start SetMediaData transaction",
    "Stop SetMediaData transaction",
    false,
};

// Logs `failure` as a warning when the check does not hold.
bool check(const EmulatedDisplayUnitModule *module, bool holds, const char *failure)
{
    if (!holds)
        emulatorLogWarning(module->device, "%s", failure);
    return holds;
}

void writeConfig(EmulatorPayloadWriter *writer, const EmulatedDisplayTarget *target)
{
    emulatorWriteU16(writer, target->width);
    emulatorWriteU16(writer, target->height);
    emulatorWriteU8(writer, target->orientation);
    emulatorWriteU8(writer, target->brightness);
    emulatorWriteU8(writer, target->slot);
}

// Exists and is available; logs the failure of `operation` otherwise.
TD_Status checkTarget(const EmulatedDisplayUnitModule *module, uint8_t index, const char *operation)
{
    if (index >= module->targetCount) {
        emulatorLogWarning(module->device, "%s failed. Invalid index", operation);
        return TD_Status_InvalidParameter;
    }
    if (!module->targets[index].available) {
        emulatorLogWarning(module->device, "%s failed. Display unit not available at the specified index. %d",
                           operation, int(index));
        return TD_Status_InvalidParameter;
    }
    return TD_Status_Success;
}

// ---- Notifications ----

struct TargetChange
{
    TD_SessionId sessionId;
    uint8_t index;
    const EmulatedDisplayTarget *target;
};

struct SlotChange
{
    TD_SessionId sessionId;
    uint8_t slot;
};

uint16_t encodeTargetConfigChanged(TD_Buffer *buffer, const void *data)
{
    const auto *change = static_cast<const TargetChange *>(data);
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU8(&writer, change->sessionId);
    emulatorWriteU8(&writer, change->index);
    writeConfig(&writer, change->target);
    buffer->length = emulatorWriterLength(&writer);
    return buffer->length;
}

uint16_t encodeMediaDataChanged(TD_Buffer *buffer, const void *data)
{
    const auto *change = static_cast<const SlotChange *>(data);
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU8(&writer, change->sessionId);
    emulatorWriteU8(&writer, change->slot);
    buffer->length = emulatorWriterLength(&writer);
    return buffer->length;
}

// ---- Commands ----

TD_Status getInfo(EmulatedDisplayUnitModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    if (!check(module, request->length == 0, "Get info failed. Invalid size"))
        return TD_Status_InvalidSize;
    emulatorLogInfo(module->device, "Get info");
    const EmulatedDeviceDescription &description = module->device->description;
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU8(&writer, description.mediaSlotCount);
    emulatorWriteU8(&writer, description.displayTargetCount);
    emulatorWriteU8(&writer, description.displayTargetMask);
    return emulatorWriterFinish(&writer, response);
}

TD_Status getTargetConfig(EmulatedDisplayUnitModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    if (!check(module, request->length == 1, "Get target config failed. Invalid size"))
        return TD_Status_InvalidSize;
    emulatorLogInfo(module->device, "Get target config");
    const uint8_t index = request->data[0];
    const TD_Status status = checkTarget(module, index, "Get target config");
    if (status != TD_Status_Success)
        return status;
    EmulatorPayloadWriter writer = emulatorWriter(response);
    writeConfig(&writer, &module->targets[index]);
    return emulatorWriterFinish(&writer, response);
}

TD_Status setTargetConfig(EmulatedDisplayUnitModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                          TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireActive(device, sessionId, "Set target config"))
        return TD_Status_NotActive;
    if (!check(module, request->length == SetTargetConfigRequestSize, "Set target config failed. Invalid size"))
        return TD_Status_InvalidSize;
    emulatorLogInfo(device, "Set target config");
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint8_t index = emulatorReadU8(&reader);
    const TD_Status status = checkTarget(module, index, "Set target config");
    if (status != TD_Status_Success)
        return status;

    EmulatedDisplayTarget wanted = module->targets[index];
    wanted.width = emulatorReadU16(&reader);
    wanted.height = emulatorReadU16(&reader);
    wanted.orientation = emulatorReadU8(&reader);
    wanted.brightness = emulatorReadU8(&reader);
    wanted.slot = emulatorReadU8(&reader);
    EmulatedDisplayTarget &target = module->targets[index];
    const bool changed = wanted.width != target.width || wanted.height != target.height
                         || wanted.orientation != target.orientation || wanted.brightness != target.brightness
                         || wanted.slot != target.slot;
    target = wanted;
    if (changed) {
        emulatorLogInfo(device,
                        "Notify display unit target config changed. SessionID %d, Index %d, width %d, height %d, "
                        "orientation %d, brightness %d, slot %d",
                        int(sessionId), int(index), int(target.width), int(target.height), int(target.orientation),
                        int(target.brightness), int(target.slot));
        const TargetChange change = {sessionId, index, &target};
        emulatorNotifyAll(device, TD_FeatureId_DisplayUnit, TD_DisplayUnit_Notification_TargetConfigChanged,
                          encodeTargetConfigChanged, &change);
    }
    response->length = 0;
    return TD_Status_Success;
}

TD_Status getMediaData(EmulatedDisplayUnitModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    if (!check(module, request->length == GetMediaDataRequestSize, "Get media data failed. Invalid request size"))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint8_t slot = emulatorReadU8(&reader);
    const uint32_t offset = emulatorReadU32(&reader);
    const uint32_t size = emulatorReadU32(&reader);
    if (!check(module, slot < module->slotCount, "Get media data failed. Invalid slot"))
        return TD_Status_InvalidParameter;
    const EmulatorMediaItem *item = &module->slots[slot];
    if (!check(module, item->format != 0 /* None */,
               "Get image failed. No image is set for the requested index"))
        return TD_Status_InvalidState;
    return emulatorMediaRead(module->device, item, offset, size,
                             "Get media data failed. Requested chunk size doesn't fit media header",
                             "Get media data failed. Requested chunk is out of the media data", response);
}

TD_Status setMediaData(EmulatedDisplayUnitModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                       TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!check(module, isActiveSession(device, sessionId), "Set media data. Current session is not active"))
        return TD_Status_NotActive;
    if (!check(module, request->length > MediaRequestHeaderSize, "Set media data failed. Invalid request size"))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint8_t slot = emulatorReadU8(&reader);
    // An open upload survives a request for a slot that does not exist.
    if (!check(module, slot < module->slotCount, "Set media data failed. Invalid slot"))
        return TD_Status_InvalidParameter;
    bool completed = false;
    const TD_Status status = emulatorMediaUploadChunk(device, &module->upload, &uploadTexts, slot, &reader,
                                                      &completed);
    if (status != TD_Status_Success)
        return status;
    if (completed) {
        emulatorMediaUploadTake(device, &module->upload, &uploadTexts, &module->slots[slot]);
        emulatorLogInfo(device, "Notify display unit MediaDataChanged. SessionId %d, slot %d", int(sessionId),
                        int(slot));
        const SlotChange change = {sessionId, slot};
        emulatorNotifyAll(device, TD_FeatureId_DisplayUnit, TD_DisplayUnit_Notification_MediaDataChanged,
                          encodeMediaDataChanged, &change);
    }
    response->length = 0;
    return TD_Status_Success;
}

// ---- Module ----

void construct(void *state, EmulatedDevice *device, const EmulatedHubConfig *)
{
    auto *module = static_cast<EmulatedDisplayUnitModule *>(state);
    const EmulatedDeviceDescription &description = device->description;
    if (description.displayTargetCount) {
        module->targets = static_cast<EmulatedDisplayTarget *>(
                calloc(description.displayTargetCount, sizeof(EmulatedDisplayTarget)));
        if (module->targets)
            module->targetCount = description.displayTargetCount;
    }
    for (uint8_t index = 0; index < module->targetCount; ++index) {
        EmulatedDisplayTarget &target = module->targets[index];
        target.available = index < MaskBits ? (description.displayTargetMask >> index) & 1 : 0;
        target.width = 480;
        target.height = 480;
        target.brightness = 100;
    }
    if (description.mediaSlotCount) {
        module->slots = static_cast<EmulatorMediaItem *>(calloc(description.mediaSlotCount, sizeof(EmulatorMediaItem)));
        if (module->slots)
            module->slotCount = description.mediaSlotCount;
    }
}

void destruct(void *state)
{
    auto *module = static_cast<EmulatedDisplayUnitModule *>(state);
    emulatorMediaItemFree(&module->upload.item);
    for (uint8_t slot = 0; slot < module->slotCount; ++slot)
        emulatorMediaItemFree(&module->slots[slot]);
    free(module->slots);
    free(module->targets);
    module->slots = nullptr;
    module->targets = nullptr;
    module->slotCount = 0;
    module->targetCount = 0;
}

TD_Status dispatch(void *state, TD_SessionId sessionId, TD_CommandId commandId, const TD_Buffer *request,
                   TD_Buffer *response)
{
    auto *module = static_cast<EmulatedDisplayUnitModule *>(state);
    switch (commandId) {
    case TD_DisplayUnit_Command_GetInfo:
        return getInfo(module, request, response);
    case TD_DisplayUnit_Command_GetTargetConfig:
        return getTargetConfig(module, request, response);
    case TD_DisplayUnit_Command_SetTargetConfig:
        return setTargetConfig(module, sessionId, request, response);
    case TD_DisplayUnit_Command_GetMediaData:
        return getMediaData(module, request, response);
    case TD_DisplayUnit_Command_SetMediaData:
        return setMediaData(module, sessionId, request, response);
    default:
        return TD_Status_InvalidCommandId;
    }
}

} // namespace

extern const EmulatorModule emulatorDisplayUnitModule;
const EmulatorModule emulatorDisplayUnitModule = {
    "DisplayUnit", TD_FeatureId_DisplayUnit, sizeof(EmulatedDisplayUnitModule), construct, destruct, dispatch,
    nullptr,       nullptr,                  nullptr,                           nullptr,
};
