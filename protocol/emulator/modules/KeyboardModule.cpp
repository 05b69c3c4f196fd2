// Keyboard feature of an emulated device: the layout from the description and
// two settings bytes (the keys game mode blocks, and the keyboard state). No
// key is actually blocked.

#include "protocol/emulator/EmulatorModule.h"
#include "protocol/emulator/EmulatorState.h"

namespace {

struct EmulatedKeyboardModule
{
    EmulatedDevice *device;
    uint8_t keysConfig; // TD_Keyboard_ConfigFlag bits, any value stored
    uint8_t state;      // TD_Keyboard_StateFlag bits, any value stored
};

// The session whose request caused the change, then the new byte.
void notifyChange(EmulatedKeyboardModule *module, TD_CommandId notificationId, TD_SessionId sessionId,
                  uint8_t value)
{
    const EmulatorSmallPayload payload = {{sessionId, value}, 2};
    emulatorNotifyAll(module->device, TD_FeatureId_Keyboard, notificationId, emulatorEncodeSmallPayload, &payload);
}

void notifyConfigChanged(EmulatedKeyboardModule *module, TD_SessionId sessionId)
{
    emulatorLogInfo(module->device, "Notify config changed. SessionId %d, keys config %d", int(sessionId),
                    int(module->keysConfig));
    notifyChange(module, TD_Keyboard_Notification_ConfigChanged, sessionId, module->keysConfig);
}

void notifyStateChanged(EmulatedKeyboardModule *module, TD_SessionId sessionId)
{
    emulatorLogInfo(module->device, "Notify state changed. SessionId %d, state %d", int(sessionId),
                    int(module->state));
    notifyChange(module, TD_Keyboard_Notification_StateChanged, sessionId, module->state);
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

// Get config and get state: the stored byte.
TD_Status getByte(EmulatedKeyboardModule *module, const TD_Buffer *request, TD_Buffer *response,
                  const char *operation, uint8_t value)
{
    if (!emulatorRequireSize(module->device, request, 0, operation))
        return TD_Status_InvalidSize;
    emulatorLogInfo(module->device, "%s", operation);
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU8(&writer, value);
    return emulatorWriterFinish(&writer, response);
}

// Set config and set state: any byte is stored; a change is notified.
TD_Status setByte(EmulatedKeyboardModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                  TD_Buffer *response, const char *operation, uint8_t *field,
                  void (*notify)(EmulatedKeyboardModule *, TD_SessionId))
{
    if (!emulatorRequireActive(module->device, sessionId, operation))
        return TD_Status_NotActive;
    if (!emulatorRequireSize(module->device, request, 1, operation))
        return TD_Status_InvalidSize;
    emulatorLogInfo(module->device, "%s", operation);
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint8_t value = emulatorReadU8(&reader);
    if (value != *field) {
        *field = value;
        notify(module, sessionId);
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
    case TD_Keyboard_Command_GetLayout:
        return getLayout(module, request, response);
    case TD_Keyboard_Command_GetConfig:
        return getByte(module, request, response, "Get config", module->keysConfig);
    case TD_Keyboard_Command_SetConfig:
        return setByte(module, sessionId, request, response, "Set config", &module->keysConfig,
                       notifyConfigChanged);
    case TD_Keyboard_Command_GetState:
        return getByte(module, request, response, "Get state", module->state);
    case TD_Keyboard_Command_SetState:
        return setByte(module, sessionId, request, response, "Set state", &module->state, notifyStateChanged);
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

namespace {

// The keys game mode blocks by name (unnamed bits by number) and the layout
// of the description.
void describe(const void *state, const EmulatorStateSink *sink)
{
    const auto *module = static_cast<const EmulatedKeyboardModule *>(state);
    void *user = sink->userData;
    static const char *const flagNames[] = {"ShiftTab", "AltF4", "WinKey", "AltTab", "CapsLock"};
    static const char *const physicalNames[] = {"ANSI", "ISO", "JIS"};
    static const char *const visualNames[] = {"US", "DE", "UK", "FR", "NO"};
    sink->beginObject(user, "keyboard");
    sink->beginArray(user, "gameModeFlags");
    for (int bit = 0; bit < 8; ++bit) {
        if (!(module->keysConfig & (1u << bit)))
            continue;
        if (bit < int(sizeof flagNames / sizeof *flagNames))
            emulatorStateText(sink, nullptr, flagNames[bit]);
        else
            sink->integer(user, nullptr, 1 << bit);
    }
    sink->endArray(user);
    const uint8_t physical = module->device->description.physicalLayout;
    const uint8_t visual = module->device->description.visualLayout;
    if (physical < sizeof physicalNames / sizeof *physicalNames)
        emulatorStateText(sink, "physicalLayout", physicalNames[physical]);
    else
        sink->integer(user, "physicalLayout", physical);
    if (visual < sizeof visualNames / sizeof *visualNames)
        emulatorStateText(sink, "visualLayout", visualNames[visual]);
    else
        sink->integer(user, "visualLayout", visual);
    sink->endObject(user);
}

} // namespace

extern const EmulatorStateDescriber emulatorKeyboardState;
const EmulatorStateDescriber emulatorKeyboardState = describe;
