// Bindings feature of an emulated device.

#include "protocol/emulator/modules/BindingsModule.h"

#include "protocol/emulator/EmulatorState.h"

#include <cstdio>
#include <cstdlib>

namespace {

EmulatedBinding *findBinding(const EmulatedBindingsModule *module, uint16_t keyId)
{
    for (EmulatedBinding *binding = module->head; binding; binding = binding->next) {
        if (binding->keyId == keyId)
            return binding;
    }
    return nullptr;
}

void freeBinding(EmulatedBinding *binding)
{
    emulatorBytesFree(&binding->actionData);
    free(binding);
}

// ---- Notifications ----

struct BindingsChangedData
{
    TD_SessionId sessionId;
    uint16_t keyId;
    uint8_t changeType;
};

uint16_t encodeBindingsChanged(TD_Buffer *buffer, const void *data)
{
    const auto *change = static_cast<const BindingsChangedData *>(data);
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU8(&writer, change->sessionId);
    emulatorWriteU16(&writer, change->keyId);
    emulatorWriteU8(&writer, change->changeType);
    buffer->length = emulatorWriterLength(&writer);
    return buffer->length;
}

struct ActionFiredData
{
    uint16_t keyId;
    uint8_t flags;
    uint8_t actionType;
    const uint8_t *actionData;
    uint16_t actionLength;
};

uint16_t encodeActionFired(TD_Buffer *buffer, const void *data)
{
    const auto *fired = static_cast<const ActionFiredData *>(data);
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU16(&writer, fired->keyId);
    emulatorWriteU8(&writer, fired->flags);
    emulatorWriteU8(&writer, fired->actionType);
    emulatorWriteBytes(&writer, fired->actionData, fired->actionLength);
    buffer->length = emulatorWriterLength(&writer);
    return buffer->length;
}

uint16_t encodeSessionId(TD_Buffer *buffer, const void *data)
{
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU8(&writer, *static_cast<const TD_SessionId *>(data));
    buffer->length = emulatorWriterLength(&writer);
    return buffer->length;
}

void notifyBindingsChanged(EmulatedBindingsModule *module, TD_SessionId sessionId, uint16_t keyId,
                           uint8_t changeType)
{
    emulatorLogInfo(module->device, "Notify binding changed. SessionId %d", sessionId);
    const BindingsChangedData data = {sessionId, keyId, changeType};
    emulatorNotifyAll(module->device, TD_FeatureId_Bindings, TD_Bindings_Notification_BindingsChanged,
                      encodeBindingsChanged, &data);
}

void notifyConfigChanged(EmulatedBindingsModule *module, TD_SessionId sessionId)
{
    emulatorLogInfo(module->device, "Notify config changed. SessionId %d", sessionId);
    emulatorNotifyAll(module->device, TD_FeatureId_Bindings, TD_Bindings_Notification_ConfigChanged, encodeSessionId,
                      &sessionId);
}

// ---- Commands ----

// The checks of the commands that name one bound key: a table with bindings
// (InvalidState) and a request of the key alone (InvalidSize).
TD_Status readBoundKey(const EmulatedBindingsModule *module, const TD_Buffer *request, const char *operation,
                       uint16_t *keyId)
{
    EmulatedDevice *device = module->device;
    if (module->count == 0) {
        emulatorLogWarning(device, "%s failed. Invalid state", operation);
        return TD_Status_InvalidState;
    }
    if (!emulatorRequireSize(device, request, 2, operation))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    *keyId = emulatorReadU16(&reader);
    return TD_Status_Success;
}

TD_Status getBindings(EmulatedBindingsModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireSize(device, request, 2, "Get bindings"))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint16_t offset = emulatorReadU16(&reader);
    if (offset > module->count) {
        emulatorLogWarning(device, "Get bindings failed. Invalid parameter");
        return TD_Status_InvalidParameter;
    }
    emulatorLogInfo(device, "Get bindings");

    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU16(&writer, module->count);
    const EmulatedBinding *binding = module->head;
    for (uint16_t skipped = 0; binding && skipped < offset; ++skipped)
        binding = binding->next;
    // Whole records only; the host asks again from the next offset.
    for (; binding; binding = binding->next) {
        if (uint64_t(emulatorWriterRoom(&writer)) < 3 + binding->actionData.length)
            break;
        emulatorWriteU16(&writer, binding->keyId);
        emulatorWriteU8(&writer, binding->actionType);
        emulatorWriteBytes(&writer, binding->actionData.data, size_t(binding->actionData.length));
    }
    return emulatorWriterFinish(&writer, response);
}

