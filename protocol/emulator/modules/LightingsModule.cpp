// Lightings feature of an emulated device: a lighting mode, the global layer
// and the custom layers of the layout with their configuration, mask and
// name, a playback timestamp, and realtime updates that are parsed, counted
// and at each commit kept as the colour of each LED they set, until the mode
// is set again. No light is driven.

#include "protocol/emulator/EmulatorModule.h"
#include "protocol/emulator/EmulatorState.h"
#include "protocol/emulator/modules/ColorUpdates.h"
#include "protocol/wire/CommandIds.h"

#include <cstdlib>
#include <cstring>

namespace {

enum : uint8_t {
    ModeRealtime = 3,
    KindSingle = 0,
    KindPair = 1,
    KindGradient = 2,
    MaxGradientPoints = 7,
    ColorsCapacity = 1 + 4 * MaxGradientPoints, // 29
    EffectBytes = 4,
};

enum : uint8_t {
    Realtime_Commit = 0,
    Realtime_RangeIndividualColors = 1,
    Realtime_RangeSingleColor = 2,
    Realtime_SingleLed = 3,
};

struct LayerRecord
{
    uint8_t effect[EffectBytes]; // effect, direction, brightness, speed
    uint8_t colorKind;
    uint8_t colors[ColorsCapacity]; // as they travel; a gradient starts with its point count
    uint8_t colorsLength;
    EmulatorBytes mask;
    EmulatorBytes name;
    // Set-config requests stored: the state file shows each store.
    uint32_t configWrites;
};

struct CustomLayer
{
    CustomLayer *next;
    uint8_t id;
    LayerRecord record;
};

struct RealtimeCommand
{
    uint8_t type;
    uint16_t firstLedId;
    uint8_t ledsCount;
    uint8_t r, g, b;
};

// An LED's colour as the realtime commits left it.
struct LitLed
{
    uint16_t id;
    uint8_t r, g, b;
};

struct EmulatedLightingsModule
{
    EmulatedDevice *device;
    uint8_t mode; // TD_Lightings_Mode, any value stored
    uint32_t modeWrites;
    uint32_t timestamp;
    LayerRecord global;
    CustomLayer *layers; // in order of creation
    uint8_t layoutCount;
    uint8_t *layout; // room for the description's lighting layer count
    EmulatorColorBuffer<RealtimeCommand> buffer;
    EmulatorColorBuffer<LitLed> lit; // by LED id, ascending
};

// ---- notifications ----

struct ChangePayload
{
    TD_SessionId sessionId;
    uint8_t hasValue;
    uint8_t value;
};

uint16_t encodeChange(TD_Buffer *buffer, const void *data)
{
    const auto *change = static_cast<const ChangePayload *>(data);
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU8(&writer, change->sessionId);
    if (change->hasValue)
        emulatorWriteU8(&writer, change->value);
    buffer->length = emulatorWriterLength(&writer);
    return buffer->length;
}

struct PlaybackPayload
{
    TD_SessionId sessionId;
    uint32_t timestamp;
};

uint16_t encodePlayback(TD_Buffer *buffer, const void *data)
{
    const auto *playback = static_cast<const PlaybackPayload *>(data);
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU8(&writer, playback->sessionId);
    emulatorWriteU32(&writer, playback->timestamp);
    buffer->length = emulatorWriterLength(&writer);
    return buffer->length;
}

void notifyChange(EmulatedLightingsModule *module, uint8_t notificationId, TD_SessionId sessionId, bool hasValue,
                  uint8_t value)
{
    const ChangePayload change = {sessionId, uint8_t(hasValue ? 1 : 0), value};
    emulatorNotifyAll(module->device, TD_FeatureId_Lightings, notificationId, encodeChange, &change);
}

void notifyModeChanged(EmulatedLightingsModule *module, TD_SessionId sessionId)
{
    emulatorLogInfo(module->device, "Notify lighting mode changed. SessionId %d, lighting mode %d", int(sessionId),
                    int(module->mode));
    notifyChange(module, TD_Lightings_Notification_LightingModeChanged, sessionId, true, module->mode);
}

void notifyLayoutChanged(EmulatedLightingsModule *module, TD_SessionId sessionId)
{
    emulatorLogInfo(module->device, "Notify layers layout changed. SessionId %d", int(sessionId));
    notifyChange(module, TD_Lightings_Notification_LayersLayoutChanged, sessionId, false, 0);
}

void notifyLayerChanged(EmulatedLightingsModule *module, uint8_t notificationId, TD_SessionId sessionId,
                        uint8_t layerId)
{
    const char *what = notificationId == TD_Lightings_Notification_LayerConfigChanged ? "config"
                       : notificationId == TD_Lightings_Notification_LayerMaskChanged ? "mask"
                                                                      : "name";
    emulatorLogInfo(module->device, "Notify layer %s changed. SessionId %d, layerId %d", what, int(sessionId),
                    int(layerId));
    notifyChange(module, notificationId, sessionId, true, layerId);
}

void notifyPlaybackChanged(EmulatedLightingsModule *module, TD_SessionId sessionId)
{
    emulatorLogInfo(module->device, "Notify playback state changed. SessionId %d, timestamp %u", int(sessionId),
                    unsigned(module->timestamp));
    const PlaybackPayload playback = {sessionId, module->timestamp};
    emulatorNotifyAll(module->device, TD_FeatureId_Lightings, TD_Lightings_Notification_PlaybackStateChanged,
                      encodePlayback, &playback);
}

// ---- layers ----

// All zero: effect bytes 0, one black colour, no mask and no name.
void resetRecord(LayerRecord *record)
{
    emulatorBytesFree(&record->mask);
    emulatorBytesFree(&record->name);
    memset(record, 0, sizeof *record);
    record->colorsLength = 3;
}

// Id 0 is the global layer.
LayerRecord *findLayer(EmulatedLightingsModule *module, uint8_t id)
{
    if (id == 0)
        return &module->global;
    for (CustomLayer *layer = module->layers; layer; layer = layer->next) {
        if (layer->id == id)
            return &layer->record;
    }
    return nullptr;
}

void addLayer(EmulatedLightingsModule *module, uint8_t id)
{
    emulatorLogInfo(module->device, "Add layer with id %d", int(id));
    if (LayerRecord *existing = findLayer(module, id)) {
        resetRecord(existing);
        return;
    }
    auto *layer = static_cast<CustomLayer *>(calloc(1, sizeof(CustomLayer)));
    if (!layer)
        return;
    layer->id = id;
    resetRecord(&layer->record);
    CustomLayer **tail = &module->layers;
    while (*tail)
        tail = &(*tail)->next;
    *tail = layer;
}

void removeLayer(EmulatedLightingsModule *module, uint8_t id)
{
    emulatorLogInfo(module->device, "Remove layer with id %d", int(id));
    for (CustomLayer **link = &module->layers; *link; link = &(*link)->next) {
        if ((*link)->id == id) {
            CustomLayer *layer = *link;
            *link = layer->next;
            resetRecord(&layer->record);
            free(layer);
            return;
        }
    }
}

bool holds(const uint8_t *ids, uint8_t count, uint8_t id)
{
    for (uint8_t i = 0; i < count; ++i) {
        if (ids[i] == id)
            return true;
    }
    return false;
}

// ---- realtime buffer ----

// Bytes of a command after its type byte and length fields.
uint32_t realtimeTailBytes(uint8_t type, EmulatorPayloadReader *reader)
{
    switch (type) {
    case Realtime_RangeIndividualColors:
        emulatorReadU16(reader);
        return 3u * emulatorReadU8(reader);
    case Realtime_RangeSingleColor:
        return 6;
    case Realtime_SingleLed:
        return 5;
    default:
        return 0;
    }
}

bool parseRealtimeCommand(EmulatorPayloadReader *reader, RealtimeCommand *command)
{
    switch (command->type) {
    case Realtime_RangeIndividualColors:
        command->firstLedId = emulatorReadU16(reader);
        command->ledsCount = emulatorReadU8(reader);
        reader->offset = uint16_t(reader->offset + 3u * command->ledsCount); // colours are dropped
        return true;
    case Realtime_RangeSingleColor:
        command->firstLedId = emulatorReadU16(reader);
        command->ledsCount = emulatorReadU8(reader);
        command->r = emulatorReadU8(reader);
        command->g = emulatorReadU8(reader);
        command->b = emulatorReadU8(reader);
        return true;
    case Realtime_SingleLed:
        command->firstLedId = emulatorReadU16(reader);
        command->ledsCount = 1;
        command->r = emulatorReadU8(reader);
        command->g = emulatorReadU8(reader);
        command->b = emulatorReadU8(reader);
        return true;
    default:
        return false; // one byte skipped; the next is taken as the next type
    }
}

// The colours of single LEDs and single-colour ranges; a range of individual
// colours (which the host does not send) lights nothing here.
void light(EmulatedLightingsModule *module, uint16_t id, uint8_t r, uint8_t g, uint8_t b)
{
    EmulatorColorBuffer<LitLed> &lit = module->lit;
    uint32_t at = 0;
    while (at < lit.count && lit.commands[at].id < id)
        ++at;
    if (at == lit.count || lit.commands[at].id != id) {
        if (!emulatorColorBufferAppend(&lit, LitLed {}))
            return;
        memmove(&lit.commands[at + 1], &lit.commands[at], (lit.count - 1 - at) * sizeof(LitLed));
    }
    lit.commands[at] = LitLed {id, r, g, b};
}

void commitRealtime(EmulatedLightingsModule *module, const EmulatorColorBuffer<RealtimeCommand> &buffer)
{
    for (uint32_t i = 0; i < buffer.count; ++i) {
        const RealtimeCommand &command = buffer.commands[i];
        if (command.type == Realtime_RangeIndividualColors)
            continue;
        for (uint32_t led = command.firstLedId; led < uint32_t(command.firstLedId) + command.ledsCount && led <= 0xFFFF;
             ++led)
            light(module, uint16_t(led), command.r, command.g, command.b);
    }
}

// ---- answers ----

TD_Status answerByte(uint8_t value, TD_Buffer *response)
{
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU8(&writer, value);
    return emulatorWriterFinish(&writer, response);
}

TD_Status answerBytes(const EmulatorBytes &bytes, TD_Buffer *response)
{
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU8(&writer, uint8_t(bytes.length));
    emulatorWriteBytes(&writer, bytes.data, size_t(bytes.length));
    return emulatorWriterFinish(&writer, response);
}

TD_Status done(TD_Buffer *response)
{
    response->length = 0;
    return TD_Status_Success;
}

// ---- commands ----

TD_Status getLightingMode(EmulatedLightingsModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    if (!emulatorRequireSize(module->device, request, 0, "Get lighting mode"))
        return TD_Status_InvalidSize;
    emulatorLogInfo(module->device, "Get lighting mode");
    return answerByte(module->mode, response);
}

TD_Status setLightingMode(EmulatedLightingsModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                          TD_Buffer *response)
{
    if (!emulatorRequireActive(module->device, sessionId, "Set lighting mode"))
        return TD_Status_NotActive;
    if (!emulatorRequireSize(module->device, request, 1, "Set lighting mode"))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    module->mode = emulatorReadU8(&reader);
    ++module->modeWrites;
    // The realtime picture is the host's to draw anew.
    module->lit.count = 0;
    emulatorLogInfo(module->device, "Set lighting mode. Mode %d", int(module->mode));
    notifyModeChanged(module, sessionId);
    return done(response);
}

TD_Status getLayersLayout(EmulatedLightingsModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    if (!emulatorRequireSize(module->device, request, 0, "Get layers layout"))
        return TD_Status_InvalidSize;
    emulatorLogInfo(module->device, "Get layers layout");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU8(&writer, module->layoutCount);
    emulatorWriteBytes(&writer, module->layout, module->layoutCount);
    return emulatorWriterFinish(&writer, response);
}

TD_Status setLayersLayout(EmulatedLightingsModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                          TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireActive(device, sessionId, "Set layers layout"))
        return TD_Status_NotActive;
    if (!emulatorRequireMinSize(device, request, 1, "Set layers layout"))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint8_t count = emulatorReadU8(&reader);
    if (emulatorReaderRemaining(&reader) != count) {
        emulatorLogWarning(device, "Set layers layout failed. Invalid size");
        return TD_Status_InvalidSize;
    }
    const uint8_t maximum = device->description.lightingLayerCount;
    if (count > maximum) {
        emulatorLogWarning(device, "Set layers layout failed. Invalid count %d. Device supports only %d layers",
                           int(count), int(maximum));
        return TD_Status_InvalidParameter;
    }
    const uint8_t *ids = reader.data + reader.offset;
    if (holds(ids, count, 0)) {
        emulatorLogWarning(device, "Set layers layout failed. Cannot use 0 as custom layer id");
        return TD_Status_InvalidParameter;
    }

