// Media dock feature of an emulated device: the attachable module with a
// display, its settings, now-playing information and its two images.

#include "protocol/emulator/EmulatorModule.h"
#include "protocol/emulator/EmulatorState.h"
#include "protocol/emulator/modules/Attachment.h"
#include "protocol/emulator/modules/MediaStream.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/FrameCore.h"

#include <cstring>

namespace {

enum : uint16_t {
    ConfigSize = 9,
    ImageRequestHeaderSize = 5, // type u8, offset u32
    GetImageRequestSize = 9,
    PlaybackFixedSize = 5,
    ScreensaverImage = 0, // TD_MediaDock_ImageType_Screensaver
};

struct EmulatedMediaDockModule
{
    EmulatedDevice *device;
    EmulatorAttachment attachment; // TD_MediaDock_State, TD_MediaDock_Position
    uint8_t config[ConfigSize];
    uint64_t dateTime;
    EmulatorBytes profileName;
    uint8_t playbackState;
    uint16_t playbackPosition;
    uint16_t playbackDuration;
    EmulatorBytes artist;
    EmulatorBytes album;
    EmulatorBytes track;
    EmulatorMediaImages images; // by TD_MediaDock_ImageType, stored as sent
};

void writeShortText(EmulatorPayloadWriter *writer, const EmulatorBytes *text)
{
    emulatorWriteU8(writer, uint8_t(text->length));
    emulatorWriteBytes(writer, text->data, size_t(text->length));
}

void writePlayback(EmulatorPayloadWriter *writer, const EmulatedMediaDockModule *module)
{
    emulatorWriteU8(writer, module->playbackState);
    emulatorWriteU16(writer, module->playbackPosition);
    emulatorWriteU16(writer, module->playbackDuration);
    writeShortText(writer, &module->artist);
    writeShortText(writer, &module->album);
    writeShortText(writer, &module->track);
}

// ---- Notifications ----

struct SessionChange
{
    TD_SessionId sessionId;
    const EmulatedMediaDockModule *module;
    uint8_t imageType;
};

uint16_t finish(TD_Buffer *buffer, const EmulatorPayloadWriter *writer)
{
    buffer->length = emulatorWriterLength(writer);
    return buffer->length;
}

uint16_t encodeConfig(TD_Buffer *buffer, const void *data)
{
    const auto *change = static_cast<const SessionChange *>(data);
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU8(&writer, change->sessionId);
    emulatorWriteBytes(&writer, change->module->config, ConfigSize);
    return finish(buffer, &writer);
}

uint16_t encodeDateTime(TD_Buffer *buffer, const void *data)
{
    const auto *change = static_cast<const SessionChange *>(data);
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU8(&writer, change->sessionId);
    emulatorWriteU64(&writer, change->module->dateTime);
    return finish(buffer, &writer);
}

uint16_t encodeImage(TD_Buffer *buffer, const void *data)
{
    const auto *change = static_cast<const SessionChange *>(data);
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU8(&writer, change->sessionId);
    emulatorWriteU8(&writer, change->imageType);
    return finish(buffer, &writer);
}

uint16_t encodeProfileInfo(TD_Buffer *buffer, const void *data)
{
    const auto *change = static_cast<const SessionChange *>(data);
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU8(&writer, change->sessionId);
    writeShortText(&writer, &change->module->profileName);
    return finish(buffer, &writer);
}

uint16_t encodePlaybackInfo(TD_Buffer *buffer, const void *data)
{
    const auto *change = static_cast<const SessionChange *>(data);
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU8(&writer, change->sessionId);
    writePlayback(&writer, change->module);
    return finish(buffer, &writer);
}

void notifyChange(EmulatedMediaDockModule *module, TD_SessionId sessionId, TD_CommandId notificationId,
                  const char *text, EmulatorNotificationEncoder encoder, uint8_t imageType = 0)
{
    emulatorLogInfo(module->device, text, int(sessionId));
    const SessionChange change = {sessionId, module, imageType};
    emulatorNotifyAll(module->device, TD_FeatureId_MediaDockModule, notificationId, encoder, &change);
}

// ---- Commands ----

TD_Status getConfig(EmulatedMediaDockModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatorRequest in = emulatorRequest(module->device, request, "Get config");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    if (emulatorAttachmentOpen(&module->attachment, &in, request->length == 0) && emulatorRequestServe(&in))
        emulatorWriteBytes(&writer, module->config, ConfigSize);
    return emulatorRequestAnswer(&in, &writer, response);
}

TD_Status setConfig(EmulatedMediaDockModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                    TD_Buffer *response)
{
    EmulatorRequest in = emulatorChangeRequest(module->device, sessionId, request, "Set config");
    if (emulatorAttachmentOpen(&module->attachment, &in, request->length == ConfigSize) && emulatorRequestServe(&in)) {
        emulatorReadBytes(&in.payload, module->config, ConfigSize);
        notifyChange(module, sessionId, TD_MediaDock_Notification_ConfigChanged, "Notify config changed. SessionId %d",
                     encodeConfig);
    }
    return emulatorRequestDone(&in, response);
}

TD_Status getDateTime(EmulatedMediaDockModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatorRequest in = emulatorRequest(module->device, request, "Get date time");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    if (emulatorAttachmentOpen(&module->attachment, &in, request->length == 0) && emulatorRequestServe(&in))
        emulatorWriteU64(&writer, module->dateTime);
    return emulatorRequestAnswer(&in, &writer, response);
}

TD_Status setDateTime(EmulatedMediaDockModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                      TD_Buffer *response)
{
    EmulatorRequest in = emulatorChangeRequest(module->device, sessionId, request, "Set date time");
    if (emulatorAttachmentOpen(&module->attachment, &in, request->length == 8) && emulatorRequestServe(&in)) {
        module->dateTime = emulatorReadU64(&in.payload);
        notifyChange(module, sessionId, TD_MediaDock_Notification_DateTimeChanged,
                     "Notify date time changed. SessionId %d", encodeDateTime);
    }
    return emulatorRequestDone(&in, response);
}

TD_Status getImage(EmulatedMediaDockModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatorRequest in = emulatorRequest(module->device, request, "Get image");
    if (!emulatorAttachmentOpen(&module->attachment, &in, request->length == GetImageRequestSize))
        return in.status;
    const uint8_t type = emulatorReadU8(&in.payload);
    return emulatorMediaGetImage(&in, &module->images, type, "No image is set for the requested image type",
                                 response);
}

TD_Status setImage(EmulatedMediaDockModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                   TD_Buffer *response)
{
    EmulatorRequest in = emulatorChangeRequest(module->device, sessionId, request, "Set image");
    if (!emulatorAttachmentOpen(&module->attachment, &in, request->length > ImageRequestHeaderSize))
        return in.status;
    const uint8_t type = emulatorReadU8(&in.payload);
    if (emulatorMediaSetImage(&in, &module->images, type, "Set image failed. Transaction image type mismatch: %d"))
        notifyChange(module, sessionId, TD_MediaDock_Notification_ImageChanged, "Notify image changed. SessionId %d",
                     encodeImage, type);
    return emulatorRequestDone(&in, response);
}

TD_Status getProfileInfo(EmulatedMediaDockModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatorRequest in = emulatorRequest(module->device, request, "Get profile info");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    if (emulatorAttachmentOpen(&module->attachment, &in, request->length == 0, "Invalid size")
        && emulatorRequestServe(&in))
        writeShortText(&writer, &module->profileName);
    return emulatorRequestAnswer(&in, &writer, response);
}

TD_Status setProfileInfo(EmulatedMediaDockModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                         TD_Buffer *response)
{
    EmulatorRequest in = emulatorChangeRequest(module->device, sessionId, request, "Set profile info");
    if (!emulatorAttachmentOpen(&module->attachment, &in, request->length >= 1, "Invalid buffer size"))
        return in.status;
    const uint8_t length = emulatorReadU8(&in.payload);
    if (emulatorRequestCheck(&in, emulatorReaderRemaining(&in.payload) == length, TD_Status_InvalidSize,
                             "Invalid name size")
        && emulatorRequestServe(&in)) {
        emulatorBytesAssign(&module->profileName, in.payload.data + in.payload.offset, length);
        notifyChange(module, sessionId, TD_MediaDock_Notification_ProfileInfoChanged,
                     "Notify profile info changed. SessionId %d", encodeProfileInfo);
    }
    return emulatorRequestDone(&in, response);
}

TD_Status getPlaybackInfo(EmulatedMediaDockModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatorRequest in = emulatorRequest(module->device, request, "Get playback info");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    if (emulatorAttachmentOpen(&module->attachment, &in, request->length == 0, "Invalid size")
        && emulatorRequestServe(&in))
        writePlayback(&writer, module);
    return emulatorRequestAnswer(&in, &writer, response);
}

TD_Status setPlaybackInfo(EmulatedMediaDockModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                          TD_Buffer *response)
{
    EmulatorRequest in = emulatorChangeRequest(module->device, sessionId, request, "Set playback info");
    if (!emulatorAttachmentOpen(&module->attachment, &in, request->length > 7, "Invalid buffer size"))
        return in.status;
    EmulatorPayloadReader &reader = in.payload;
    const uint8_t state = emulatorReadU8(&reader);
    const uint16_t position = emulatorReadU16(&reader);
    const uint16_t duration = emulatorReadU16(&reader);

    // Each text must leave room for the length bytes of the texts after it.
    struct Text
    {
        const uint8_t *data;
        uint8_t length;
    } texts[3] = {};
    const char *const failures[3] = {
        "Invalid artist name size",
        "Invalid album name size",
        "Invalid track name size",
    };
    for (int i = 0; i < 3; ++i) {
        texts[i].length = emulatorReadU8(&reader);
        const int lengthBytesAfter = 2 - i;
        if (!emulatorRequestCheck(&in, emulatorReaderRemaining(&reader) >= texts[i].length + lengthBytesAfter,
                                  TD_Status_InvalidSize, "%s", failures[i]))
            return in.status;
        texts[i].data = reader.data + reader.offset;
        reader.offset = uint16_t(reader.offset + texts[i].length);
    }

    emulatorRequestServe(&in);
    module->playbackState = state;
    module->playbackPosition = position;
    module->playbackDuration = duration;
    emulatorBytesAssign(&module->artist, texts[0].data, texts[0].length);
    emulatorBytesAssign(&module->album, texts[1].data, texts[1].length);
    emulatorBytesAssign(&module->track, texts[2].data, texts[2].length);
    notifyChange(module, sessionId, TD_MediaDock_Notification_PlaybackInfoChanged,
                 "Notify playback info changed. SessionId %d", encodePlaybackInfo);
    return emulatorRequestDone(&in, response);
}

// ---- Module ----

void construct(void *state, EmulatedDevice *device, const EmulatedHubConfig *)
{
    auto *module = static_cast<EmulatedMediaDockModule *>(state);
    emulatorAttachmentInit(&module->attachment, device, TD_FeatureId_MediaDockModule,
                           TD_MediaDock_Notification_StateChanged, device->description.mediaDockState,
                           device->description.mediaDockPosition);
    if (const EmulatedPicture *screensaver = device->description.mediaDockScreensaver) {
        if (!emulatorMediaListPut(&module->images.list, ScreensaverImage, screensaver))
            emulatorLogWarning(device, "Store screensaver failed. Out of memory");
    }
}

void destruct(void *state)
{
    auto *module = static_cast<EmulatedMediaDockModule *>(state);
    emulatorBytesFree(&module->profileName);
    emulatorBytesFree(&module->artist);
    emulatorBytesFree(&module->album);
    emulatorBytesFree(&module->track);
    emulatorMediaImagesFree(&module->images);
}

TD_Status dispatch(void *state, TD_SessionId sessionId, TD_CommandId commandId, const TD_Buffer *request,
                   TD_Buffer *response)
{
    auto *module = static_cast<EmulatedMediaDockModule *>(state);
    switch (commandId) {
    case TD_MediaDock_Command_GetState:
        return emulatorAttachmentGetState(&module->attachment, request, response);
    case TD_MediaDock_Command_GetConfig:
        return getConfig(module, request, response);
    case TD_MediaDock_Command_SetConfig:
        return setConfig(module, sessionId, request, response);
    case TD_MediaDock_Command_GetDateTime:
        return getDateTime(module, request, response);
    case TD_MediaDock_Command_SetDateTime:
        return setDateTime(module, sessionId, request, response);
    case TD_MediaDock_Command_GetImage:
        return getImage(module, request, response);
    case TD_MediaDock_Command_SetImage:
        return setImage(module, sessionId, request, response);
    case TD_MediaDock_Command_GetProfileInfo:
        return getProfileInfo(module, request, response);
    case TD_MediaDock_Command_SetProfileInfo:
        return setProfileInfo(module, sessionId, request, response);
    case TD_MediaDock_Command_GetPlaybackInfo:
        return getPlaybackInfo(module, request, response);
    case TD_MediaDock_Command_SetPlaybackInfo:
        return setPlaybackInfo(module, sessionId, request, response);
    case TD_MediaDock_Command_SetEmulatedState:
        return emulatorAttachmentSetState(&module->attachment, request, response);
    default:
        return TD_Status_InvalidCommandId;
    }
}

void postEvent(void *state, uint8_t kind, const EmulatorEvent *event)
{
    if (kind != EmulatorEvent_MediaDockState)
        return;
    emulatorAttachmentPostState(&static_cast<EmulatedMediaDockModule *>(state)->attachment, event);
}

// ---- State file ----

// A name where the byte is one the feature defines, else the byte.
void describeEnum(const EmulatorStateSink *sink, const char *key, const char *const *names, unsigned count,
                  uint8_t value)
{
    if (value < count && names[value])
        emulatorStateText(sink, key, names[value]);
    else
        sink->integer(sink->userData, key, value);
}

uint16_t wordAt(const uint8_t *data)
{
    uint16_t value;
    memcpy(&value, data, sizeof value);
    return TD_wireToHost16(value);
}

// The attach state, the config as the host last wrote it and every image
// the dock holds: its type, size and format and the SHA-256 of its bytes.
void describe(const void *state, const EmulatorStateSink *sink)
{
    static const char *const clockModes[] = {"12h", "24h"};
    static const char *const screensaverModes[] = {"Disabled", "Clock", "Image"};
    static const char *const imageTypes[] = {"Screensaver", "Artwork"};
    const auto *module = static_cast<const EmulatedMediaDockModule *>(state);
    void *user = sink->userData;
    sink->beginObject(user, "mediaDock");
    sink->integer(user, "connected", emulatorAttachmentConnected(&module->attachment) ? 1 : 0);
    sink->integer(user, "position", module->attachment.position);
    const uint8_t *config = module->config;
    emulatorStateColor(sink, "menuColor", config[0], config[1], config[2]);
    describeEnum(sink, "clockMode", clockModes, 2, config[3]);
    describeEnum(sink, "screensaverMode", screensaverModes, 3, config[4]);
    sink->integer(user, "activateAfter", wordAt(config + 5));
    sink->integer(user, "turnOffAfter", wordAt(config + 7));
    sink->beginArray(user, "images");
    for (const EmulatorMediaEntry *entry = module->images.list; entry; entry = entry->next) {
        sink->beginObject(user, nullptr);
        describeEnum(sink, "type", imageTypes, 2, uint8_t(entry->key));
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

extern const EmulatorModule emulatorMediaDockModule;
const EmulatorModule emulatorMediaDockModule = {
    "MediaDock", TD_FeatureId_MediaDockModule, sizeof(EmulatedMediaDockModule), construct, destruct, dispatch,
    postEvent,   nullptr,                      nullptr,                         nullptr,
};

extern const EmulatorStateDescriber emulatorMediaDockState;
const EmulatorStateDescriber emulatorMediaDockState = describe;
