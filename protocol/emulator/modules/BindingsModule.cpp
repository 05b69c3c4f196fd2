// Bindings feature of an emulated device.

#include "protocol/emulator/modules/BindingsModule.h"

#include "protocol/emulator/EmulatorState.h"
#include "protocol/emulator/modules/PagedLists.h"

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

void notifyBindingsChanged(EmulatedBindingsModule *module, TD_SessionId sessionId, uint16_t keyId,
                           uint8_t changeType)
{
    emulatorLogInfo(module->device, "Notify binding changed. SessionId %d", sessionId);
    const EmulatorSmallPayload payload = {{sessionId, uint8_t(keyId & 0xFF), uint8_t(keyId >> 8), changeType}, 4};
    emulatorNotifyAll(module->device, TD_FeatureId_Bindings, TD_Bindings_Notification_BindingsChanged,
                      emulatorEncodeSmallPayload, &payload);
}

void notifyConfigChanged(EmulatedBindingsModule *module, TD_SessionId sessionId)
{
    emulatorLogInfo(module->device, "Notify config changed. SessionId %d", sessionId);
    const EmulatorSmallPayload payload = {{sessionId}, 1};
    emulatorNotifyAll(module->device, TD_FeatureId_Bindings, TD_Bindings_Notification_ConfigChanged,
                      emulatorEncodeSmallPayload, &payload);
}

// ---- Commands ----

// The checks of the commands that name one bound key: a table with bindings
// (InvalidState) and a request of the key alone (InvalidSize).
bool readBoundKey(const EmulatedBindingsModule *module, EmulatorRequest *in, uint16_t *keyId)
{
    if (!emulatorRequestCheck(in, module->count != 0, TD_Status_InvalidState, "Invalid state")
        || !emulatorRequestSize(in, 2))
        return false;
    *keyId = emulatorReadU16(&in->payload);
    return true;
}

uint64_t bindingWireSize(const EmulatedBinding &binding)
{
    return 3 + binding.actionData.length;
}

void writeBinding(EmulatorPayloadWriter *writer, const EmulatedBinding &binding)
{
    emulatorWriteU16(writer, binding.keyId);
    emulatorWriteU8(writer, binding.actionType);
    emulatorWriteBytes(writer, binding.actionData.data, size_t(binding.actionData.length));
}

TD_Status getBindings(const EmulatedBindingsModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    return emulatorReadList(module->device, request, "Get bindings", response, module->head, module->count,
                            bindingWireSize, writeBinding);
}

TD_Status setBinding(EmulatedBindingsModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                     TD_Buffer *response)
{
    EmulatorRequest in = emulatorChangeRequest(module->device, sessionId, request, "Set binding");
    if (!emulatorRequestMinSize(&in, 3))
        return in.status;
    const uint16_t keyId = emulatorReadU16(&in.payload);
    const uint8_t actionType = emulatorReadU8(&in.payload);
    const uint8_t *actionData = in.payload.data + in.payload.offset;
    const uint16_t actionLength = emulatorReaderRemaining(&in.payload);
    if (!emulatorRequestCheck(&in, emulatorBindingActionDataValid(actionType, actionData, actionLength),
                              TD_Status_InvalidParameter, "Invalid payload"))
        return in.status;
    emulatorLogInfo(in.device, "Set bindinng. KeyId %d", keyId);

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
    notifyBindingsChanged(module, sessionId, keyId, replaced ? EmulatorBindings_Changed : EmulatorBindings_Added);
    return emulatorRequestDone(&in, response);
}

TD_Status clearBinding(EmulatedBindingsModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                       TD_Buffer *response)
{
    EmulatorRequest in = emulatorChangeRequest(module->device, sessionId, request, "Clear binding");
    uint16_t keyId = 0;
    if (!readBoundKey(module, &in, &keyId))
        return in.status;
    emulatorLogInfo(in.device, "Clear bindinng. KeyId %d", keyId);

    EmulatedBinding *previous = nullptr;
    EmulatedBinding *binding = module->head;
    while (binding && binding->keyId != keyId) {
        previous = binding;
        binding = binding->next;
    }
    if (!emulatorRequestCheck(&in, binding != nullptr, TD_Status_InvalidParameter, "Invalid parameter"))
        return in.status;
    if (previous)
        previous->next = binding->next;
    else
        module->head = binding->next;
    if (module->tail == binding)
        module->tail = previous;
    freeBinding(binding);
    --module->count;

    notifyBindingsChanged(module, sessionId, keyId, EmulatorBindings_Cleared);
    return emulatorRequestDone(&in, response);
}

TD_Status getConfig(EmulatedBindingsModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatorRequest in = emulatorRequest(module->device, request, "Get config");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    if (emulatorRequestSize(&in, 0) && emulatorRequestServe(&in))
        emulatorWriteU8(&writer, module->state);
    return emulatorRequestAnswer(&in, &writer, response);
}

TD_Status setConfig(EmulatedBindingsModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                    TD_Buffer *response)
{
    EmulatorRequest in = emulatorChangeRequest(module->device, sessionId, request, "Set config");
    in.operation = "Set config state"; // the device words its size check so
    if (!emulatorRequestSize(&in, 1))
        return in.status;
    module->state = emulatorReadU8(&in.payload);
    emulatorLogInfo(in.device, "Set config. State %d", module->state);
    notifyConfigChanged(module, sessionId);
    return emulatorRequestDone(&in, response);
}

TD_Status getBinding(EmulatedBindingsModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatorRequest in = emulatorRequest(module->device, request, "Get binding");
    uint16_t keyId = 0;
    if (!readBoundKey(module, &in, &keyId))
        return in.status;
    emulatorLogInfo(in.device, "Get binding. KeyId %d", keyId);
    const EmulatedBinding *binding = findBinding(module, keyId);
    if (!emulatorRequestCheck(&in, binding != nullptr, TD_Status_InvalidParameter, "Invalid parameter"))
        return in.status;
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