TD_Status setBinding(EmulatedBindingsModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                     TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireActive(device, sessionId, "Set binding"))
        return TD_Status_NotActive;
    if (!emulatorRequireMinSize(device, request, 3, "Set binding"))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint16_t keyId = emulatorReadU16(&reader);
    const uint8_t actionType = emulatorReadU8(&reader);
    const uint8_t *actionData = reader.data + reader.offset;
    const uint16_t actionLength = emulatorReaderRemaining(&reader);
    if (!emulatorBindingActionDataValid(actionType, actionData, actionLength)) {
        emulatorLogWarning(device, "Set binding failed. Invalid payload");
        return TD_Status_InvalidParameter;
    }
    emulatorLogInfo(device, "Set bindinng. KeyId %d", keyId);

    EmulatedBinding *binding = findBinding(module, keyId);
    const bool replaced = binding != nullptr;
    if (!binding) {
        binding = static_cast<EmulatedBinding *>(calloc(1, sizeof(EmulatedBinding)));
        if (!binding)
            return TD_Status_InsufficientResources;
    }
    if (!emulatorBytesAssign(&binding->actionData, actionData, actionLength)) {
        if (!replaced)
            freeBinding(binding);
        return TD_Status_InsufficientResources;
    }
    binding->keyId = keyId;
    binding->actionType = actionType;
    if (!replaced) {
        if (module->tail)
            module->tail->next = binding;
        else
            module->head = binding;
        module->tail = binding;
        ++module->count;
    }
    response->length = 0;
    notifyBindingsChanged(module, sessionId, keyId, replaced ? EmulatorBindings_Changed : EmulatorBindings_Added);
    return TD_Status_Success;
}

TD_Status clearBinding(EmulatedBindingsModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                       TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireActive(device, sessionId, "Clear binding"))
        return TD_Status_NotActive;
    uint16_t keyId = 0;
    const TD_Status status = readBoundKey(module, request, "Clear binding", &keyId);
    if (status != TD_Status_Success)
        return status;
    emulatorLogInfo(device, "Clear bindinng. KeyId %d", keyId);

    EmulatedBinding *previous = nullptr;
    EmulatedBinding *binding = module->head;
    while (binding && binding->keyId != keyId) {
        previous = binding;
        binding = binding->next;
    }
    if (!binding) {
        emulatorLogWarning(device, "Clear binding failed. Invalid parameter");
        return TD_Status_InvalidParameter;
    }
    if (previous)
        previous->next = binding->next;
    else
        module->head = binding->next;
    if (module->tail == binding)
        module->tail = previous;
    freeBinding(binding);
    --module->count;

    response->length = 0;
    notifyBindingsChanged(module, sessionId, keyId, EmulatorBindings_Cleared);
    return TD_Status_Success;
}

TD_Status getConfig(EmulatedBindingsModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireSize(device, request, 0, "Get config"))
        return TD_Status_InvalidSize;
    emulatorLogInfo(device, "Get config");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU8(&writer, module->state);
    return emulatorWriterFinish(&writer, response);
}

TD_Status setConfig(EmulatedBindingsModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                    TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireActive(device, sessionId, "Set config"))
        return TD_Status_NotActive;
    if (!emulatorRequireSize(device, request, 1, "Set config state"))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    module->state = emulatorReadU8(&reader);
    emulatorLogInfo(device, "Set config. State %d", module->state);
    response->length = 0;
    notifyConfigChanged(module, sessionId);
    return TD_Status_Success;
}

