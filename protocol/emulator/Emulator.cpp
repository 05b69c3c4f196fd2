// Emulated device core: creation and destruction, the request path, event
// routing, notifications and logging.

#include "protocol/emulator/EmulatorModule.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Which module an event kind concerns.
const EmulatorModuleIndex kEventTargets[EmulatorEvent_KindCount] = {
    EmulatorModule_MediaDock, // media-dock state
    EmulatorModule_Numpad,    // numpad state
    EmulatorModule_Macros,    // key press
    EmulatorModule_Macros,    // key release
    EmulatorModule_Battery,   // battery status
    EmulatorModule_Pairing,   // pairing state change
    EmulatorModule_Sensors,   // sensor value
    EmulatorModule_Hub,       // node connection
};

// Messages keep at most 96 characters; lines are prefix + message.
constexpr size_t kMessageBufferSize = 97;
constexpr size_t kLineBufferSize = 100;
constexpr size_t kPrefixLength = 3; // "I: ", "W: ", "C: ", "D: "

void logLine(const EmulatedDevice *device, const char *prefix, const char *format, va_list arguments)
{
    if (!device || !device->logCallback)
        return;
    // The message is formatted straight behind the prefix: one printf pass
    // per line, as every served command logs one.
    static_assert(kLineBufferSize >= kPrefixLength + kMessageBufferSize, "a whole message fits behind its prefix");
    char line[kLineBufferSize];
    memcpy(line, prefix, kPrefixLength);
    if (!strchr(format, '%')) {
        // Most served commands log a plain text: no printf pass at all.
        const size_t length = strnlen(format, kMessageBufferSize - 1);
        memcpy(line + kPrefixLength, format, length);
        line[kPrefixLength + length] = '\0';
    } else {
        vsnprintf(line + kPrefixLength, kMessageBufferSize, format, arguments);
    }
    device->logCallback(device->logUserData, line);
}

void destroyModules(EmulatedDevice *device)
{
    for (int index = EmulatorModule_Count - 1; index >= 0; --index) {
        void *state = device->moduleStates[index];
        if (!state)
            continue;
        const EmulatorModule *module = device->modules[index];
        if (module->destruct)
            module->destruct(state);
        free(state);
        device->moduleStates[index] = nullptr;
    }
}

bool describedFeature(const EmulatedDeviceDescription &description, TD_FeatureId featureId)
{
    if (!description.features || featureId == TD_FeatureId_Root)
        return true;
    for (uint8_t index = 0; index < description.featureCount; ++index) {
        if (description.features[index] == featureId)
            return true;
    }
    return false;
}

void *findModuleState(const EmulatedDevice *device, TD_FeatureId featureId, const EmulatorModule **module)
{
    for (int index = 0; index < EmulatorModule_Count; ++index) {
        const EmulatorModule *candidate = device->modules[index];
        if (candidate && device->moduleStates[index] && candidate->featureId == featureId) {
            if (module)
                *module = candidate;
            return device->moduleStates[index];
        }
    }
    return nullptr;
}

// The module in `index` when the device built it; its state goes to `state`.
const EmulatorModule *builtModule(const EmulatedDevice *device, EmulatorModuleIndex index, void **state)
{
    *state = device->moduleStates[index];
    const EmulatorModule *module = device->modules[index];
    return module && *state ? module : nullptr;
}

bool isOpenSessionRequest(const TD_Packet *request)
{
    return request->featureId == TD_FeatureId_Root && request->commandId == TD_Root_Command_OpenSession;
}

} // namespace

EmulatedDevice *emulatorCreateDeviceWithModules(void *userData, const EmulatedDeviceDescription *description,
                                                const EmulatedHubConfig *hubConfig,
                                                EmulatorSendCallback sendCallback, EmulatorLogCallback logCallback,
                                                const EmulatorModule *const *modules)
{
    auto *device = static_cast<EmulatedDevice *>(calloc(1, sizeof(EmulatedDevice)));
    if (!device)
        return nullptr;
    // Logging first, so that module constructors can log.
    device->logUserData = userData;
    device->logCallback = logCallback;
    if (description)
        device->description = *description;
    device->sendUserData = userData;
    device->sendCallback = sendCallback;
    device->modules = modules;
    device->workBuffer = static_cast<uint8_t *>(calloc(EmulatorWorkBufferSize, 1));
    if (!device->workBuffer) {
        free(device);
        return nullptr;
    }

    const EmulatedHubConfig noNodes = {nullptr, 0};
    EmulatedHubConfig hub = hubConfig ? *hubConfig : noNodes;
    if (!hub.nodes)
        hub.nodeCount = 0;

    for (int index = 0; index < EmulatorModule_Count; ++index) {
        const EmulatorModule *module = modules[index];
        if (!module || !describedFeature(device->description, module->featureId))
            continue;
        size_t size = module->stateSize < sizeof(EmulatedDevice *) ? sizeof(EmulatedDevice *) : module->stateSize;
        void *state = calloc(1, size);
        if (!state) {
            destroyModules(device);
            free(device->workBuffer);
            free(device);
            return nullptr;
        }
        memcpy(state, &device, sizeof device);
        device->moduleStates[index] = state;
        if (module->construct)
            module->construct(state, device, &hub);
    }
    emulatorLogInfo(device, "Construct device");
    return device;
}

