// Root feature of an emulated device.

#include "protocol/emulator/modules/SessionModule.h"

#include <cstring>

namespace {

constexpr uint32_t kTandemVersion = 0x01000019; // BCD 1.0.19
constexpr uint8_t kStateChangeTimeout = 10;
constexpr uint8_t kSessionTimeout = 0;

struct SupportedFeature
{
    TD_FeatureId featureId;
    uint8_t value;
};

// Hub and KeyValueStorage are answered but not listed. Without a feature list
// in the description the whole table is listed; with one, the entries it names.
constexpr SupportedFeature kSupportedFeatures[] = {
    {TD_FeatureId_Root, 2},          {TD_FeatureId_DFU, 1},
    {TD_FeatureId_DeviceInfo, 1},    {TD_FeatureId_Storage, 1},
    {TD_FeatureId_UsbDevice, 1},     {TD_FeatureId_Keyboard, 1},
    {TD_FeatureId_Lightings, 1},     {TD_FeatureId_Bindings, 1},
    {TD_FeatureId_Macros, 1},        {TD_FeatureId_MediaDockModule, 1},
    {TD_FeatureId_NumpadModule, 1},  {TD_FeatureId_Mouse, 1},
    {TD_FeatureId_Sensors, 1},       {TD_FeatureId_Controls, 1},
    {TD_FeatureId_DisplayUnit, 1},   {TD_FeatureId_ArgbDevice, 1},
    {TD_FeatureId_Battery, 1},       {TD_FeatureId_Pairing, 1},
    {TD_FeatureId_OneCordDevice, 1},
};
constexpr uint8_t kSupportedFeatureCount = sizeof kSupportedFeatures / sizeof kSupportedFeatures[0];
static_assert(kSupportedFeatureCount == 19, "the supported-features table has 19 entries");

EmulatedSessionModule *sessionModule(const EmulatedDevice *device)
{
    return static_cast<EmulatedSessionModule *>(emulatorModuleState(device, EmulatorModule_Root));
}

int findSession(const EmulatedSessionModule *module, TD_SessionId id)
{
    for (int index = 0; index < module->sessionCount; ++index) {
        if (module->sessions[index].id == id)
            return index;
    }
    return -1;
}

int findPending(const EmulatedSessionModule *module, TD_SessionId id)
{
    for (int index = 0; index < module->pendingCount; ++index) {
        if (module->pending[index].sessionId == id)
            return index;
    }
    return -1;
}

TD_SessionId nextSessionId(TD_SessionId id)
{
    return id == EmulatorMaxSessions ? TD_SessionId(1) : TD_SessionId(id + 1);
}

// ---- Notifications (they log nothing of their own) ----

void notifySessionStateChanged(EmulatedSessionModule *module, TD_SessionId target, uint8_t state)
{
    const EmulatorSmallPayload payload = {{state}, 1};
    emulatorNotifySession(module->device, target, TD_FeatureId_Root, TD_Root_Notification_SessionStateChanged,
                          emulatorEncodeSmallPayload, &payload);
}

void notifyActiveSessionChanged(EmulatedSessionModule *module, const EmulatedSession &active)
{
    const EmulatorSmallPayload payload = {{active.id, 0, active.clientType}, 3};
    emulatorNotifyAll(module->device, TD_FeatureId_Root, TD_Root_Notification_ActiveSessionChanged,
                      emulatorEncodeSmallPayload, &payload);
}

void notifyStateChangeRequested(EmulatedSessionModule *module, const EmulatedSession &requester,
                                uint8_t requestedState)
{
    if (module->sessionCount == 0)
        return;
    const EmulatorSmallPayload payload = {{requester.id, requester.clientType, requestedState, kStateChangeTimeout}, 4};
    emulatorNotifySession(module->device, module->sessions[0].id, TD_FeatureId_Root,
                          TD_Root_Notification_StateChangeRequested, emulatorEncodeSmallPayload, &payload);
}

void notifyStateChangeDecision(EmulatedSessionModule *module, TD_SessionId requester, uint8_t requestedState,
                               uint8_t decision)
{
    const EmulatorSmallPayload payload = {{requester, requestedState, decision}, 3};
    emulatorNotifySession(module->device, requester, TD_FeatureId_Root, TD_Root_Notification_StateChangeDecision,
                          emulatorEncodeSmallPayload, &payload);
}

// ---- Commands ----

TD_Status openSession(EmulatedSessionModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                      TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireSize(device, request, 5, "Open session"))
        return TD_Status_InvalidSize;
    if (sessionId != 0) {
        emulatorLogWarning(device, "Open session failed. Invalid session id");
        return TD_Status_InvalidSessionId;
    }
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint32_t connectionId = emulatorReadU32(&reader);
    const uint8_t clientType = emulatorReadU8(&reader);
    emulatorLogInfo(device, "Open session. Connection id: %u, client type", unsigned(connectionId));
    if (module->sessionCount >= EmulatorMaxSessions) {
        emulatorLogWarning(device, "Open session failed. All ids are busy");
        return TD_Status_InvalidState;
    }
    // Ids count upwards across the device's life and skip open ones, so a
    // closed id comes back only after the counter wrapped.
    TD_SessionId id = nextSessionId(module->lastAssignedId);
    while (findSession(module, id) >= 0)
        id = nextSessionId(id);

