// OneCordDevice feature of an emulated device: a fixed identity record.

#include "protocol/emulator/EmulatorModule.h"

namespace {

// ProductCategory 2, ProductModel 0, HwRevision 0, SupplierId 1 and
// ProductionUnitCounter 26, packed as one big-endian 48-bit value (5, 10, 4,
// 5 and 24 bits from the top down).
const uint8_t kUniInfo[6] = {0x10, 0x00, 0x01, 0x00, 0x00, 0x1A};

struct EmulatedOneCordDeviceModule
{
    EmulatedDevice *device;
};

TD_Status getInfo(EmulatedOneCordDeviceModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    if (!emulatorRequireSize(module->device, request, 0, "Get info"))
        return TD_Status_InvalidSize;
    emulatorLogInfo(module->device, "Get info");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteBytes(&writer, kUniInfo, sizeof kUniInfo);
    return emulatorWriterFinish(&writer, response);
}

TD_Status dispatch(void *state, TD_SessionId, TD_CommandId commandId, const TD_Buffer *request,
                   TD_Buffer *response)
{
    auto *module = static_cast<EmulatedOneCordDeviceModule *>(state);
    switch (commandId) {
    case TD_OneCordDevice_Command_GetInfo:
        return getInfo(module, request, response);
    default:
        return TD_Status_InvalidCommandId;
    }
}

} // namespace

extern const EmulatorModule emulatorOneCordDeviceModule;
const EmulatorModule emulatorOneCordDeviceModule = {
    "OneCordDevice", TD_FeatureId_OneCordDevice, sizeof(EmulatedOneCordDeviceModule), nullptr, nullptr, dispatch,
    nullptr,         nullptr,                    nullptr,                             nullptr,
};
