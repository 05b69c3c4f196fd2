// The feature modules an emulated device is built from, one slot per
// EmulatorModuleIndex in the order of construction. A module not built yet
// stays nullptr: its feature then answers InvalidFeatureId, as an unsupported
// feature does. To add a module, declare its descriptor here and put its
// address in its slot.

#include "protocol/emulator/EmulatorModule.h"

extern const EmulatorModule emulatorSessionModule;
extern const EmulatorModule emulatorDeviceInfoModule;
extern const EmulatorModule emulatorStorageModule;
extern const EmulatorModule emulatorHubModule;
extern const EmulatorModule emulatorUsbDeviceModule;
extern const EmulatorModule emulatorKeyboardModule;
extern const EmulatorModule emulatorMouseModule;
extern const EmulatorModule emulatorBatteryModule;
extern const EmulatorModule emulatorPairingModule;
extern const EmulatorModule emulatorOneCordDeviceModule;
extern const EmulatorModule emulatorBindingsModule;
extern const EmulatorModule emulatorMacrosModule;
extern const EmulatorModule emulatorMediaDockModule;
extern const EmulatorModule emulatorNumpadModule;
extern const EmulatorModule emulatorDisplayUnitModule;
extern const EmulatorModule emulatorLightingsModule;
extern const EmulatorModule emulatorSensorsModule;
extern const EmulatorModule emulatorControlsModule;
extern const EmulatorModule emulatorArgbDeviceModule;
extern const EmulatorModule emulatorDfuModule;
extern const EmulatorModule emulatorKeyValueStorageModule;

const EmulatorModule *const emulatorModuleTable[EmulatorModule_Count] = {
    &emulatorSessionModule, // EmulatorModule_Root
    &emulatorDfuModule,     // EmulatorModule_Dfu
    &emulatorDeviceInfoModule, // EmulatorModule_DeviceInfo
    &emulatorStorageModule, // EmulatorModule_Storage
    &emulatorHubModule,     // EmulatorModule_Hub
    &emulatorUsbDeviceModule, // EmulatorModule_UsbDevice
    &emulatorKeyboardModule, // EmulatorModule_Keyboard
    &emulatorLightingsModule, // EmulatorModule_Lightings
    &emulatorBindingsModule, // EmulatorModule_Bindings
    &emulatorMacrosModule,  // EmulatorModule_Macros
    &emulatorMediaDockModule, // EmulatorModule_MediaDock
    &emulatorNumpadModule,  // EmulatorModule_Numpad
    &emulatorMouseModule,   // EmulatorModule_Mouse
    &emulatorSensorsModule, // EmulatorModule_Sensors
    &emulatorControlsModule, // EmulatorModule_Controls
    &emulatorDisplayUnitModule, // EmulatorModule_DisplayUnit
    &emulatorArgbDeviceModule, // EmulatorModule_Argb
    &emulatorBatteryModule, // EmulatorModule_Battery
    &emulatorPairingModule, // EmulatorModule_Pairing
    &emulatorKeyValueStorageModule, // EmulatorModule_KeyValueStorage
    &emulatorOneCordDeviceModule, // EmulatorModule_OneCordDevice
};
