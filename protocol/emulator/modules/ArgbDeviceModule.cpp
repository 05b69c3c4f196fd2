// ARGB device feature of an emulated device: the channels of the description
// with their LED count, colour order, mode and effect, and realtime colour
// commands that are parsed into one buffer shared by all channels and
// dropped at each commit. Nothing is rendered.

#include "protocol/emulator/EmulatorModule.h"
#include "protocol/emulator/modules/ColorUpdates.h"
#include "protocol/emulator/modules/NumberedSlots.h"
#include "protocol/wire/CommandIds.h"

#include <cstdlib>
#include <cstring>

namespace {

enum : uint8_t {
    ModeRealtime = 2,
    ColorModeSingle = 0,
    ColorModeDual = 1,
    ColorModeGradient = 2,
    EffectBytes = 4,
};

enum : uint8_t {
    Color_Commit = 0,
    Color_SetColors = 1,
    Color_SetRangeColor = 2,
    Color_SetColor = 3,
};

struct EmulatedArgbChannel
{
    bool available;
    uint8_t mode;  // TD_ArgbDevice_ChannelMode, any value stored
    uint16_t ledsCount;
    uint8_t order; // TD_ArgbDevice_ColorComponentsOrder, any value stored
    uint8_t effect[EffectBytes]; // type, direction and two parameter bytes
    uint8_t colorMode;
    EmulatorBytes colors; // without a gradient's point count
};

struct ColorCommand
{
    uint8_t type;
    uint16_t firstLedId;
    uint16_t lastOrCount; // last LED id of a range, LED count of SetColors
    uint8_t r, g, b;
};

const EmulatorSlotWording ChannelWording = {"Channel", true};

struct EmulatedArgbModule
{
    EmulatedDevice *device;
    EmulatedArgbChannel *channels;
    uint8_t channelCount;
    uint8_t channelCapacity;
    EmulatorColorBuffer<ColorCommand> buffer; // shared by all channels
};

// ---- notifications ----

struct InfoPayload
{
    uint8_t count;
    uint8_t mask;
};

uint16_t encodeInfo(TD_Buffer *buffer, const void *data)
{
    const auto *info = static_cast<const InfoPayload *>(data);
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU8(&writer, info->count);
    emulatorWriteU8(&writer, info->mask);
    buffer->length = emulatorWriterLength(&writer);
    return buffer->length;
}

struct ChannelPayload
{
    TD_SessionId sessionId;
    uint8_t index;
    const EmulatedArgbChannel *channel;
    uint8_t notificationId;
};

uint16_t encodeChannel(TD_Buffer *buffer, const void *data)
{
    const auto *change = static_cast<const ChannelPayload *>(data);
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU8(&writer, change->sessionId);
    emulatorWriteU8(&writer, change->index);
    if (change->notificationId == TD_ArgbDevice_Notification_ChannelConfigChanged) {
        emulatorWriteU16(&writer, change->channel->ledsCount);
        emulatorWriteU8(&writer, change->channel->order);
    } else if (change->notificationId == TD_ArgbDevice_Notification_ChannelModeChanged) {
        emulatorWriteU8(&writer, change->channel->mode);
    }
    buffer->length = emulatorWriterLength(&writer);
    return buffer->length;
}

void notifyInfoChanged(EmulatedArgbModule *module)
{
    const EmulatedDeviceDescription &description = module->device->description;
    char bits[9];
    for (int bit = 7; bit >= 0; --bit)
        bits[7 - bit] = (description.argbChannelMask >> bit) & 1 ? '1' : '0';
    bits[8] = '\0';
    emulatorLogInfo(module->device, "Notify info changed. ArgbDevice count %d, availability mask %s",
                    int(description.argbChannelCount), bits);
    const InfoPayload info = {description.argbChannelCount, description.argbChannelMask};
    emulatorNotifyAll(module->device, TD_FeatureId_ArgbDevice, TD_ArgbDevice_Notification_InfoChanged, encodeInfo,
                      &info);
}

void notifyChannel(EmulatedArgbModule *module, uint8_t notificationId, TD_SessionId sessionId, uint8_t index)
{
    const EmulatedArgbChannel *channel = &module->channels[index];
    if (notificationId == TD_ArgbDevice_Notification_ChannelConfigChanged)
        emulatorLogInfo(module->device, "Notify channel config changed. SessionId %d, index %d, leds count %d, order %d",
                        int(sessionId), int(index), int(channel->ledsCount), int(channel->order));
    else if (notificationId == TD_ArgbDevice_Notification_ChannelModeChanged)
        emulatorLogInfo(module->device, "Notify channel mode changed. SessionId %d, index %d, mode %d", int(sessionId),
                        int(index), int(channel->mode));
    else
        emulatorLogInfo(module->device, "Notify argb device channel effect changed. SessionId %d, index %d",
                        int(sessionId), int(index));
    const ChannelPayload change = {sessionId, index, channel, notificationId};
    emulatorNotifyAll(module->device, TD_FeatureId_ArgbDevice, notificationId, encodeChannel, &change);
}

// ---- helpers ----

// Size check, info line, index and availability of a command that takes an
// index first; null once the request has failed.
EmulatedArgbChannel *openChannel(EmulatedArgbModule *module, EmulatorRequest *in, uint16_t size, bool exact = true)
{
    return emulatorOpenSlot(in, ChannelWording, module->channels, module->channelCount, size, exact);
}

uint8_t indexOf(const EmulatedArgbModule *module, const EmulatedArgbChannel *channel)
{
    return uint8_t(channel - module->channels);
}

// Bytes of a colour command after its type byte and length fields.
uint32_t colorTailBytes(uint8_t type, EmulatorPayloadReader *reader)
{
    switch (type) {
    case Color_SetColors:
        emulatorReadU16(reader);
        return 3u * emulatorReadU16(reader);
    case Color_SetRangeColor:
        return 7;
    case Color_SetColor:
        return 5;
    default:
        return 0;
    }
}

bool parseColorCommand(EmulatorPayloadReader *reader, ColorCommand *command)
{
    switch (command->type) {
    case Color_SetColors:
        command->firstLedId = emulatorReadU16(reader);
        command->lastOrCount = emulatorReadU16(reader);
        reader->offset = uint16_t(reader->offset + 3u * command->lastOrCount); // colours are dropped
        return true;
    case Color_SetRangeColor:
        command->firstLedId = emulatorReadU16(reader);
        command->lastOrCount = emulatorReadU16(reader);
        command->r = emulatorReadU8(reader);
        command->g = emulatorReadU8(reader);
        command->b = emulatorReadU8(reader);
        return true;
    case Color_SetColor:
        command->firstLedId = emulatorReadU16(reader);
        command->r = emulatorReadU8(reader);
        command->g = emulatorReadU8(reader);
        command->b = emulatorReadU8(reader);
        return true;
    default:
        return false; // skipped by itself
    }
}

// The colours that follow a colour mode byte: InvalidParameter for a mode
// without colours, InvalidSize unless they fill the rest of the request.
bool readColors(EmulatorRequest *in, uint8_t colorMode, uint8_t index)
{
    uint16_t colorBytes = 0;
    if (colorMode == ColorModeSingle)
        colorBytes = 3;
    else if (colorMode == ColorModeDual)
        colorBytes = 6;
    else if (colorMode == ColorModeGradient)
        colorBytes = uint16_t(4u * emulatorReadU8(&in->payload));
    else
        return emulatorRequestCheck(in, false, TD_Status_InvalidParameter, "Invalid color mode for index %d",
                                    int(index));
    const bool whole = emulatorReaderOk(&in->payload) && emulatorReaderRemaining(&in->payload) == colorBytes;
    return emulatorRequestCheck(in, whole, TD_Status_InvalidSize, "Invalid colors size for index %d", int(index));
}

// ---- commands ----

TD_Status getInfo(EmulatedArgbModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatorRequest in = emulatorRequest(module->device, request, "Get info");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    if (emulatorRequestSize(&in, 0) && emulatorRequestServe(&in)) {
        emulatorWriteU8(&writer, module->device->description.argbChannelCount);
        emulatorWriteU8(&writer, module->device->description.argbChannelMask);
    }
    return emulatorRequestAnswer(&in, &writer, response);
}

TD_Status getChannelConfig(EmulatedArgbModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatorRequest in = emulatorRequest(module->device, request, "Get channel config");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    if (const EmulatedArgbChannel *channel = openChannel(module, &in, 1)) {
        emulatorWriteU16(&writer, channel->ledsCount);
        emulatorWriteU8(&writer, channel->order);
    }
    return emulatorRequestAnswer(&in, &writer, response);
}

TD_Status setChannelConfig(EmulatedArgbModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                           TD_Buffer *response)
{
    EmulatorRequest in = emulatorChangeRequest(module->device, sessionId, request, "Set channel config");
    if (EmulatedArgbChannel *channel = openChannel(module, &in, 4)) {
        channel->ledsCount = emulatorReadU16(&in.payload);
        channel->order = emulatorReadU8(&in.payload);
        notifyChannel(module, TD_ArgbDevice_Notification_ChannelConfigChanged, sessionId, indexOf(module, channel));
    }
    return emulatorRequestDone(&in, response);
}

TD_Status getChannelMode(EmulatedArgbModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatorRequest in = emulatorRequest(module->device, request, "Get channel mode");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    if (const EmulatedArgbChannel *channel = openChannel(module, &in, 1))
        emulatorWriteU8(&writer, channel->mode);
    return emulatorRequestAnswer(&in, &writer, response);
}

TD_Status setChannelMode(EmulatedArgbModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                         TD_Buffer *response)
{
    EmulatorRequest in = emulatorChangeRequest(module->device, sessionId, request, "Set channel mode");
    if (EmulatedArgbChannel *channel = openChannel(module, &in, 2)) {
        channel->mode = emulatorReadU8(&in.payload);
        notifyChannel(module, TD_ArgbDevice_Notification_ChannelModeChanged, sessionId, indexOf(module, channel));
    }
    return emulatorRequestDone(&in, response);
}

TD_Status getChannelEffect(EmulatedArgbModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatorRequest in = emulatorRequest(module->device, request, "Get channel effect");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    if (const EmulatedArgbChannel *channel = openChannel(module, &in, 1)) {
        emulatorWriteBytes(&writer, channel->effect, EffectBytes);
        emulatorWriteU8(&writer, channel->colorMode);
        if (channel->colorMode == ColorModeGradient)
            emulatorWriteU8(&writer, uint8_t(channel->colors.length / 4));
        emulatorWriteBytes(&writer, channel->colors.data, size_t(channel->colors.length));
    }
    return emulatorRequestAnswer(&in, &writer, response);
}

TD_Status setChannelEffect(EmulatedArgbModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                           TD_Buffer *response)
{
    EmulatorRequest in = emulatorChangeRequest(module->device, sessionId, request, "Set channel effect");
    EmulatedArgbChannel *channel = openChannel(module, &in, 6, false);
    if (!channel)
        return in.status;
    const uint8_t index = indexOf(module, channel);
    uint8_t effect[EffectBytes];
    emulatorReadBytes(&in.payload, effect, EffectBytes);
    const uint8_t colorMode = emulatorReadU8(&in.payload);
    if (!readColors(&in, colorMode, index))
        return in.status;
    const EmulatorPayloadReader &colors = in.payload;
    if (!emulatorBytesAssign(&channel->colors, colors.data + colors.offset, emulatorReaderRemaining(&colors)))
        return TD_Status_InvalidSize;
    memcpy(channel->effect, effect, EffectBytes);
    channel->colorMode = colorMode;
    notifyChannel(module, TD_ArgbDevice_Notification_ChannelEffectChanged, sessionId, index);
    return emulatorRequestDone(&in, response);
}

TD_Status performColorUpdates(EmulatedArgbModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                              TD_Buffer *response)
{
    EmulatorRequest in = emulatorChangeRequest(module->device, sessionId, request, "Perform color update");
    const EmulatedArgbChannel *channel = openChannel(module, &in, 3, false);
    if (!channel)
        return in.status;
    if (channel->mode != ModeRealtime) {
        emulatorLogWarning(in.device, "Color update failed. Current mode is not Realtime");
        return TD_Status_InvalidState;
    }
    if (TD_Status status = emulatorTakeColorUpdates(in.device, &module->buffer, &in.payload, "Color update", "color",
                                                    colorTailBytes, parseColorCommand))
        return status;
    return emulatorRequestDone(&in, response);
}

// ---- module ----

void construct(void *state, EmulatedDevice *device, const EmulatedHubConfig *)
{
    auto *module = static_cast<EmulatedArgbModule *>(state);
    const EmulatedDeviceDescription &description = device->description;
    const uint8_t count = emulatorSlotsKept(description.argbChannelCount); // later channels are left out
    for (uint8_t i = 0; i < count; ++i) {
        EmulatedArgbChannel *slot =
            emulatorAppendSlot(&module->channels, &module->channelCount, &module->channelCapacity);
        if (!slot)
            break;
        EmulatedArgbChannel &channel = *slot;
        channel.available = i < 8 && ((description.argbChannelMask >> i) & 1);
        // A fresh channel reports one black colour, so that its effect reads whole.
        const uint8_t black[3] = {0, 0, 0};
        emulatorBytesAssign(&channel.colors, black, sizeof black);
    }
    if (description.argbChannelCount != 0)
        notifyInfoChanged(module);
}

void destruct(void *state)
{
    auto *module = static_cast<EmulatedArgbModule *>(state);
    for (uint8_t i = 0; i < module->channelCount; ++i)
        emulatorBytesFree(&module->channels[i].colors);
    free(module->channels);
    emulatorColorBufferFree(&module->buffer);
}

TD_Status dispatch(void *state, TD_SessionId sessionId, TD_CommandId commandId, const TD_Buffer *request,
                   TD_Buffer *response)
{
    auto *module = static_cast<EmulatedArgbModule *>(state);
    switch (commandId) {
    case TD_ArgbDevice_Command_GetInfo:
        return getInfo(module, request, response);
    case TD_ArgbDevice_Command_GetChannelConfig:
        return getChannelConfig(module, request, response);
    case TD_ArgbDevice_Command_SetChannelConfig:
        return setChannelConfig(module, sessionId, request, response);
    case TD_ArgbDevice_Command_GetChannelMode:
        return getChannelMode(module, request, response);
    case TD_ArgbDevice_Command_SetChannelMode:
        return setChannelMode(module, sessionId, request, response);
    case TD_ArgbDevice_Command_GetChannelEffect:
        return getChannelEffect(module, request, response);
    case TD_ArgbDevice_Command_SetChannelEffect:
        return setChannelEffect(module, sessionId, request, response);
    case TD_ArgbDevice_Command_PerformColorUpdates:
        return performColorUpdates(module, sessionId, request, response);
    default:
        return TD_Status_InvalidCommandId;
    }
}

} // namespace

extern const EmulatorModule emulatorArgbDeviceModule;
const EmulatorModule emulatorArgbDeviceModule = {
    "ArgbDevice", TD_FeatureId_ArgbDevice, sizeof(EmulatedArgbModule), construct, destruct, dispatch,
    nullptr,      nullptr,                 nullptr,                    nullptr,
};