    emulatorLogInfo(device, "Set layers layout");
    for (uint8_t i = 0; i < module->layoutCount; ++i) {
        if (!holds(ids, count, module->layout[i]))
            removeLayer(module, module->layout[i]);
    }
    const uint8_t previousCount = module->layoutCount;
    uint8_t previous[256];
    memcpy(previous, module->layout, previousCount);
    module->layoutCount = count;
    for (uint8_t i = 0; i < count; ++i) {
        if (!holds(previous, previousCount, ids[i]))
            addLayer(module, ids[i]);
        module->layout[i] = ids[i];
    }
    notifyLayoutChanged(module, sessionId);
    return done(response);
}

TD_Status getLayerConfig(EmulatedLightingsModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    if (!emulatorRequireSize(module->device, request, 1, "Get layer config"))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint8_t id = emulatorReadU8(&reader);
    const LayerRecord *layer = findLayer(module, id);
    if (!layer) {
        emulatorLogWarning(module->device, "Get layer config failed. Invalid layer id %d", int(id));
        return TD_Status_InvalidParameter;
    }
    emulatorLogInfo(module->device, "Get layer config");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteBytes(&writer, layer->effect, EffectBytes);
    emulatorWriteU8(&writer, layer->colorKind);
    emulatorWriteBytes(&writer, layer->colors, layer->colorsLength);
    return emulatorWriterFinish(&writer, response);
}