TD_Status getBinding(EmulatedBindingsModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    uint16_t keyId = 0;
    const TD_Status status = readBoundKey(module, request, "Get binding", &keyId);
    if (status != TD_Status_Success)
        return status;
    emulatorLogInfo(device, "Get binding. KeyId %d", keyId);
    const EmulatedBinding *binding = findBinding(module, keyId);
    if (!binding) {
        emulatorLogWarning(device, "Get binding failed. Invalid parameter");
        return TD_Status_InvalidParameter;
    }
    // An action longer than the response buffer is refused whole (InvalidSize).
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU8(&writer, binding->actionType);
    emulatorWriteBytes(&writer, binding->actionData.data, size_t(binding->actionData.length));
    return emulatorWriterFinish(&writer, response);
}

// ---- Module frame ----

void construct(void *state, EmulatedDevice *, const EmulatedHubConfig *)
{
    auto *module = static_cast<EmulatedBindingsModule *>(state);
    module->head = nullptr;
    module->tail = nullptr;
    module->count = 0;
    module->state = 0;
}

void destruct(void *state)
{
    auto *module = static_cast<EmulatedBindingsModule *>(state);
    EmulatedBinding *binding = module->head;
    while (binding) {
        EmulatedBinding *next = binding->next;
        freeBinding(binding);
        binding = next;
    }
    module->head = module->tail = nullptr;
    module->count = 0;
}

TD_Status dispatch(void *state, TD_SessionId sessionId, TD_CommandId commandId, const TD_Buffer *request,
                   TD_Buffer *response)
{
    auto *module = static_cast<EmulatedBindingsModule *>(state);
    switch (commandId) {
    case TD_Bindings_Command_GetBindings:
        return getBindings(module, request, response);
    case TD_Bindings_Command_SetBinding:
        return setBinding(module, sessionId, request, response);
    case TD_Bindings_Command_ClearBinding:
        return clearBinding(module, sessionId, request, response);
    case TD_Bindings_Command_GetConfig:
        return getConfig(module, request, response);
    case TD_Bindings_Command_SetConfig:
        return setConfig(module, sessionId, request, response);
    case TD_Bindings_Command_GetBinding:
        return getBinding(module, request, response);
    default:
        return TD_Status_InvalidCommandId;
    }
}

// ---- State file ----

const char *kindName(uint8_t type)
{
    static const char *const names[] = {"Disable",  "StandardKey", "Media",   "Mouse",
                                        "OpenFolder", "OpenFile",  "OpenUrl", "WindowsShortcut",
                                        "Profile",  "Lighting",    "Macros",  "AltCode"};
    return type < sizeof names / sizeof *names ? names[type] : nullptr;
}

const char *mediaName(uint8_t subtype)
{
    static const char *const names[] = {nullptr,   "VolumeUp",  "VolumeDown",    "Mute",
                                        "MicMute", "NextTrack", "PreviousTrack", "PlayPause",
                                        "Stop",    "VolumeMixer", "SpecificSoundOutput"};
    return subtype < sizeof names / sizeof *names ? names[subtype] : nullptr;
}

// A name, or the stored byte where the byte names nothing.
void describeEnum(const EmulatorStateSink *sink, const char *key, const char *name, uint8_t value)
{
    if (name)
        emulatorStateText(sink, key, name);
    else
        sink->integer(sink->userData, key, value);
}

uint16_t wordAt(const uint8_t *data)
{
    return uint16_t(data[0] | (data[1] << 8));
}

// The action's parameters under names of their own; the data was checked
// when it was stored.
void describeAction(const EmulatorStateSink *sink, const EmulatedBinding &binding)
{
    void *user = sink->userData;
    const uint8_t *data = binding.actionData.data;
    const uint64_t length = binding.actionData.length;
    describeEnum(sink, "kind", kindName(binding.actionType), binding.actionType);
    if (length == 0)
        return;
    switch (binding.actionType) {
    case 1:
        sink->integer(user, "modifiers", data[0]);
        sink->integer(user, "key", data[1]);
        break;
    case 2:
        describeEnum(sink, "media", mediaName(data[0]), data[0]);
        if (length > 2)
            sink->text(user, "output", reinterpret_cast<const char *>(data + 2), uint32_t(length - 2));
        break;
    case 3:
        if (data[0] == 1 && length >= 3) {
            sink->integer(user, "button", data[1]);
            sink->integer(user, "clicksPerSecond", data[2]);
        } else {
            sink->integer(user, "scroll", data[1]);
        }
        break;
    case 4:
    case 5:
    case 6:
        sink->text(user, binding.actionType == 6 ? "url" : "path", reinterpret_cast<const char *>(data + 1),
                   uint32_t(length - 1));
        break;
    case 8:
        sink->integer(user, "subtype", data[0]);
        if (length == 17) {
            char text[33];
            for (int at = 0; at < 16; ++at)
                snprintf(text + 2 * at, 3, "%02x", data[1 + at]);
            emulatorStateText(sink, "profile", text);
        }
        break;
    case 9:
        sink->integer(user, "subtype", data[0]);
        if (length >= 2)
            sink->integer(user, "effect", data[1]);
        break;
    case 10:
        sink->integer(user, "macro", wordAt(data));
        break;
    case 11:
        sink->integer(user, "subtype", data[0]);
        sink->integer(user, "code", length >= 3 ? wordAt(data + 1) : data[1]);
        break;
    default:
        sink->integer(user, "subtype", data[0]);
        break;
    }
}

