// Storage feature of an emulated device: a block of user data, written and
// read by offset, held in memory only.

#include "protocol/emulator/EmulatorModule.h"

#include <cstring>

namespace {

enum : uint16_t {
    RangeHeaderSize = 4, // offset u16, length u16
};

struct EmulatedStorageModule
{
    EmulatedDevice *device;
    EmulatorBytes userData;
};

// The end of a range must stay below the storage size, so the block's last
// byte is never reached.
bool rangeFits(const EmulatedStorageModule *module, uint16_t offset, uint16_t length)
{
    return uint64_t(offset) + length < module->userData.length;
}

TD_Status getStorageInfo(EmulatedStorageModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    if (!emulatorRequireSize(module->device, request, 0, "Get storage info"))
        return TD_Status_InvalidSize;
    emulatorLogInfo(module->device, "Get storage info");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU32(&writer, uint32_t(module->userData.length));
    return emulatorWriterFinish(&writer, response);
}

TD_Status writeUserData(EmulatedStorageModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                        TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireActive(device, sessionId, "Write user data"))
        return TD_Status_NotActive;
    if (request->length <= RangeHeaderSize) {
        emulatorLogWarning(device, "Write user data failed. Invalid size");
        return TD_Status_InvalidSize;
    }
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint16_t offset = emulatorReadU16(&reader);
    const uint16_t length = emulatorReadU16(&reader);
    if (emulatorReaderRemaining(&reader) != length) {
        emulatorLogWarning(device, "Write user data failed. Invalid size");
        return TD_Status_InvalidSize;
    }
    if (length == 0) {
        emulatorLogWarning(device, "Write user data failed. No data");
        return TD_Status_InvalidParameter;
    }
    if (!rangeFits(module, offset, length)) {
        emulatorLogWarning(device, "Write user data failed. Out of memory");
        return TD_Status_InvalidParameter;
    }
    emulatorLogInfo(device, "Write user data. Offset %d, size %d", int(offset), int(length));
    memcpy(module->userData.data + offset, reader.data + reader.offset, length);
    response->length = 0;
    return TD_Status_Success;
}

TD_Status readUserData(EmulatedStorageModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireSize(device, request, RangeHeaderSize, "Read user data"))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint16_t offset = emulatorReadU16(&reader);
    const uint16_t length = emulatorReadU16(&reader);
    if (length == 0) {
        emulatorLogWarning(device, "Read user data failed. No data");
        return TD_Status_InvalidParameter;
    }
    if (!rangeFits(module, offset, length)) {
        emulatorLogWarning(device, "Read user data failed. Invalid size");
        return TD_Status_InvalidParameter;
    }
    if (!response->data || response->length < length) {
        emulatorLogWarning(device, "Read user data failed. Invalid response buffer");
        return TD_Status_InvalidParameter;
    }
    emulatorLogInfo(device, "Read user data. Offset %d, size %d", int(offset), int(length));
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteBytes(&writer, module->userData.data + offset, length);
    return emulatorWriterFinish(&writer, response);
}

void construct(void *state, EmulatedDevice *device, const EmulatedHubConfig *)
{
    auto *module = static_cast<EmulatedStorageModule *>(state);
    module->userData = emulatorBytesCreate(device->description.userDataStorageSize);
}

void destruct(void *state)
{
    emulatorBytesFree(&static_cast<EmulatedStorageModule *>(state)->userData);
}

TD_Status dispatch(void *state, TD_SessionId sessionId, TD_CommandId commandId, const TD_Buffer *request,
                   TD_Buffer *response)
{
    auto *module = static_cast<EmulatedStorageModule *>(state);
    switch (commandId) {
    case TD_Storage_Command_GetStorageInfo:
        return getStorageInfo(module, request, response);
    case TD_Storage_Command_WriteUserData:
        return writeUserData(module, sessionId, request, response);
    case TD_Storage_Command_ReadUserData:
        return readUserData(module, request, response);
    default:
        return TD_Status_InvalidCommandId;
    }
}

} // namespace

extern const EmulatorModule emulatorStorageModule;
const EmulatorModule emulatorStorageModule = {
    "Storage", TD_FeatureId_Storage, sizeof(EmulatedStorageModule), construct, destruct, dispatch,
    nullptr,   nullptr,              nullptr,                        nullptr,
};