TD_Status setLayerConfig(EmulatedLightingsModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                         TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireActive(device, sessionId, "Set layer config"))
        return TD_Status_NotActive;
    if (!emulatorRequireMinSize(device, request, 7, "Set layer config"))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint8_t id = emulatorReadU8(&reader);
    LayerRecord *layer = findLayer(module, id);
    if (!layer) {
        emulatorLogWarning(device, "Set layer config failed. Invalid layer id %d", int(id));
        return TD_Status_InvalidParameter;
    }
    uint8_t effect[EffectBytes];
    emulatorReadBytes(&reader, effect, EffectBytes);
    const uint8_t kind = emulatorReadU8(&reader);

    uint16_t colorsLength = 0;
    if (kind <= KindGradient) {
        const uint16_t left = emulatorReaderRemaining(&reader);
        bool fits;
        if (kind == KindSingle) {
            fits = left == 3;
        } else if (kind == KindPair) {
            fits = left == 6;
        } else {
            const uint8_t points = reader.data[reader.offset];
            fits = points <= MaxGradientPoints && left == 1 + 4 * points;
        }
        if (!fits) {
            emulatorLogWarning(device, "Set layer config failed. Invalid colors count for layer id %d", int(id));
            return TD_Status_InvalidSize;
        }
        colorsLength = left;
    }
    memcpy(layer->effect, effect, EffectBytes);
    layer->colorKind = kind;
    layer->colorsLength = uint8_t(colorsLength);
    emulatorReadBytes(&reader, layer->colors, colorsLength);
    ++layer->configWrites;
    notifyLayerChanged(module, TD_Lightings_Notification_LayerConfigChanged, sessionId, id);
    return done(response);
}

