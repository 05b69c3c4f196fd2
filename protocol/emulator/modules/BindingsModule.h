#pragma once

// Bindings feature of an emulated device: one action per key and the bindings
// switch. The device executes nothing; it stores, answers and notifies.

#include "protocol/emulator/EmulatorModule.h"
#include "protocol/wire/CommandIds.h"

#include <cstdint>

enum EmulatorBindingsChange : uint8_t {
    EmulatorBindings_Added = 0,
    EmulatorBindings_Changed = 1,
    EmulatorBindings_Cleared = 2,
};

typedef struct EmulatedBinding
{
    struct EmulatedBinding *next;
    uint16_t keyId;
    uint8_t actionType;
    EmulatorBytes actionData; // the bytes after the type, as received
} EmulatedBinding;

typedef struct EmulatedBindingsModule
{
    EmulatedDevice *device;
    EmulatedBinding *head; // in order of creation
    EmulatedBinding *tail;
    uint16_t count;
    uint8_t state; // TD_Bindings_State, stored as sent
} EmulatedBindingsModule;

extern const EmulatorModule emulatorBindingsModule;

// True when `data` is what SetBinding accepts after an action of `type`.
bool emulatorBindingActionDataValid(uint8_t type, const uint8_t *data, uint16_t length);

// Raises ActionFired (key, flags, action type and data) to every open session.
// No posted event leads here; a device-side test may call it directly.
void emulatorBindingsFireAction(EmulatedDevice *device, uint16_t keyId, uint8_t flags, uint8_t actionType,
                                const uint8_t *actionData, uint16_t actionLength);