    EmulatorPayloadWriter writer = emulatorWriter(response);
    const bool active = module->sessionCount == 0;
    emulatorWriteU32(&writer, connectionId);
    emulatorWriteU8(&writer, id);
    emulatorWriteU8(&writer, active ? TD_Root_SessionState_Active : TD_Root_SessionState_Inactive);
    emulatorWriteU8(&writer, kSessionTimeout);
    if (!emulatorWriterOk(&writer))
        return emulatorWriterFinish(&writer, response); // nothing opened for an answer that cannot be sent

    EmulatedSession &session = module->sessions[module->sessionCount++];
    session.id = id;
    session.clientType = clientType;
    module->lastAssignedId = id;
    if (active) {
        emulatorLogInfo(device, "Session opened. Id: %u, state active", unsigned(id));
        notifyActiveSessionChanged(module, session);
    } else {
        emulatorLogInfo(device, "Session opened. Id: %u, state inactive", unsigned(id));
    }
    return emulatorWriterFinish(&writer, response);
}

TD_Status closeSession(EmulatedSessionModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                       TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireSize(device, request, 0, "Close session"))
        return TD_Status_InvalidSize;
    const int index = findSession(module, sessionId);
    if (index < 0) {
        emulatorLogWarning(device, "Close session failed. Invalid session id");
        return TD_Status_InvalidSessionId;
    }
    emulatorLogInfo(device, "Close sesion. SID %d", int(sessionId));
    memmove(&module->sessions[index], &module->sessions[index + 1],
            sizeof(EmulatedSession) * size_t(module->sessionCount - index - 1));
    --module->sessionCount;
    // The closed session's pending request stays.
    if (index == 0 && module->sessionCount > 0) {
        const EmulatedSession head = module->sessions[0];
        notifySessionStateChanged(module, head.id, TD_Root_SessionState_Active);
        notifyActiveSessionChanged(module, head);
    }
    response->length = 0;
    return TD_Status_Success;
}

TD_Status keepAlive(EmulatedSessionModule *module, TD_SessionId, const TD_Buffer *request, TD_Buffer *response)
{
    if (!emulatorRequireSize(module->device, request, 0, "Keep alive"))
        return TD_Status_InvalidSize;
    emulatorLogInfo(module->device, "Keep alive");
    response->length = 0;
    return TD_Status_Success;
}

