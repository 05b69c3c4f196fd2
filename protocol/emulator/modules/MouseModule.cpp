// Mouse feature of an emulated device: the mouse configuration and the list
// of DPI levels, stored as sent (no field is range-checked).

#include "protocol/emulator/EmulatorModule.h"
#include "protocol/emulator/EmulatorState.h"

namespace {

enum : uint16_t {
    MouseConfigSize = 9,
    DpiLevelSize = 3,
    MaxDpiLevels = 255, // the count is one byte
};

struct MouseConfig
{
    uint8_t sensitivity;
    uint8_t options;
    uint8_t liftOffDistance;
    uint8_t clickSpeed;
    uint8_t responseTime;
    uint16_t softSleep;
    uint16_t deepSleep;
};

const MouseConfig kDefaultConfig = {50, 0, 0, 64, 2, 60, 300};

struct DpiLevel
{
    uint16_t value;
    uint8_t flags;
};

enum : uint8_t {
    DpiEnabled = 0x01,
    DpiSelected = 0x02,
};

// A mouse leaves the factory with levels: those a new profile holds, so that
// the first start finds no conflict between the two.
const DpiLevel kDefaultLevels[] = {
    {400, DpiEnabled | DpiSelected}, {800, DpiEnabled}, {1200, DpiEnabled}, {2000, DpiEnabled}, {30000, DpiEnabled},
};

struct EmulatedMouseModule
{
    EmulatedDevice *device;
    MouseConfig config;
    DpiLevel levels[MaxDpiLevels];
    uint8_t levelCount;
};

// The session whose request caused a change travels with the module.
struct ChangePayload
{
    TD_SessionId sessionId;
    const EmulatedMouseModule *module;
};

bool sameConfig(const MouseConfig &a, const MouseConfig &b)
{
    return a.sensitivity == b.sensitivity && a.options == b.options && a.liftOffDistance == b.liftOffDistance
        && a.clickSpeed == b.clickSpeed && a.responseTime == b.responseTime && a.softSleep == b.softSleep
        && a.deepSleep == b.deepSleep;
}

void writeConfig(EmulatorPayloadWriter *writer, const MouseConfig &config)
{
    emulatorWriteU8(writer, config.sensitivity);
    emulatorWriteU8(writer, config.options);
    emulatorWriteU8(writer, config.liftOffDistance);
    emulatorWriteU8(writer, config.clickSpeed);
    emulatorWriteU8(writer, config.responseTime);
    emulatorWriteU16(writer, config.softSleep);
    emulatorWriteU16(writer, config.deepSleep);
}

MouseConfig readConfig(EmulatorPayloadReader *reader)
{
    MouseConfig config;
    config.sensitivity = emulatorReadU8(reader);
    config.options = emulatorReadU8(reader);
    config.liftOffDistance = emulatorReadU8(reader);
    config.clickSpeed = emulatorReadU8(reader);
    config.responseTime = emulatorReadU8(reader);
    config.softSleep = emulatorReadU16(reader);
    config.deepSleep = emulatorReadU16(reader);
    return config;
}

void writeLevels(EmulatorPayloadWriter *writer, const EmulatedMouseModule *module)
{
    emulatorWriteU8(writer, module->levelCount);
    for (uint8_t index = 0; index < module->levelCount; ++index) {
        emulatorWriteU16(writer, module->levels[index].value);
        emulatorWriteU8(writer, module->levels[index].flags);
    }
}

uint16_t encodeConfigChanged(TD_Buffer *buffer, const void *data)
{
    const auto *change = static_cast<const ChangePayload *>(data);
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU8(&writer, change->sessionId);
    writeConfig(&writer, change->module->config);
    buffer->length = emulatorWriterLength(&writer);
    return buffer->length;
}

uint16_t encodeDpiConfigChanged(TD_Buffer *buffer, const void *data)
{
    const auto *change = static_cast<const ChangePayload *>(data);
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU8(&writer, change->sessionId);
    writeLevels(&writer, change->module);
    buffer->length = emulatorWriterLength(&writer);
    return buffer->length;
}

void notifyConfigChanged(EmulatedMouseModule *module, TD_SessionId sessionId)
{
    emulatorLogInfo(module->device, "Notify config changed");
    const ChangePayload change = {sessionId, module};
    emulatorNotifyAll(module->device, TD_FeatureId_Mouse, TD_Mouse_Notification_ConfigChanged, encodeConfigChanged,
                      &change);
}

void notifyDpiConfigChanged(EmulatedMouseModule *module, TD_SessionId sessionId)
{
    emulatorLogInfo(module->device, "Notify DPI config changed");
    const ChangePayload change = {sessionId, module};
    emulatorNotifyAll(module->device, TD_FeatureId_Mouse, TD_Mouse_Notification_DPIConfigChanged,
                      encodeDpiConfigChanged, &change);
}

TD_Status getConfig(EmulatedMouseModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    if (request->length != 0) {
        emulatorLogWarning(module->device, "Get config failed. Invalid request size");
        return TD_Status_InvalidSize;
    }
    emulatorLogInfo(module->device, "Get mouse config");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    writeConfig(&writer, module->config);
    return emulatorWriterFinish(&writer, response);
}

TD_Status setConfig(EmulatedMouseModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                    TD_Buffer *response)
{
    if (!emulatorRequireActive(module->device, sessionId, "Set config"))
        return TD_Status_NotActive;
    if (request->length != MouseConfigSize) {
        emulatorLogWarning(module->device, "Set config failed. Invalid request size");
        return TD_Status_InvalidSize;
    }
    emulatorLogInfo(module->device, "Set mouse config");
    EmulatorPayloadReader reader = emulatorReader(request);
    module->config = readConfig(&reader);
    notifyConfigChanged(module, sessionId);
    response->length = 0;
    return TD_Status_Success;
}

TD_Status getDpiConfig(EmulatedMouseModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    if (request->length != 0) {
        emulatorLogWarning(module->device, "Get DPI config failed. Invalid request size");
        return TD_Status_InvalidSize;
    }
    emulatorLogInfo(module->device, "Get mouse DPI config");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    writeLevels(&writer, module);
    return emulatorWriterFinish(&writer, response);
}

TD_Status setDpiConfig(EmulatedMouseModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                       TD_Buffer *response)
{
    if (!emulatorRequireActive(module->device, sessionId, "Set DPI config"))
        return TD_Status_NotActive;
    // A list of no level (one byte) is refused along with every shorter form.
    if (request->length <= DpiLevelSize) {
        emulatorLogWarning(module->device, "Set DPI config failed. Invalid request size");
        return TD_Status_InvalidSize;
    }
    emulatorLogInfo(module->device, "Set mouse DPI config");
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint8_t count = emulatorReadU8(&reader);
    if (emulatorReaderRemaining(&reader) != uint16_t(count * DpiLevelSize)) {
        emulatorLogWarning(module->device, "Set DPI config failed. Invalid request size");
        return TD_Status_InvalidSize;
    }
    for (uint8_t index = 0; index < count; ++index) {
        module->levels[index].value = emulatorReadU16(&reader);
        module->levels[index].flags = emulatorReadU8(&reader);
    }
    module->levelCount = count;
    notifyDpiConfigChanged(module, sessionId);
    response->length = 0;
    return TD_Status_Success;
}

void construct(void *state, EmulatedDevice *, const EmulatedHubConfig *)
{
    auto *module = static_cast<EmulatedMouseModule *>(state);
    module->config = kDefaultConfig;
    module->levelCount = uint8_t(sizeof kDefaultLevels / sizeof *kDefaultLevels);
    for (uint8_t index = 0; index < module->levelCount; ++index)
        module->levels[index] = kDefaultLevels[index];
}

TD_Status dispatch(void *state, TD_SessionId sessionId, TD_CommandId commandId, const TD_Buffer *request,
                   TD_Buffer *response)
{
    auto *module = static_cast<EmulatedMouseModule *>(state);
    switch (commandId) {
    case TD_Mouse_Command_GetConfig:
        return getConfig(module, request, response);
    case TD_Mouse_Command_SetConfig:
        return setConfig(module, sessionId, request, response);
    case TD_Mouse_Command_GetDPIConfig:
        return getDpiConfig(module, request, response);
    case TD_Mouse_Command_SetDPIConfig:
        return setDpiConfig(module, sessionId, request, response);
    default:
        return TD_Status_InvalidCommandId;
    }
}

// Factory reset: the configuration back to its defaults; the DPI levels stay.
void reset(void *state, TD_SessionId sessionId)
{
    auto *module = static_cast<EmulatedMouseModule *>(state);
    if (sameConfig(module->config, kDefaultConfig))
        return;
    module->config = kDefaultConfig;
    notifyConfigChanged(module, sessionId);
}

} // namespace