EmulatedDevice *emulatorCreateDevice(void *userData, const EmulatedDeviceDescription *description,
                                     const EmulatedHubConfig *hubConfig, EmulatorSendCallback sendCallback,
                                     EmulatorLogCallback logCallback)
{
    return emulatorCreateDeviceWithModules(userData, description, hubConfig, sendCallback, logCallback,
                                           emulatorModuleTable);
}

void emulatorDestroyDevice(EmulatedDevice *device)
{
    if (!device)
        return;
    emulatorLogInfo(device, "Destruct device");
    free(device->workBuffer);
    device->workBuffer = nullptr;
    destroyModules(device);
    free(device);
}

void emulatorHandleRequest(EmulatedDevice *device, TD_SessionId sessionId, const TD_Packet *request,
                           TD_Packet *response)
{
    if (!device || !request || !response)
        return;
    response->requestId = request->requestId;
    response->featureId = request->featureId;
    response->commandId = request->commandId;

    TD_Buffer requestPayload = {request->parameters, request->parameters ? request->parametersLength : uint16_t(0)};
    const uint16_t capacity = response->parameters ? response->parametersLength : 0;
    TD_Buffer responsePayload = {response->parameters, capacity};

    TD_Status status;
    if (request->requestId == 0) {
        status = TD_Status_InvalidRequestId;
    } else if (isOpenSessionRequest(request) || isOpenSession(device, sessionId)) {
        const EmulatorModule *module = nullptr;
        void *state = findModuleState(device, request->featureId, &module);
        if (!state) {
            status = TD_Status_InvalidFeatureId;
        } else {
            status = module->dispatch(state, sessionId, request->commandId, &requestPayload, &responsePayload);
            if (status == TD_Status_Success && responsePayload.length > capacity) {
                // A handler that wrote by hand beyond the buffer; never hand that on.
                emulatorLogWarning(device, "%s answer does not fit the response buffer", module->name);
                status = TD_Status_InvalidSize;
            }
        }
    } else {
        status = TD_Status_InvalidSessionId;
    }

    response->status = status;
    response->parametersLength = status == TD_Status_Success ? responsePayload.length : 0;
}

void emulatorPostEvent(EmulatedDevice *device, uint8_t kind, const EmulatorEvent *event)
{
    if (!device || !event || kind >= EmulatorEvent_KindCount)
        return;
    void *state = nullptr;
    const EmulatorModule *module = builtModule(device, kEventTargets[kind], &state);
    if (module && module->postEvent)
        module->postEvent(state, kind, event);
}

void emulatorGetNodes(EmulatedDevice *device, TD_Buffer *out)
{
    if (!out)
        return;
    const uint16_t room = out->data ? out->length : 0;
    out->length = 0;
    if (!device)
        return;
    void *state = nullptr;
    const EmulatorModule *module = builtModule(device, EmulatorModule_Hub, &state);
    if (!module || !module->nodeAt)
        return;
    auto *entries = reinterpret_cast<EmulatorNodeEntry *>(out->data);
    uint16_t count = 0;
    while (count < room && module->nodeAt(state, count, &entries[count]))
        ++count;
    out->length = count;
}

uint8_t emulatorTakeUpgradeEvents(EmulatedDevice *device)
{
    if (!device)
        return 0;
    const uint8_t events = device->upgradeEvents;
    device->upgradeEvents = 0;
    return events;
}

uint32_t emulatorFirmwareVersion(const EmulatedDevice *device)
{
    return device ? device->description.firmwareVersion : 0;
}

EmulatedDevice *emulatorFindNode(EmulatedDevice *device, uint8_t nodeId)
{
    if (!device)
        return nullptr;
    void *state = nullptr;
    const EmulatorModule *module = builtModule(device, EmulatorModule_Hub, &state);
    if (!module || !module->findNode)
        return nullptr;
    return module->findNode(state, nodeId);
}

