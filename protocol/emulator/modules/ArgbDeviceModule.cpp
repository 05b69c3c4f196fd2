// ARGB device feature of an emulated device: the channels of the description
// with their LED count, colour order, mode and effect, and realtime colour
// commands that are parsed into one buffer shared by all channels and
// dropped at each commit. Nothing is rendered.

#include "protocol/emulator/EmulatorModule.h"

#include <cstdlib>
#include <cstring>

namespace {

enum : uint8_t {
    Argb_GetInfo = 1,
    Argb_GetChannelConfig = 2,
    Argb_SetChannelConfig = 3,
    Argb_GetChannelMode = 4,
    Argb_SetChannelMode = 5,
    Argb_GetChannelEffect = 6,
    Argb_SetChannelEffect = 7,
    Argb_PerformColorUpdates = 8,
};

enum : uint8_t {
    Argb_InfoChanged = 1,
    Argb_ChannelConfigChanged = 2,
    Argb_ChannelModeChanged = 3,
    Argb_ChannelEffectChanged = 4,
};

enum : uint8_t {
    ModeRealtime = 2,
    ColorModeSingle = 0,
    ColorModeDual = 1,
    ColorModeGradient = 2,
    MaxChannels = 128, // the channel array's u8 capacity cannot double past it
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

struct EmulatedArgbModule
{
    EmulatedDevice *device;
    EmulatedArgbChannel *channels;
    uint8_t channelCount;
    uint8_t channelCapacity;
    ColorCommand *buffer; // shared by all channels
    uint32_t bufferCount;
    uint32_t bufferCapacity;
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
    if (change->notificationId == Argb_ChannelConfigChanged) {
        emulatorWriteU16(&writer, change->channel->ledsCount);
        emulatorWriteU8(&writer, change->channel->order);
    } else if (change->notificationId == Argb_ChannelModeChanged) {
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
    emulatorNotifyAll(module->device, TD_FeatureId_ArgbDevice, Argb_InfoChanged, encodeInfo, &info);
}

void notifyChannel(EmulatedArgbModule *module, uint8_t notificationId, TD_SessionId sessionId, uint8_t index)
{
    const EmulatedArgbChannel *channel = &module->channels[index];
    if (notificationId == Argb_ChannelConfigChanged)
        emulatorLogInfo(module->device, "Notify channel config changed. SessionId %d, index %d, leds count %d, order %d",
                        int(sessionId), int(index), int(channel->ledsCount), int(channel->order));
    else if (notificationId == Argb_ChannelModeChanged)
        emulatorLogInfo(module->device, "Notify channel mode changed. SessionId %d, index %d, mode %d", int(sessionId),
                        int(index), int(channel->mode));
    else
        emulatorLogInfo(module->device, "Notify argb device channel effect changed. SessionId %d, index %d",
                        int(sessionId), int(index));
    const ChannelPayload change = {sessionId, index, channel, notificationId};
    emulatorNotifyAll(module->device, TD_FeatureId_ArgbDevice, notificationId, encodeChannel, &change);
}

// ---- helpers ----

// The addressed channel, or the failure status with its warning.
TD_Status findChannel(EmulatedArgbModule *module, uint8_t index, const char *operation, EmulatedArgbChannel **channel)
{
    if (index >= module->channelCount) {
        emulatorLogWarning(module->device, "%s failed. Invalid index %d", operation, int(index));
        return TD_Status_InvalidParameter;
    }
    if (!module->channels[index].available) {
        emulatorLogWarning(module->device, "%s failed. Channel not available at the specified index. %d", operation,
                           int(index));
        return TD_Status_InvalidParameter;
    }
    *channel = &module->channels[index];
    return TD_Status_Success;
}

bool appendCommand(EmulatedArgbModule *module, const ColorCommand &command)
{
    if (module->bufferCount == module->bufferCapacity) {
        const uint32_t capacity = module->bufferCapacity ? module->bufferCapacity * 2 : 64;
        auto *grown = static_cast<ColorCommand *>(realloc(module->buffer, capacity * sizeof(ColorCommand)));
        if (!grown)
            return false;
        module->buffer = grown;
        module->bufferCapacity = capacity;
    }
    module->buffer[module->bufferCount++] = command;
    return true;
}

// Whether `count` commands lie wholly within the reader's bytes.
bool commandsFit(EmulatorPayloadReader reader, uint8_t count)
{
    for (uint8_t i = 0; i < count; ++i) {
        uint32_t fields = 0;
        switch (emulatorReadU8(&reader)) {
        case Color_SetColors: {
            emulatorReadU16(&reader);
            fields = 3u * emulatorReadU16(&reader);
            break;
        }
        case Color_SetRangeColor:
            fields = 7;
            break;
        case Color_SetColor:
            fields = 5;
            break;
        default:
            break;
        }
        if (!emulatorReaderOk(&reader) || emulatorReaderRemaining(&reader) < fields)
            return false;
        reader.offset = uint16_t(reader.offset + fields);
    }
    return true;
}

TD_Status done(TD_Buffer *response)
{
    response->length = 0;
    return TD_Status_Success;
}

// ---- commands ----

TD_Status getInfo(EmulatedArgbModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    if (!emulatorRequireSize(module->device, request, 0, "Get info"))
        return TD_Status_InvalidSize;
    emulatorLogInfo(module->device, "Get info");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU8(&writer, module->device->description.argbChannelCount);
    emulatorWriteU8(&writer, module->device->description.argbChannelMask);
    return emulatorWriterFinish(&writer, response);
}

TD_Status getChannelConfig(EmulatedArgbModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    if (!emulatorRequireSize(module->device, request, 1, "Get channel config"))
        return TD_Status_InvalidSize;
    emulatorLogInfo(module->device, "Get channel config");
    EmulatorPayloadReader reader = emulatorReader(request);
    EmulatedArgbChannel *channel = nullptr;
    if (TD_Status status = findChannel(module, emulatorReadU8(&reader), "Get channel config", &channel))
        return status;
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU16(&writer, channel->ledsCount);
    emulatorWriteU8(&writer, channel->order);
    return emulatorWriterFinish(&writer, response);
}

TD_Status setChannelConfig(EmulatedArgbModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                           TD_Buffer *response)
{
    if (!emulatorRequireActive(module->device, sessionId, "Set channel config"))
        return TD_Status_NotActive;
    if (!emulatorRequireSize(module->device, request, 4, "Set channel config"))
        return TD_Status_InvalidSize;
    emulatorLogInfo(module->device, "Set channel config");
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint8_t index = emulatorReadU8(&reader);
    EmulatedArgbChannel *channel = nullptr;
    if (TD_Status status = findChannel(module, index, "Set channel config", &channel))
        return status;
    channel->ledsCount = emulatorReadU16(&reader);
    channel->order = emulatorReadU8(&reader);
    notifyChannel(module, Argb_ChannelConfigChanged, sessionId, index);
    return done(response);
}

TD_Status getChannelMode(EmulatedArgbModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    if (!emulatorRequireSize(module->device, request, 1, "Get channel mode"))
        return TD_Status_InvalidSize;
    emulatorLogInfo(module->device, "Get channel mode");
    EmulatorPayloadReader reader = emulatorReader(request);
    EmulatedArgbChannel *channel = nullptr;
    if (TD_Status status = findChannel(module, emulatorReadU8(&reader), "Get channel mode", &channel))
        return status;
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU8(&writer, channel->mode);
    return emulatorWriterFinish(&writer, response);
}

TD_Status setChannelMode(EmulatedArgbModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                         TD_Buffer *response)
{
    if (!emulatorRequireActive(module->device, sessionId, "Set channel mode"))
        return TD_Status_NotActive;
    if (!emulatorRequireSize(module->device, request, 2, "Set channel mode"))
        return TD_Status_InvalidSize;
    emulatorLogInfo(module->device, "Set channel mode");
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint8_t index = emulatorReadU8(&reader);
    EmulatedArgbChannel *channel = nullptr;
    if (TD_Status status = findChannel(module, index, "Set channel mode", &channel))
        return status;
    channel->mode = emulatorReadU8(&reader);
    notifyChannel(module, Argb_ChannelModeChanged, sessionId, index);
    return done(response);
}

TD_Status getChannelEffect(EmulatedArgbModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    if (!emulatorRequireSize(module->device, request, 1, "Get channel effect"))
        return TD_Status_InvalidSize;
    emulatorLogInfo(module->device, "Get channel effect");
    EmulatorPayloadReader reader = emulatorReader(request);
    EmulatedArgbChannel *channel = nullptr;
    if (TD_Status status = findChannel(module, emulatorReadU8(&reader), "Get channel effect", &channel))
        return status;
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteBytes(&writer, channel->effect, EffectBytes);
    emulatorWriteU8(&writer, channel->colorMode);
    if (channel->colorMode == ColorModeGradient)
        emulatorWriteU8(&writer, uint8_t(channel->colors.length / 4));
    emulatorWriteBytes(&writer, channel->colors.data, size_t(channel->colors.length));
    return emulatorWriterFinish(&writer, response);
}

TD_Status setChannelEffect(EmulatedArgbModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                           TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireActive(device, sessionId, "Set channel effect"))
        return TD_Status_NotActive;
    if (!emulatorRequireMinSize(device, request, 6, "Set channel effect"))
        return TD_Status_InvalidSize;
    emulatorLogInfo(device, "Set channel effect");
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint8_t index = emulatorReadU8(&reader);
    EmulatedArgbChannel *channel = nullptr;
    if (TD_Status status = findChannel(module, index, "Set channel effect", &channel))
        return status;
    uint8_t effect[EffectBytes];
    emulatorReadBytes(&reader, effect, EffectBytes);
    const uint8_t colorMode = emulatorReadU8(&reader);
    uint16_t colorBytes;
    switch (colorMode) {
    case ColorModeSingle:
        colorBytes = 3;
        break;
    case ColorModeDual:
        colorBytes = 6;
        break;
    case ColorModeGradient:
        colorBytes = uint16_t(4u * emulatorReadU8(&reader));
        break;
    default:
        emulatorLogWarning(device, "Set channel effect failed. Invalid color mode for index %d", int(index));
        return TD_Status_InvalidParameter;
    }
    if (!emulatorReaderOk(&reader) || emulatorReaderRemaining(&reader) != colorBytes) {
        emulatorLogWarning(device, "Set channel effect failed. Invalid colors size for index %d", int(index));
        return TD_Status_InvalidSize;
    }
    if (!emulatorBytesAssign(&channel->colors, reader.data + reader.offset, colorBytes))
        return TD_Status_InvalidSize;
    memcpy(channel->effect, effect, EffectBytes);
    channel->colorMode = colorMode;
    notifyChannel(module, Argb_ChannelEffectChanged, sessionId, index);
    return done(response);
}

TD_Status performColorUpdates(EmulatedArgbModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                              TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireActive(device, sessionId, "Perform color update"))
        return TD_Status_NotActive;
    if (!emulatorRequireMinSize(device, request, 3, "Perform color update"))
        return TD_Status_InvalidSize;
    emulatorLogInfo(device, "Perform color update");
    EmulatorPayloadReader reader = emulatorReader(request);
    EmulatedArgbChannel *channel = nullptr;
    if (TD_Status status = findChannel(module, emulatorReadU8(&reader), "Perform color update", &channel))
        return status;
    if (channel->mode != ModeRealtime) {
        emulatorLogWarning(device, "Color update failed. Current mode is not Realtime");
        return TD_Status_InvalidState;
    }
    const uint8_t count = emulatorReadU8(&reader);
    if (emulatorReaderRemaining(&reader) < count) {
        emulatorLogWarning(device, "Color update failed. Invalid commands count");
        return TD_Status_InvalidSize;
    }
    // Nothing is buffered from a request whose commands run past its end.
    if (!commandsFit(reader, count)) {
        emulatorLogWarning(device, "Color update failed. Invalid commands size");
        return TD_Status_InvalidSize;
    }

