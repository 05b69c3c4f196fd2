#pragma once

// Macros feature of an emulated device: the stored macros (configuration,
// name, events), the paged SetMacros and SetMacroEvents transactions, and the
// InputEvent notifications of posted key events. It records and plays nothing.

#include "protocol/emulator/EmulatorModule.h"
#include "protocol/wire/CommandIds.h"

#include <cstdint>

enum : uint8_t {
    EmulatorMacroEventMaxData = 4, // PointerMovement
};

typedef struct EmulatedMacroEvent
{
    struct EmulatedMacroEvent *next;
    uint8_t type; // TD_Macros_InputEventType, stored as sent
    uint8_t data[EmulatorMacroEventMaxData];
    uint8_t dataLength;
    uint16_t delay; // the 16-bit code as sent
} EmulatedMacroEvent;

typedef struct EmulatedMacro
{
    struct EmulatedMacro *next;
    uint16_t macroId;
    uint8_t playbackMode;
    uint8_t delayMode;
    uint16_t delay;
    EmulatorBytes name; // 0 to 255 bytes, not terminated
    EmulatedMacroEvent *eventsHead;
    EmulatedMacroEvent *eventsTail;
    uint16_t eventCount;
    bool kept; // named by the host in the open SetMacros transaction
} EmulatedMacro;

typedef struct EmulatedMacrosModule
{
    EmulatedDevice *device;
    EmulatedMacro *head; // in order of creation
    EmulatedMacro *tail;
    uint16_t count;

    bool setMacrosOpen;
    uint16_t setMacrosTotal;
    uint16_t setMacrosReceived;

    bool setEventsOpen;
    uint16_t setEventsMacroId;
    uint16_t setEventsTotal;
    uint16_t setEventsReceived;
} EmulatedMacrosModule;

extern const EmulatorModule emulatorMacrosModule;

// Data bytes that follow an event's type byte; 0 for an unknown type.
uint8_t emulatorMacroEventDataLength(uint8_t type);
