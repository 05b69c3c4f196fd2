// Keyboard feature of an emulated device: the layout from the description and
// two settings bytes (the keys game mode blocks, and the keyboard state). No
// key is actually blocked.

#include "protocol/emulator/EmulatorModule.h"

namespace {

enum : uint8_t {
    Keyboard_GetLayout = 1,
    Keyboard_GetConfig = 2,
    Keyboard_SetConfig = 3,
    Keyboard_GetState = 4,
    Keyboard_SetState = 5,
};

enum : uint8_t {
    Keyboard_ConfigChanged = 1,
    Keyboard_StateChanged = 2,
};

struct EmulatedKeyboardModule
{
    EmulatedDevice *device;
    uint8_t keysConfig; // TD_Keyboard_ConfigFlag bits, any value stored
    uint8_t state;      // TD_Keyboard_StateFlag bits, any value stored
};

// Session whose request caused a change, and the new byte.
struct ChangePayload
{
    TD_SessionId sessionId;
    uint8_t value;
};

uint16_t encodeChange(TD_Buffer *buffer, const void *data)
{
    const auto *change = static_cast<const ChangePayload *>(data);
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU8(&writer, change->sessionId);
    emulatorWriteU8(&writer, change->value);
    buffer->length = emulatorWriterLength(&writer);
    return buffer->length;
}

void notifyConfigChanged(EmulatedKeyboardModule *module, TD_SessionId sessionId)
{
    emulatorLogInfo(module->device, "Notify config changed. SessionId %d, keys config %d", int(sessionId),
                    int(module->keysConfig));
    const ChangePayload change = {sessionId, module->keysConfig};
    emulatorNotifyAll(module->device, TD_FeatureId_Keyboard, Keyboard_ConfigChanged, encodeChange, &change);
}

void notifyStateChanged(EmulatedKeyboardModule *module, TD_SessionId sessionId)
{
    emulatorLogInfo(module->device, "Notify state changed. SessionId %d, state %d", int(sessionId),
                    int(module->state));
    const ChangePayload change = {sessionId, module->state};
    emulatorNotifyAll(module->device, TD_FeatureId_Keyboard, Keyboard_StateChanged, encodeChange, &change);
}

TD_Status answerByte(uint8_t value, TD_Buffer *response)
{
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU8(&writer, value);
    return emulatorWriterFinish(&writer, response);
}

TD_Status getLayout(EmulatedKeyboardModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    if (!emulatorRequireSize(module->device, request, 0, "Get layout"))
        return TD_Status_InvalidSize;
    emulatorLogInfo(module->device, "Get layout");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU8(&writer, module->device->description.physicalLayout);
    emulatorWriteU8(&writer, module->device->description.visualLayout);
    return emulatorWriterFinish(&writer, response);
}

TD_Status getConfig(EmulatedKeyboardModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    if (!emulatorRequireSize(module->device, request, 0, "Get config"))
        return TD_Status_InvalidSize;
    emulatorLogInfo(module->device, "Get config");
    return answerByte(module->keysConfig, response);
}

TD_Status setConfig(EmulatedKeyboardModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                    TD_Buffer *response)
{
    if (!emulatorRequireActive(module->device, sessionId, "Set config"))
        return TD_Status_NotActive;
    if (!emulatorRequireSize(module->device, request, 1, "Set config"))
        return TD_Status_InvalidSize;
    emulatorLogInfo(module->device, "Set config");
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint8_t value = emulatorReadU8(&reader);
    if (value != module->keysConfig) {
        module->keysConfig = value;
        notifyConfigChanged(module, sessionId);
    }
    response->length = 0;
    return TD_Status_Success;
}

TD_Status getState(EmulatedKeyboardModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    if (!emulatorRequireSize(module->device, request, 0, "Get state"))
        return TD_Status_InvalidSize;
    emulatorLogInfo(module->device, "Get state");
    return answerByte(module->state, response);
}

TD_Status setState(EmulatedKeyboardModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                   TD_Buffer *response)
{
    if (!emulatorRequireActive(module->device, sessionId, "Set state"))
        return TD_Status_NotActive;
    if (!emulatorRequireSize(module->device, request, 1, "Set state"))
        return TD_Status_InvalidSize;
    emulatorLogInfo(module->device, "Set state");
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint8_t value = emulatorReadU8(&reader);
    if (value != module->state) {
        module->state = value;
        notifyStateChanged(module, sessionId);
    }
    response->length = 0;
    return TD_Status_Success;
}

void construct(void *state, EmulatedDevice *, const EmulatedHubConfig *)
{
    auto *module = static_cast<EmulatedKeyboardModule *>(state);
    module->keysConfig = 0;
    module->state = 0;
}

TD_Status dispatch(void *state, TD_SessionId sessionId, TD_CommandId commandId, const TD_Buffer *request,
                   TD_Buffer *response)
{
    auto *module = static_cast<EmulatedKeyboardModule *>(state);
    switch (commandId) {
    case Keyboard_GetLayout:
        return getLayout(module, request, response);
    case Keyboard_GetConfig:
        return getConfig(module, request, response);
    case Keyboard_SetConfig:
        return setConfig(module, sessionId, request, response);
    case Keyboard_GetState:
        return getState(module, request, response);
    case Keyboard_SetState:
        return setState(module, sessionId, request, response);
    default:
        return TD_Status_InvalidCommandId;
    }
}

// Factory reset: the keys configuration goes back to 0; the state stays.
void reset(void *state, TD_SessionId sessionId)
{
    auto *module = static_cast<EmulatedKeyboardModule *>(state);
    if (module->keysConfig == 0)
        return;
    module->keysConfig = 0;
    notifyConfigChanged(module, sessionId);
}

} // namespace

extern const EmulatorModule emulatorKeyboardModule;
const EmulatorModule emulatorKeyboardModule = {
    "Keyboard", TD_FeatureId_Keyboard, sizeof(EmulatedKeyboardModule), construct, nullptr, dispatch,
    nullptr,    reset,                 nullptr,                        nullptr,
};
