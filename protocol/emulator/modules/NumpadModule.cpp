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
    EmulatorMediaImages images; // by TD_Numpad_KeyId
};

// ---- Commands ----

TD_Status setImage(EmulatedNumpadModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                   TD_Buffer *response)
{
    EmulatorRequest in = emulatorChangeRequest(module->device, sessionId, request, "Set image");
    if (!emulatorAttachmentOpen(&module->attachment, &in, request->length > ImageRequestHeaderSize))
        return in.status;
    const uint16_t keyId = emulatorReadU16(&in.payload);
    if (emulatorMediaSetImage(&in, &module->images, keyId, "Set image failed. Transaction key id mismatch: %d")) {
        emulatorLogInfo(in.device, "Notify image changed. SessionId %d", int(sessionId));
        const EmulatorSmallPayload payload = {{sessionId, uint8_t(keyId & 0xFF), uint8_t(keyId >> 8)}, 3};
        emulatorNotifyAll(in.device, TD_FeatureId_NumpadModule, TD_Numpad_Notification_ImageChanged,
                          emulatorEncodeSmallPayload, &payload);
    }
    return emulatorRequestDone(&in, response);
}

TD_Status getImage(EmulatedNumpadModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatorRequest in = emulatorRequest(module->device, request, "Get image");
    if (!emulatorAttachmentOpen(&module->attachment, &in, request->length == GetImageRequestSize))
        return in.status;
    const uint16_t keyId = emulatorReadU16(&in.payload);
    return emulatorMediaGetImage(&in, &module->images, keyId, "No image is set for the requested key id",
                                 response);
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
    emulatorMediaImagesFree(&module->images);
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
    sink->integer(user, "connected", emulatorAttachmentConnected(&module->attachment) ? 1 : 0);
    sink->beginArray(user, "images");
    for (const EmulatorMediaEntry *entry = module->images.list; entry; entry = entry->next) {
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