TD_Status getLayerMask(EmulatedLightingsModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    if (!emulatorRequireSize(module->device, request, 1, "Get layer mask"))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint8_t id = emulatorReadU8(&reader);
    if (id == 0) {
        emulatorLogWarning(module->device, "Get layer mask failed. Command unavailable for global layer");
        return TD_Status_InvalidParameter;
    }
    const LayerRecord *layer = findLayer(module, id);
    if (!layer) {
        emulatorLogWarning(module->device, "Get layer mask failed. Invalid layer id %d", int(id));
        return TD_Status_InvalidParameter;
    }
    emulatorLogInfo(module->device, "Get layer mask");
    return answerBytes(layer->mask, response);
}

TD_Status setLayerMask(EmulatedLightingsModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                       TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireActive(device, sessionId, "Set layer mask"))
        return TD_Status_NotActive;
    if (!emulatorRequireMinSize(device, request, 2, "Set layer mask"))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint8_t id = emulatorReadU8(&reader);
    if (id == 0) {
        emulatorLogWarning(device, "Set layer mask failed. Command unavailable for global layer");
        return TD_Status_InvalidParameter;
    }
    LayerRecord *layer = findLayer(module, id);
    if (!layer) {
        emulatorLogWarning(device, "Set layer mask failed. Invalid layer id %d", int(id));
        return TD_Status_InvalidParameter;
    }
    const uint8_t length = emulatorReadU8(&reader);
    if (emulatorReaderRemaining(&reader) != length) {
        emulatorLogWarning(device, "Set layer mask failed. Invalid mask length");
        return TD_Status_InvalidParameter;
    }
    emulatorBytesAssign(&layer->mask, reader.data + reader.offset, length);
    notifyLayerChanged(module, TD_Lightings_Notification_LayerMaskChanged, sessionId, id);
    return done(response);
}