TD_Status getSupportedFeatures(EmulatedSessionModule *module, TD_SessionId, const TD_Buffer *request,
                               TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireSize(device, request, 1, "Get supported features"))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint8_t offset = emulatorReadU8(&reader);
    SupportedFeature listed[kSupportedFeatureCount];
    uint8_t listedCount = 0;
    for (const SupportedFeature &feature : kSupportedFeatures) {
        if (!device->description.features || emulatorHasFeature(device, feature.featureId))
            listed[listedCount++] = feature;
    }
    if (offset >= listedCount) {
        emulatorLogInfo(device, "Invalid start offset %d for Get supported features", int(offset));
        return TD_Status_InvalidParameter;
    }
    emulatorLogInfo(device, "Get supported features");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU8(&writer, listedCount);
    // A page: as many entries from the offset on as the capacity takes.
    for (uint8_t index = offset; index < listedCount && emulatorWriterRoom(&writer) >= 2; ++index) {
        emulatorWriteU8(&writer, listed[index].featureId);
        emulatorWriteU8(&writer, listed[index].value);
    }
    return emulatorWriterFinish(&writer, response);
}

TD_Status getTandemVersion(EmulatedSessionModule *module, TD_SessionId, const TD_Buffer *request,
                           TD_Buffer *response)
{
    if (!emulatorRequireSize(module->device, request, 0, "Get Tandem version"))
        return TD_Status_InvalidSize;
    emulatorLogInfo(module->device, "Get Tandem version");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU32(&writer, kTandemVersion);
    return emulatorWriterFinish(&writer, response);
}

TD_Status getActiveSessionInfo(EmulatedSessionModule *module, TD_SessionId, const TD_Buffer *request,
                               TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireSize(device, request, 0, "Get active session info"))
        return TD_Status_InvalidSize;
    if (module->sessionCount == 0) {
        emulatorLogWarning(device, "Get active session info failed. Invalid state");
        return TD_Status_InvalidState;
    }
    emulatorLogInfo(device, "Get active session info");
    const EmulatedSession &active = module->sessions[0];
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU8(&writer, active.id);
    emulatorWriteU8(&writer, 0);
    emulatorWriteU8(&writer, active.clientType);
    return emulatorWriterFinish(&writer, response);
}

TD_Status requestStateChange(EmulatedSessionModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                             TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireSize(device, request, 1, "Request state change"))
        return TD_Status_InvalidSize;
    if (findPending(module, sessionId) >= 0) {
        emulatorLogWarning(device, "Request state change failed. Already requested");
        return TD_Status_InvalidState;
    }
    const int index = findSession(module, sessionId);
    if (index < 0 || module->pendingCount >= EmulatorMaxSessions)
        return TD_Status_InvalidSessionId; // the request path admits open sessions only
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint8_t requestedState = emulatorReadU8(&reader);
    module->pending[module->pendingCount++] = {sessionId, requestedState};
    const EmulatedSession requester = module->sessions[index];
    notifyStateChangeRequested(module, requester, requestedState);
    response->length = 0;
    return TD_Status_Success;
}