extern const EmulatorModule emulatorMouseModule;
const EmulatorModule emulatorMouseModule = {
    "Mouse", TD_FeatureId_Mouse, sizeof(EmulatedMouseModule), construct, nullptr, dispatch,
    nullptr, reset,              nullptr,                     nullptr,
};

namespace {

void describe(const void *state, const EmulatorStateSink *sink)
{
    const auto *module = static_cast<const EmulatedMouseModule *>(state);
    void *user = sink->userData;
    static const char *const optionNames[] = {"AngleSnapping", "RippleControl", "MotionSync", "PowerSavingMode"};
    sink->beginObject(user, "mouse");
    sink->beginObject(user, "config");
    sink->integer(user, "sensitivity", module->config.sensitivity);
    sink->beginArray(user, "options");
    for (int bit = 0; bit < 8; ++bit) {
        if (!(module->config.options & (1u << bit)))
            continue;
        if (bit < int(sizeof optionNames / sizeof *optionNames))
            emulatorStateText(sink, nullptr, optionNames[bit]);
        else
            sink->integer(user, nullptr, 1 << bit);
    }
    sink->endArray(user);
    sink->integer(user, "liftOffDistance", module->config.liftOffDistance);
    sink->integer(user, "clickSpeed", module->config.clickSpeed);
    sink->integer(user, "responseTime", module->config.responseTime);
    sink->integer(user, "softSleep", module->config.softSleep);
    sink->integer(user, "deepSleep", module->config.deepSleep);
    sink->endObject(user);
    sink->beginArray(user, "dpiLevels");
    for (uint8_t index = 0; index < module->levelCount; ++index) {
        const DpiLevel &level = module->levels[index];
        sink->beginObject(user, nullptr);
        sink->integer(user, "value", level.value);
        sink->integer(user, "enabled", (level.flags & DpiEnabled) ? 1 : 0);
        sink->integer(user, "selected", (level.flags & DpiSelected) ? 1 : 0);
        sink->endObject(user);
    }
    sink->endArray(user);
    sink->endObject(user);
}

} // namespace

extern const EmulatorStateDescriber emulatorMouseState;
const EmulatorStateDescriber emulatorMouseState = describe;