TD_Status getLayerName(EmulatedLightingsModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    if (!emulatorRequireSize(module->device, request, 1, "Get layer name"))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint8_t id = emulatorReadU8(&reader);
    const LayerRecord *layer = findLayer(module, id);
    if (!layer) {
        emulatorLogWarning(module->device, "Get layer name failed. Invalid layer id %d", int(id));
        return TD_Status_InvalidParameter;
    }
    return answerBytes(layer->name, response);
}

TD_Status setLayerName(EmulatedLightingsModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                       TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireActive(device, sessionId, "Set layer name"))
        return TD_Status_NotActive;
    // The id and the length byte must be there before anything is read.
    if (!emulatorRequireMinSize(device, request, 2, "Set layer name"))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint8_t id = emulatorReadU8(&reader);
    LayerRecord *layer = findLayer(module, id);
    if (!layer) {
        emulatorLogWarning(device, "Set layer name failed. Invalid layer id %d", int(id));
        return TD_Status_InvalidParameter;
    }
    const uint8_t length = emulatorReadU8(&reader);
    if (emulatorReaderRemaining(&reader) != length) {
        emulatorLogWarning(device, "Set layer name failed. Invalid name length");
        return TD_Status_InvalidSize;
    }
    emulatorBytesAssign(&layer->name, reader.data + reader.offset, length);
    notifyLayerChanged(module, TD_Lightings_Notification_LayerNameChanged, sessionId, id);
    return done(response);
}

TD_Status getPlaybackState(EmulatedLightingsModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    if (!emulatorRequireSize(module->device, request, 0, "Get playback state"))
        return TD_Status_InvalidSize;
    emulatorLogInfo(module->device, "Get playback state");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU32(&writer, module->timestamp);
    return emulatorWriterFinish(&writer, response);
}

TD_Status setPlaybackState(EmulatedLightingsModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                           TD_Buffer *response)
{
    if (!emulatorRequireActive(module->device, sessionId, "Set playback state"))
        return TD_Status_NotActive;
    if (!emulatorRequireSize(module->device, request, 4, "Set playback state"))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    module->timestamp = emulatorReadU32(&reader);
    emulatorLogInfo(module->device, "Set playback state. Timestamp %u", unsigned(module->timestamp));
    notifyPlaybackChanged(module, sessionId);
    return done(response);
}