// Bit 15 of a key id is the Fn layer: one entry per layer, keys in the
// table's order, each key's id without the layer bit.
void describe(const void *state, const EmulatorStateSink *sink)
{
    const auto *module = static_cast<const EmulatedBindingsModule *>(state);
    void *user = sink->userData;
    sink->beginObject(user, "bindings");
    sink->integer(user, "state", module->state);
    sink->beginArray(user, "layers");
    for (int layer = 0; layer < 2; ++layer) {
        sink->beginObject(user, nullptr);
        sink->integer(user, "layer", layer);
        sink->beginArray(user, "keys");
        for (const EmulatedBinding *binding = module->head; binding; binding = binding->next) {
            if ((binding->keyId >> 15) != layer)
                continue;
            sink->beginObject(user, nullptr);
            sink->integer(user, "id", binding->keyId & 0x7FFF);
            describeAction(sink, *binding);
            sink->endObject(user);
        }
        sink->endArray(user);
        sink->endObject(user);
    }
    sink->endArray(user);
    sink->endObject(user);
}

} // namespace

bool emulatorBindingActionDataValid(uint8_t type, const uint8_t *data, uint16_t length)
{
    if (type == 0)
        return length == 0;
    if (length == 0 || !data)
        return false;
    const uint8_t first = data[0];
    switch (type) {
    case 1: // StandardKey
    case 10: // Macros
        return length == 2;
    case 2: // Media; SpecificSoundOutput carries a length-prefixed identifier
        if (first == 10)
            return length >= 2 && length == 2 + data[1];
        return length == 1;
    case 3: // Mouse: Button has two more bytes, Scroll one
        return length == (first == 1 ? 3 : 2);
    case 4: // OpenFolder, OpenFile, OpenUrl: length-prefixed text
    case 5:
    case 6:
        return length == 1 + first;
    case 7: // WindowsShortcut
        return length == 1;
    case 8: // Profile: SelectProfile carries a 16-byte identifier
        return length == (first == 1 ? 17 : 1);
    case 9: // Lighting: SelectEffect carries the effect
        return length == (first == 1 ? 2 : 1);
    case 11: // AltCode: Hexadecimal has a 16-bit code
        return length == (first == 2 ? 3 : 2);
    default:
        return false;
    }
}

void emulatorBindingsFireAction(EmulatedDevice *device, uint16_t keyId, uint8_t flags, uint8_t actionType,
                                const uint8_t *actionData, uint16_t actionLength)
{
    if (!emulatorModuleState(device, EmulatorModule_Bindings))
        return;
    emulatorLogInfo(device, "Notify action fired");
    const ActionFiredData data = {keyId, flags, actionType, actionData, actionLength};
    emulatorNotifyAll(device, TD_FeatureId_Bindings, TD_Bindings_Notification_ActionFired, encodeActionFired, &data);
}

extern const EmulatorModule emulatorBindingsModule;
const EmulatorModule emulatorBindingsModule = {
    "Bindings", TD_FeatureId_Bindings, sizeof(EmulatedBindingsModule), construct, destruct, dispatch,
    nullptr,    nullptr,               nullptr,                        nullptr,
};

extern const EmulatorStateDescriber emulatorBindingsState;
const EmulatorStateDescriber emulatorBindingsState = describe;
