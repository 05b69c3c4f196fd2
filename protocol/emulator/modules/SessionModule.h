#pragma once

// Root feature of an emulated device: sessions, keep-alive, protocol version,
// supported features and the arbitration of the one active session (the head
// of the session list) that alone may change device state.

#include "protocol/emulator/EmulatorModule.h"
#include "protocol/wire/CommandIds.h"

#include <cstdint>

enum : uint16_t {
    EmulatorMaxSessions = 255, // ids 1 to 255; 0 never names a session
};

typedef struct EmulatedSession
{
    TD_SessionId id;
    uint8_t clientType; // TD_Root_ClientType, stored as sent
} EmulatedSession;

typedef struct PendingStateChangeRequest
{
    TD_SessionId sessionId;
    uint8_t requestedState; // TD_Root_SessionState, stored as sent
} PendingStateChangeRequest;

typedef struct EmulatedSessionModule
{
    EmulatedDevice *device;
    EmulatedSession sessions[EmulatorMaxSessions]; // head = active session
    uint8_t sessionCount;
    TD_SessionId lastAssignedId;
    PendingStateChangeRequest pending[EmulatorMaxSessions]; // at most one per session id
    uint8_t pendingCount;
} EmulatedSessionModule;

extern const EmulatorModule emulatorSessionModule;

// Non-zero and in the session list.
bool isOpenSession(const EmulatedDevice *device, TD_SessionId sessionId);
// The head of a non-empty session list.
bool isActiveSession(const EmulatedDevice *device, TD_SessionId sessionId);

// The session list in order, the active session first.
uint8_t emulatorSessionCount(const EmulatedDevice *device);
// 0 past the end.
TD_SessionId emulatorSessionAt(const EmulatedDevice *device, uint8_t index);

// Drops every session at once, without notifications (a disconnected hub
// node); pending state-change requests stay.
void emulatorClearSessions(EmulatedDevice *device);