TD_Status sendStateChangeDecision(EmulatedSessionModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                                  TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireSize(device, request, 2, "Send state change decision"))
        return TD_Status_InvalidSize;
    if (!isActiveSession(device, sessionId)) {
        emulatorLogWarning(device, "Send state change decision failed");
        return TD_Status_NotActive;
    }
    EmulatorPayloadReader reader = emulatorReader(request);
    const TD_SessionId requester = emulatorReadU8(&reader);
    const uint8_t decision = emulatorReadU8(&reader);
    const int pendingIndex = findPending(module, requester);
    if (pendingIndex < 0) {
        emulatorLogWarning(device, "Send state change decision failed");
        return TD_Status_InvalidState;
    }
    const uint8_t requestedState = module->pending[pendingIndex].requestedState;

    // Only a requester that is not already the head changes hands.
    bool madeActive = false;
    const int sessionIndex = findSession(module, requester);
    if (decision == TD_Root_Decision_Accept && requestedState == TD_Root_SessionState_Active && sessionIndex > 0) {
        const EmulatedSession moved = module->sessions[sessionIndex];
        memmove(&module->sessions[1], &module->sessions[0], sizeof(EmulatedSession) * size_t(sessionIndex));
        module->sessions[0] = moved;
        madeActive = true;
    }
    notifyStateChangeDecision(module, requester, requestedState, decision);
    // Looked up again: the send callback may have re-entered the device.
    const int stillPending = findPending(module, requester);
    if (stillPending >= 0) {
        memmove(&module->pending[stillPending], &module->pending[stillPending + 1],
                sizeof(PendingStateChangeRequest) * size_t(module->pendingCount - stillPending - 1));
        --module->pendingCount;
    }
    if (madeActive) {
        const int index = findSession(module, requester);
        if (index >= 0) {
            const EmulatedSession active = module->sessions[index];
            notifyActiveSessionChanged(module, active);
            notifySessionStateChanged(module, active.id, TD_Root_SessionState_Active);
            notifySessionStateChanged(module, sessionId, TD_Root_SessionState_Inactive);
        }
    }
    response->length = 0;
    return TD_Status_Success;
}

// ---- Module ----

void construct(void *state, EmulatedDevice *device, const EmulatedHubConfig *)
{
    auto *module = static_cast<EmulatedSessionModule *>(state);
    module->device = device;
    module->sessionCount = 0;
    module->lastAssignedId = 0;
    module->pendingCount = 0;
}

TD_Status dispatch(void *state, TD_SessionId sessionId, TD_CommandId commandId, const TD_Buffer *request,
                   TD_Buffer *response)
{
    auto *module = static_cast<EmulatedSessionModule *>(state);
    switch (commandId) {
    case TD_Root_Command_OpenSession:
        return openSession(module, sessionId, request, response);
    case TD_Root_Command_CloseSession:
        return closeSession(module, sessionId, request, response);
    case TD_Root_Command_KeepAlive:
        return keepAlive(module, sessionId, request, response);
    case TD_Root_Command_GetSupportedFeatures:
        return getSupportedFeatures(module, sessionId, request, response);
    case TD_Root_Command_GetTandemVersion:
        return getTandemVersion(module, sessionId, request, response);
    case TD_Root_Command_GetActiveSessionInfo:
        return getActiveSessionInfo(module, sessionId, request, response);
    case TD_Root_Command_RequestStateChange:
        return requestStateChange(module, sessionId, request, response);
    case TD_Root_Command_SendStateChangeDecision:
        return sendStateChangeDecision(module, sessionId, request, response);
    default:
        return TD_Status_InvalidCommandId;
    }
}

} // namespace

const EmulatorModule emulatorSessionModule = {
    "Root", TD_FeatureId_Root, sizeof(EmulatedSessionModule), construct, nullptr, dispatch,
    nullptr, nullptr,           nullptr,                       nullptr,
};

bool isOpenSession(const EmulatedDevice *device, TD_SessionId sessionId)
{
    const EmulatedSessionModule *module = sessionModule(device);
    return module && sessionId != 0 && findSession(module, sessionId) >= 0;
}

bool isActiveSession(const EmulatedDevice *device, TD_SessionId sessionId)
{
    const EmulatedSessionModule *module = sessionModule(device);
    return module && module->sessionCount > 0 && module->sessions[0].id == sessionId;
}

uint8_t emulatorSessionCount(const EmulatedDevice *device)
{
    const EmulatedSessionModule *module = sessionModule(device);
    return module ? module->sessionCount : 0;
}

TD_SessionId emulatorSessionAt(const EmulatedDevice *device, uint8_t index)
{
    const EmulatedSessionModule *module = sessionModule(device);
    return module && index < module->sessionCount ? module->sessions[index].id : TD_SessionId(0);
}

void emulatorClearSessions(EmulatedDevice *device)
{
    if (EmulatedSessionModule *module = sessionModule(device))
        module->sessionCount = 0;
}
