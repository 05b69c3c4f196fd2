// Numpad feature of an emulated device: the attachable numpad and the
// images of its display keys.

#include "protocol/emulator/EmulatorModule.h"
#include "protocol/emulator/EmulatorState.h"
#include "protocol/emulator/modules/Attachment.h"
#include "protocol/emulator/modules/MediaStream.h"
#include "protocol/wire/CommandIds.h"

namespace {

enum : uint16_t {
    ImageRequestHeaderSize = 6, // key id u16, offset u32
    GetImageRequestSize = 10,
};

struct EmulatedNumpadModule
{
    EmulatedDevice *device;
    EmulatorAttachment attachment; // TD_Numpad_State, TD_Numpad_Position
    EmulatorMediaEntry *images; // by TD_Numpad_KeyId
    EmulatorMediaUpload upload;
};

const EmulatorMediaTexts uploadTexts = {
    "Set image failed. Transaction key id mismatch: %d",
    "Set image failed. Transaction is not started yet, invalid offset: %d",
    "Set image failed. Invalid offset: %d",
    "Set image failed. Invalid chunk size",
    "Set image failed. Invalid request size",
    "Set image failed. Invalid image size: %u",
    "Start SetImage transaction",
    "Stop SetImage transaction",
    true,
};

bool isConnected(const EmulatedNumpadModule *module)
{
    return emulatorAttachmentConnected(&module->attachment);
}

// Logs `failure` as a warning when the check does not hold.
bool check(const EmulatedNumpadModule *module, bool holds, const char *failure)
{
    if (!holds)
        emulatorLogWarning(module->device, "%s", failure);
    return holds;
}

// ---- Notifications ----

struct ImageChange
{
    TD_SessionId sessionId;
    uint16_t keyId;
};

uint16_t encodeImageChanged(TD_Buffer *buffer, const void *data)
{
    const auto *change = static_cast<const ImageChange *>(data);
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU8(&writer, change->sessionId);
    emulatorWriteU16(&writer, change->keyId);
    buffer->length = emulatorWriterLength(&writer);
    return buffer->length;
}

// ---- Commands ----

TD_Status setImage(EmulatedNumpadModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                   TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!check(module, isActiveSession(device, sessionId), "Set image failed. Current session is not active"))
        return TD_Status_NotActive;
    if (!check(module, isConnected(module), "Set image failed. Module is not connected"))
        return TD_Status_InvalidState;
    if (!check(module, request->length > ImageRequestHeaderSize, "Set image failed. Invalid request size"))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint16_t keyId = emulatorReadU16(&reader);
    bool completed = false;
    const TD_Status status = emulatorMediaUploadChunk(device, &module->upload, &uploadTexts, keyId, &reader,
                                                      &completed);
    if (status != TD_Status_Success)
        return status;
    if (completed) {
        if (!emulatorMediaUploadStore(device, &module->upload, &uploadTexts, &module->images))
            return TD_Status_InvalidParameter;
        emulatorLogInfo(device, "Notify image changed. SessionId %d", int(sessionId));
        const ImageChange change = {sessionId, keyId};
        emulatorNotifyAll(device, TD_FeatureId_NumpadModule, TD_Numpad_Notification_ImageChanged, encodeImageChanged,
                          &change);
    }
    response->length = 0;
    return TD_Status_Success;
}

TD_Status getImage(EmulatedNumpadModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    if (!check(module, isConnected(module), "Get image failed. Module is not connected"))
        return TD_Status_InvalidState;
    if (!check(module, request->length == GetImageRequestSize, "Get image failed. Invalid request size"))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint16_t keyId = emulatorReadU16(&reader);
    const uint32_t offset = emulatorReadU32(&reader);
    const uint32_t size = emulatorReadU32(&reader);
    const EmulatorMediaEntry *image = emulatorMediaFind(module->images, keyId);
    if (!check(module, image != nullptr, "Get image failed. No image is set for the requested key id"))
        return TD_Status_InvalidState;
    return emulatorMediaRead(module->device, &image->item, offset, size,
                             "Get image failed. Requested chunk size doesn't fit image header",
                             "Get image failed. Requested chunk is out of the image", response);
}

// ---- Module ----

void construct(void *state, EmulatedDevice *device, const EmulatedHubConfig *)
{
    auto *module = static_cast<EmulatedNumpadModule *>(state);
    emulatorAttachmentInit(&module->attachment, device, TD_FeatureId_NumpadModule,
                           TD_Numpad_Notification_StateChanged, device->description.numpadState,
                           device->description.numpadPosition);
}

void destruct(void *state)
{
    auto *module = static_cast<EmulatedNumpadModule *>(state);
    emulatorMediaItemFree(&module->upload.item);
    emulatorMediaListFree(&module->images);
}

TD_Status dispatch(void *state, TD_SessionId sessionId, TD_CommandId commandId, const TD_Buffer *request,
                   TD_Buffer *response)
{
    auto *module = static_cast<EmulatedNumpadModule *>(state);
    switch (commandId) {
    case TD_Numpad_Command_GetState:
        return emulatorAttachmentGetState(&module->attachment, request, response);
    case TD_Numpad_Command_SetImage:
        return setImage(module, sessionId, request, response);
    case TD_Numpad_Command_GetImage:
        return getImage(module, request, response);
    case TD_Numpad_Command_SetEmulatedState:
        return emulatorAttachmentSetState(&module->attachment, request, response);
    default:
        return TD_Status_InvalidCommandId;
    }
}

void postEvent(void *state, uint8_t kind, const EmulatorEvent *event)
{
    if (kind != EmulatorEvent_NumpadState)
        return;
    emulatorAttachmentPostState(&static_cast<EmulatedNumpadModule *>(state)->attachment, event);
}

// ---- State file ----

// Each stored key picture by its key id, in the order first stored: its
// size and format and the hash of its bytes.
void describe(const void *state, const EmulatorStateSink *sink)
{
    const auto *module = static_cast<const EmulatedNumpadModule *>(state);
    void *user = sink->userData;
    sink->beginObject(user, "numpad");
    sink->integer(user, "connected", isConnected(module) ? 1 : 0);
    sink->beginArray(user, "images");
    for (const EmulatorMediaEntry *entry = module->images; entry; entry = entry->next) {
        sink->beginObject(user, nullptr);
        sink->integer(user, "key", entry->key);
        sink->integer(user, "width", entry->item.width);
        sink->integer(user, "height", entry->item.height);
        sink->integer(user, "format", entry->item.format);
        sink->bytesHash(user, "data", entry->item.data.data, entry->item.data.length);
        sink->endObject(user);
    }
    sink->endArray(user);
    sink->endObject(user);
}

} // namespace

extern const EmulatorStateDescriber emulatorNumpadState;
const EmulatorStateDescriber emulatorNumpadState = describe;

extern const EmulatorModule emulatorNumpadModule;
const EmulatorModule emulatorNumpadModule = {
    "Numpad", TD_FeatureId_NumpadModule, sizeof(EmulatedNumpadModule), construct, destruct, dispatch,
    postEvent, nullptr,                  nullptr,                      nullptr,
};