TD_Status performRealtimeUpdates(EmulatedLightingsModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                                 TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireActive(device, sessionId, "Realtime update"))
        return TD_Status_NotActive;
    if (module->mode != ModeRealtime) {
        emulatorLogWarning(device, "Realtime update failed. Current mode is not Realtime");
        return TD_Status_InvalidState;
    }
    if (!emulatorRequireMinSize(device, request, 1, "Realtime update"))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    if (TD_Status status = emulatorTakeColorUpdates(
            device, &module->buffer, &reader, "Realtime update", "realtime", realtimeTailBytes, parseRealtimeCommand,
            [module](const EmulatorColorBuffer<RealtimeCommand> &buffer) { commitRealtime(module, buffer); }))
        return status;
    return done(response);
}

// ---- module ----

void construct(void *state, EmulatedDevice *device, const EmulatedHubConfig *)
{
    auto *module = static_cast<EmulatedLightingsModule *>(state);
    const uint8_t room = device->description.lightingLayerCount;
    module->layout = static_cast<uint8_t *>(calloc(room ? room : 1, 1));
    resetRecord(&module->global);
}

void destruct(void *state)
{
    auto *module = static_cast<EmulatedLightingsModule *>(state);
    while (CustomLayer *layer = module->layers) {
        module->layers = layer->next;
        resetRecord(&layer->record);
        free(layer);
    }
    resetRecord(&module->global);
    free(module->layout);
    emulatorColorBufferFree(&module->buffer);
    emulatorColorBufferFree(&module->lit);
}

TD_Status dispatch(void *state, TD_SessionId sessionId, TD_CommandId commandId, const TD_Buffer *request,
                   TD_Buffer *response)
{
    auto *module = static_cast<EmulatedLightingsModule *>(state);
    switch (commandId) {
    case TD_Lightings_Command_GetLightingMode:
        return getLightingMode(module, request, response);
    case TD_Lightings_Command_SetLightingMode:
        return setLightingMode(module, sessionId, request, response);
    case TD_Lightings_Command_GetLayersLayout:
        return getLayersLayout(module, request, response);
    case TD_Lightings_Command_SetLayersLayout:
        return setLayersLayout(module, sessionId, request, response);
    case TD_Lightings_Command_GetLayerConfig:
        return getLayerConfig(module, request, response);
    case TD_Lightings_Command_SetLayerConfig:
        return setLayerConfig(module, sessionId, request, response);
    case TD_Lightings_Command_GetLayerMask:
        return getLayerMask(module, request, response);
    case TD_Lightings_Command_SetLayerMask:
        return setLayerMask(module, sessionId, request, response);
    case TD_Lightings_Command_GetLayerName:
        return getLayerName(module, request, response);
    case TD_Lightings_Command_SetLayerName:
        return setLayerName(module, sessionId, request, response);
    case TD_Lightings_Command_GetPlaybackState:
        return getPlaybackState(module, request, response);
    case TD_Lightings_Command_SetPlaybackState:
        return setPlaybackState(module, sessionId, request, response);
    case TD_Lightings_Command_PerformRealtimeUpdates:
        return performRealtimeUpdates(module, sessionId, request, response);
    default:
        return TD_Status_InvalidCommandId;
    }
}

// ---- state file ----

const char *modeName(uint8_t mode)
{
    static const char *const names[] = {"Disabled", "Global", "Custom", "Realtime"};
    return mode < sizeof names / sizeof *names ? names[mode] : nullptr;
}

const char *effectName(uint8_t effect)
{
    static const char *const names[] = {"Static", "ColorWave", "Tornado", "Breathing",
                                        "Reactive", "Matrix", "Off", "Ripple"};
    return effect < sizeof names / sizeof *names ? names[effect] : nullptr;
}

const char *directionName(uint8_t direction)
{
    static const char *const names[] = {"Up", "Down", "Left", "Right", "Clockwise", "Counterclockwise"};
    return direction < sizeof names / sizeof *names ? names[direction] : nullptr;
}