bool emulatorHasFeature(const EmulatedDevice *device, TD_FeatureId featureId)
{
    return device && findModuleState(device, featureId, nullptr) != nullptr;
}

void *emulatorModuleState(const EmulatedDevice *device, EmulatorModuleIndex index)
{
    if (!device || index >= EmulatorModule_Count)
        return nullptr;
    return device->moduleStates[index];
}

void emulatorResetModule(EmulatedDevice *device, EmulatorModuleIndex index, TD_SessionId sessionId)
{
    void *state = emulatorModuleState(device, index);
    if (state && device->modules[index]->reset)
        device->modules[index]->reset(state, sessionId);
}

uint16_t emulatorEncodeSmallPayload(TD_Buffer *buffer, const void *data)
{
    const auto *payload = static_cast<const EmulatorSmallPayload *>(data);
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteBytes(&writer, payload->bytes, payload->length);
    buffer->length = emulatorWriterLength(&writer);
    return buffer->length;
}

void emulatorNotifySession(EmulatedDevice *device, TD_SessionId sessionId, TD_FeatureId featureId,
                           TD_CommandId notificationId, EmulatorNotificationEncoder encoder, const void *data)
{
    if (!device || !device->sendCallback || !device->workBuffer)
        return;
    TD_Buffer payload = {device->workBuffer, EmulatorWorkBufferSize};
    if (encoder)
        encoder(&payload, data);
    else
        payload.length = 0;
    if (payload.length > EmulatorWorkBufferSize)
        payload.length = EmulatorWorkBufferSize;

    TD_Packet packet;
    packet.status = TD_Status_Success;
    packet.requestId = 0;
    packet.featureId = featureId;
    packet.commandId = notificationId;
    packet.parameters = device->workBuffer;
    packet.parametersLength = payload.length;
    device->sendCallback(device->sendUserData, sessionId, &packet);
}

void emulatorNotifyAll(EmulatedDevice *device, TD_FeatureId featureId, TD_CommandId notificationId,
                       EmulatorNotificationEncoder encoder, const void *data)
{
    if (!device)
        return;
    // A send callback may re-enter the device (a hub pumping its nodes) and
    // change the list; walk a copy and skip sessions closed meanwhile.
    TD_SessionId ids[EmulatorMaxSessions];
    const uint8_t count = emulatorSessionCount(device);
    for (uint8_t index = 0; index < count; ++index)
        ids[index] = emulatorSessionAt(device, index);
    for (uint8_t index = 0; index < count; ++index) {
        if (isOpenSession(device, ids[index]))
            emulatorNotifySession(device, ids[index], featureId, notificationId, encoder, data);
    }
}

#define EMULATOR_DEFINE_LOG_FUNCTION(name, prefix)                        \
    void name(const EmulatedDevice *device, const char *format, ...)      \
    {                                                                     \
        static_assert(sizeof(prefix) == kPrefixLength + 1);               \
        va_list arguments;                                                \
        va_start(arguments, format);                                      \
        logLine(device, prefix, format, arguments);                       \
        va_end(arguments);                                                \
    }

EMULATOR_DEFINE_LOG_FUNCTION(emulatorLogInfo, "I: ")
EMULATOR_DEFINE_LOG_FUNCTION(emulatorLogWarning, "W: ")
EMULATOR_DEFINE_LOG_FUNCTION(emulatorLogCritical, "C: ")
EMULATOR_DEFINE_LOG_FUNCTION(emulatorLogDebug, "D: ")

#undef EMULATOR_DEFINE_LOG_FUNCTION

bool emulatorRequireActive(const EmulatedDevice *device, TD_SessionId sessionId, const char *operation)
{
    if (isActiveSession(device, sessionId))
        return true;
    emulatorLogWarning(device, "%s failed. Current session is not active", operation);
    return false;
}

bool emulatorRequireSize(const EmulatedDevice *device, const TD_Buffer *request, uint16_t size,
                         const char *operation)
{
    if (request && request->length == size)
        return true;
    emulatorLogWarning(device, "%s failed. Invalid size", operation);
    return false;
}

bool emulatorRequireMinSize(const EmulatedDevice *device, const TD_Buffer *request, uint16_t minimum,
                            const char *operation)
{
    if (request && request->length >= minimum)
        return true;
    emulatorLogWarning(device, "%s failed. Invalid size", operation);
    return false;
}