    for (uint8_t i = 0; i < count; ++i) {
        ColorCommand command = {};
        command.type = emulatorReadU8(&reader);
        switch (command.type) {
        case Color_Commit:
            emulatorLogInfo(device, "Committing color updates. Commands buffer count: %d", int(module->bufferCount));
            module->bufferCount = 0;
            continue;
        case Color_SetColors:
            command.firstLedId = emulatorReadU16(&reader);
            command.lastOrCount = emulatorReadU16(&reader);
            reader.offset = uint16_t(reader.offset + 3u * command.lastOrCount); // colours are dropped
            break;
        case Color_SetRangeColor:
            command.firstLedId = emulatorReadU16(&reader);
            command.lastOrCount = emulatorReadU16(&reader);
            command.r = emulatorReadU8(&reader);
            command.g = emulatorReadU8(&reader);
            command.b = emulatorReadU8(&reader);
            break;
        case Color_SetColor:
            command.firstLedId = emulatorReadU16(&reader);
            command.r = emulatorReadU8(&reader);
            command.g = emulatorReadU8(&reader);
            command.b = emulatorReadU8(&reader);
            break;
        default:
            continue; // skipped by itself
        }
        appendCommand(module, command);
    }
    return done(response);
}

// ---- module ----

void construct(void *state, EmulatedDevice *device, const EmulatedHubConfig *)
{
    auto *module = static_cast<EmulatedArgbModule *>(state);
    const EmulatedDeviceDescription &description = device->description;
    // A description beyond the array's capacity keeps its first 128 channels.
    const uint8_t count = description.argbChannelCount < MaxChannels ? description.argbChannelCount : uint8_t(MaxChannels);
    for (uint8_t i = 0; i < count; ++i) {
        if (module->channelCount == module->channelCapacity) {
            const uint8_t capacity = module->channelCapacity ? uint8_t(module->channelCapacity * 2) : 1;
            auto *grown = static_cast<EmulatedArgbChannel *>(
                realloc(module->channels, capacity * sizeof(EmulatedArgbChannel)));
            if (!grown)
                break;
            module->channels = grown;
            module->channelCapacity = capacity;
        }
        EmulatedArgbChannel &channel = module->channels[module->channelCount++];
        memset(&channel, 0, sizeof channel);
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
    free(module->buffer);
}

TD_Status dispatch(void *state, TD_SessionId sessionId, TD_CommandId commandId, const TD_Buffer *request,
                   TD_Buffer *response)
{
    auto *module = static_cast<EmulatedArgbModule *>(state);
    switch (commandId) {
    case Argb_GetInfo:
        return getInfo(module, request, response);
    case Argb_GetChannelConfig:
        return getChannelConfig(module, request, response);
    case Argb_SetChannelConfig:
        return setChannelConfig(module, sessionId, request, response);
    case Argb_GetChannelMode:
        return getChannelMode(module, request, response);
    case Argb_SetChannelMode:
        return setChannelMode(module, sessionId, request, response);
    case Argb_GetChannelEffect:
        return getChannelEffect(module, request, response);
    case Argb_SetChannelEffect:
        return setChannelEffect(module, sessionId, request, response);
    case Argb_PerformColorUpdates:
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