// A name, or the stored byte where the byte names nothing.
void describeEnum(const EmulatorStateSink *sink, const char *key, const char *name, uint8_t value)
{
    if (name)
        emulatorStateText(sink, key, name);
    else
        sink->integer(sink->userData, key, value);
}

void describeRecord(const EmulatorStateSink *sink, const LayerRecord &record)
{
    describeEnum(sink, "effect", effectName(record.effect[0]), record.effect[0]);
    describeEnum(sink, "direction", directionName(record.effect[1]), record.effect[1]);
    sink->integer(sink->userData, "brightness", record.effect[2]);
    sink->integer(sink->userData, "speed", record.effect[3]);
    sink->integer(sink->userData, "configWrites", record.configWrites);
    const uint8_t *colors = record.colors;
    if (record.colorKind == KindGradient && record.colorsLength >= 1) {
        sink->beginArray(sink->userData, "gradient");
        const uint8_t points = colors[0];
        for (uint8_t i = 0; i < points && 1 + 4 * (i + 1) <= record.colorsLength; ++i) {
            const uint8_t *point = colors + 1 + 4 * i;
            sink->beginObject(sink->userData, nullptr);
            emulatorStateColor(sink, "color", point[0], point[1], point[2]);
            sink->integer(sink->userData, "percent", point[3]);
            sink->endObject(sink->userData);
        }
        sink->endArray(sink->userData);
    } else if (record.colorKind <= KindPair) {
        sink->beginArray(sink->userData, "colors");
        for (uint8_t at = 0; at + 3 <= record.colorsLength; at += 3)
            emulatorStateColor(sink, nullptr, colors[at], colors[at + 1], colors[at + 2]);
        sink->endArray(sink->userData);
    }
}

void describe(const void *state, const EmulatorStateSink *sink)
{
    const auto *module = static_cast<const EmulatedLightingsModule *>(state);
    void *user = sink->userData;
    sink->beginObject(user, "lighting");
    describeEnum(sink, "mode", modeName(module->mode), module->mode);
    sink->integer(user, "modeWrites", module->modeWrites);
    sink->beginObject(user, "global");
    describeRecord(sink, module->global);
    sink->endObject(user);
    // The custom layers as the layout orders them.
    sink->beginArray(user, "layers");
    for (uint8_t at = 0; at < module->layoutCount; ++at) {
        const uint8_t id = module->layout[at];
        const CustomLayer *layer = module->layers;
        while (layer && layer->id != id)
            layer = layer->next;
        if (!layer)
            continue;
        sink->beginObject(user, nullptr);
        sink->integer(user, "id", id);
        describeRecord(sink, layer->record);
        sink->beginArray(user, "leds");
        const EmulatorBytes &mask = layer->record.mask;
        for (uint64_t bit = 0; bit < mask.length * 8; ++bit) {
            if (mask.data[bit / 8] & (1u << (bit % 8)))
                sink->integer(user, nullptr, int64_t(bit));
        }
        sink->endArray(user);
        sink->text(user, "name", reinterpret_cast<const char *>(layer->record.name.data),
                   uint32_t(layer->record.name.length));
        sink->endObject(user);
    }
    sink->endArray(user);
    // What the realtime commits lit since the mode was last set.
    sink->beginArray(user, "realtime");
    for (uint32_t at = 0; at < module->lit.count; ++at) {
        const LitLed &led = module->lit.commands[at];
        sink->beginObject(user, nullptr);
        sink->integer(user, "led", led.id);
        emulatorStateColor(sink, "color", led.r, led.g, led.b);
        sink->endObject(user);
    }
    sink->endArray(user);
    sink->endObject(user);
}

} // namespace

extern const EmulatorModule emulatorLightingsModule;
const EmulatorModule emulatorLightingsModule = {
    "Lightings", TD_FeatureId_Lightings, sizeof(EmulatedLightingsModule), construct, destruct, dispatch,
    nullptr,     nullptr,                nullptr,                         nullptr,
};

extern const EmulatorStateDescriber emulatorLightingsState;
const EmulatorStateDescriber emulatorLightingsState = describe;
