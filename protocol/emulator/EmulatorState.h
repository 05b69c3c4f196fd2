#pragma once

// What an emulated device holds, described for the emulation's state file
// (a test seam: see protocol/emulation/EmulatorStateFile.h). Each module
// that has something to show writes it through a sink of nested objects and
// arrays; the device layer never reads any of it.
//
// A module adds its describer in its own file:
//
//     extern const EmulatorStateDescriber emulatorLightingsState;
//     const EmulatorStateDescriber emulatorLightingsState = describe;
//
// and puts it in its slot of protocol/emulator/StateTable.cpp. The
// describer opens one object named after its feature ("lighting") and fills
// it; it must not change the module's state or raise notifications.

#include "protocol/emulator/EmulatorModule.h"

#include <cstdint>

// Keys are null inside an array and zero-terminated otherwise; texts are
// UTF-8 (lengths in bytes, not terminated). The sink copies what it keeps.
typedef struct EmulatorStateSink
{
    void *userData;
    void (*beginObject)(void *userData, const char *key);
    void (*endObject)(void *userData);
    void (*beginArray)(void *userData, const char *key);
    void (*endArray)(void *userData);
    void (*integer)(void *userData, const char *key, int64_t value);
    void (*text)(void *userData, const char *key, const char *text, uint32_t length);
    // Stored as the SHA-256 of the bytes, with their size.
    void (*bytesHash)(void *userData, const char *key, const uint8_t *data, uint64_t size);
} EmulatorStateSink;

typedef void (*EmulatorStateDescriber)(const void *moduleState, const EmulatorStateSink *sink);

// One slot per module of the shipped table; null: the module shows nothing.
extern const EmulatorStateDescriber emulatorStateDescribers[EmulatorModule_Count];

// Writes the device's own fields ("modelId") and an object per module with a
// describer. A device built with another module table shows only the slots
// that hold the shipped modules.
void emulatorDescribeDevice(const EmulatedDevice *device, const EmulatorStateSink *sink);

// Helpers for describers.
void emulatorStateText(const EmulatorStateSink *sink, const char *key, const char *text);
// "#rrggbb".
void emulatorStateColor(const EmulatorStateSink *sink, const char *key, uint8_t r, uint8_t g, uint8_t b);
