#include "protocol/emulator/EmulatorState.h"

#include <cstdio>
#include <cstring>

extern const EmulatorStateDescriber emulatorDeviceInfoState;
extern const EmulatorStateDescriber emulatorKeyboardState;
extern const EmulatorStateDescriber emulatorLightingsState;
extern const EmulatorStateDescriber emulatorMouseState;
extern const EmulatorStateDescriber emulatorNumpadState;
extern const EmulatorStateDescriber emulatorUsbDeviceState;
extern const EmulatorStateDescriber emulatorBindingsState;
extern const EmulatorStateDescriber emulatorMacrosState;
extern const EmulatorStateDescriber emulatorMediaDockState;

const EmulatorStateDescriber emulatorStateDescribers[EmulatorModule_Count] = {
    nullptr,                // Root
    nullptr,                // Dfu
    emulatorDeviceInfoState, // DeviceInfo
    nullptr,                // Storage
    nullptr,                // Hub
    emulatorUsbDeviceState, // UsbDevice
    emulatorKeyboardState,  // Keyboard
    emulatorLightingsState, // Lightings
    emulatorBindingsState,  // Bindings
    emulatorMacrosState,    // Macros
    emulatorMediaDockState, // MediaDock
    emulatorNumpadState,    // Numpad
    emulatorMouseState,     // Mouse
    nullptr,                // Sensors
    nullptr,                // Controls
    nullptr,                // DisplayUnit
    nullptr,                // Argb
    nullptr,                // Battery
    nullptr,                // Pairing
    nullptr,                // KeyValueStorage
    nullptr,                // OneCordDevice
};

void emulatorDescribeDevice(const EmulatedDevice *device, const EmulatorStateSink *sink)
{
    if (!device || !sink)
        return;
    sink->integer(sink->userData, "modelId", device->description.modelId);
    for (int index = 0; index < EmulatorModule_Count; ++index) {
        const EmulatorStateDescriber describe = emulatorStateDescribers[index];
        // A stand-in module in a slot has another state block.
        if (!describe || !device->modules || device->modules[index] != emulatorModuleTable[index])
            continue;
        if (const void *state = device->moduleStates[index])
            describe(state, sink);
    }
}

void emulatorStateText(const EmulatorStateSink *sink, const char *key, const char *text)
{
    sink->text(sink->userData, key, text, uint32_t(strlen(text)));
}

void emulatorStateColor(const EmulatorStateSink *sink, const char *key, uint8_t r, uint8_t g, uint8_t b)
{
    char text[8];
    snprintf(text, sizeof text, "#%02x%02x%02x", r, g, b);
    emulatorStateText(sink, key, text);
}
