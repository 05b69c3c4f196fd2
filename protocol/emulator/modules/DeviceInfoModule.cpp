// DeviceInfo feature of an emulated device: the identity from the
// description, a serial number the host may overwrite and reset, and the
// factory reset, which the keyboard, mouse and USB device modules carry out.

#include "protocol/emulator/EmulatorModule.h"
#include "protocol/emulator/EmulatorState.h"

#include <cstdio>
#include <cstring>

namespace {

enum : uint16_t {
    MaxSerialLength = 255, // the length is one byte on the wire
};

struct EmulatedDeviceInfoModule
{
    EmulatedDevice *device;
    EmulatorBytes serial; // without terminator
};

const char *factorySerial(const EmulatedDevice *device)
{
    return device->description.serialNumber ? device->description.serialNumber : "";
}

void restoreSerial(EmulatedDeviceInfoModule *module)
{
    const char *serial = factorySerial(module->device);
    emulatorBytesAssign(&module->serial, serial, strlen(serial));
}

// A length byte followed by exactly that many bytes, at least one of them.
bool readSerialField(const TD_Buffer *request, EmulatorPayloadReader *reader, uint8_t *length)
{
    if (request->length <= 1)
        return false;
    *reader = emulatorReader(request);
    *length = emulatorReadU8(reader);
    return emulatorReaderRemaining(reader) == *length;
}

TD_Status getDeviceInfo(EmulatedDeviceInfoModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireSize(device, request, 0, "Get device info"))
        return TD_Status_InvalidSize;
    emulatorLogInfo(device, "Get device info");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU16(&writer, device->description.modelId);
    emulatorWriteU8(&writer, device->description.hardwareRevision);
    // The main microcontroller first, then the modules'.
    const EmulatedDeviceDescription &description = device->description;
    const uint8_t modules = description.moduleFirmwareVersions ? description.moduleFirmwareCount : 0;
    emulatorWriteU8(&writer, uint8_t(1 + modules));
    emulatorWriteU32(&writer, description.firmwareVersion);
    for (uint8_t i = 0; i < modules; ++i)
        emulatorWriteU32(&writer, description.moduleFirmwareVersions[i]);
    return emulatorWriterFinish(&writer, response);
}

TD_Status getSerialNumber(EmulatedDeviceInfoModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireSize(device, request, 0, "Get serial number"))
        return TD_Status_InvalidSize;
    // A description serial the length byte cannot count is refused, not cut.
    if (module->serial.length > MaxSerialLength) {
        emulatorLogWarning(device, "Get serial number failed. Invalid size");
        return TD_Status_InvalidSize;
    }
    emulatorLogInfo(device, "Get serial number");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU8(&writer, uint8_t(module->serial.length));
    emulatorWriteBytes(&writer, module->serial.data, size_t(module->serial.length));
    return emulatorWriterFinish(&writer, response);
}

TD_Status setSerialNumber(EmulatedDeviceInfoModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                          TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireActive(device, sessionId, "Set serial number"))
        return TD_Status_NotActive;
    EmulatorPayloadReader reader;
    uint8_t length = 0;
    if (!readSerialField(request, &reader, &length)) {
        emulatorLogWarning(device, "Set serial number failed. Invalid size");
        return TD_Status_InvalidSize;
    }
    emulatorLogInfo(device, "Set serial number");
    emulatorBytesAssign(&module->serial, reader.data + reader.offset, length);
    response->length = 0;
    return TD_Status_Success;
}

TD_Status resetSerialNumber(EmulatedDeviceInfoModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                            TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireActive(device, sessionId, "Reset serial number"))
        return TD_Status_NotActive;
    if (!emulatorRequireSize(device, request, 0, "Reset serial number"))
        return TD_Status_InvalidSize;
    emulatorLogInfo(device, "Reset serial number");
    restoreSerial(module);
    response->length = 0;
    return TD_Status_Success;
}

TD_Status factoryReset(EmulatedDeviceInfoModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                       TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireActive(device, sessionId, "Factory reset"))
        return TD_Status_NotActive;
    EmulatorPayloadReader reader;
    uint8_t length = 0;
    if (!readSerialField(request, &reader, &length)) {
        emulatorLogWarning(device, "Factory reset failed. Invalid size");
        return TD_Status_InvalidSize;
    }
    const EmulatorBytes given = {length, const_cast<uint8_t *>(reader.data + reader.offset)};
    if (!emulatorBytesEqual(&given, &module->serial)) {
        emulatorLogWarning(device, "Factory reset failed. Invalid serial number");
        return TD_Status_InvalidParameter;
    }
    emulatorLogInfo(device, "Factory reset");
    emulatorResetModule(device, EmulatorModule_Keyboard, sessionId);
    emulatorResetModule(device, EmulatorModule_Mouse, sessionId);
    emulatorResetModule(device, EmulatorModule_UsbDevice, sessionId);
    response->length = 0;
    return TD_Status_Success;
}

void construct(void *state, EmulatedDevice *, const EmulatedHubConfig *)
{
    auto *module = static_cast<EmulatedDeviceInfoModule *>(state);
    module->serial = emulatorBytesCreate(0);
    restoreSerial(module);
}

void destruct(void *state)
{
    emulatorBytesFree(&static_cast<EmulatedDeviceInfoModule *>(state)->serial);
}

TD_Status dispatch(void *state, TD_SessionId sessionId, TD_CommandId commandId, const TD_Buffer *request,
                   TD_Buffer *response)
{
    auto *module = static_cast<EmulatedDeviceInfoModule *>(state);
    switch (commandId) {
    case TD_DeviceInfo_Command_GetDeviceInfo:
        return getDeviceInfo(module, request, response);
    case TD_DeviceInfo_Command_GetSerialNumber:
        return getSerialNumber(module, request, response);
    case TD_DeviceInfo_Command_SetSerialNumber:
        return setSerialNumber(module, sessionId, request, response);
    case TD_DeviceInfo_Command_ResetSerialNumber:
        return resetSerialNumber(module, sessionId, request, response);
    case TD_DeviceInfo_Command_FactoryReset:
        return factoryReset(module, sessionId, request, response);
    default:
        return TD_Status_InvalidCommandId;
    }
}

// ---- State file ----

// "1.13.0", or the raw value in hex when it is no BCD version.
void describeVersion(const EmulatorStateSink *sink, const char *key, uint32_t version)
{
    uint8_t major = 0;
    uint8_t minor = 0;
    uint16_t build = 0;
    char text[16];
    if (TD_decodeBcdMajor(version, &major) == TD_ErrorCode_Success
        && TD_decodeBcdMinor(version, &minor) == TD_ErrorCode_Success
        && TD_decodeBcdBuild(version, &build) == TD_ErrorCode_Success)
        snprintf(text, sizeof text, "%u.%u.%u", unsigned(major), unsigned(minor), unsigned(build));
    else
        snprintf(text, sizeof text, "0x%08x", unsigned(version));
    emulatorStateText(sink, key, text);
}

// The firmware versions GetDeviceInfo reports: the main one, then the
// modules' (0 for a module that is away).
void describe(const void *state, const EmulatorStateSink *sink)
{
    const EmulatedDevice *device = static_cast<const EmulatedDeviceInfoModule *>(state)->device;
    const EmulatedDeviceDescription &description = device->description;
    sink->beginObject(sink->userData, "firmware");
    describeVersion(sink, "main", description.firmwareVersion);
    sink->beginArray(sink->userData, "modules");
    const uint8_t modules = description.moduleFirmwareVersions ? description.moduleFirmwareCount : 0;
    for (uint8_t i = 0; i < modules; ++i)
        describeVersion(sink, nullptr, description.moduleFirmwareVersions[i]);
    sink->endArray(sink->userData);
    sink->endObject(sink->userData);
}

} // namespace

extern const EmulatorStateDescriber emulatorDeviceInfoState;
const EmulatorStateDescriber emulatorDeviceInfoState = describe;

extern const EmulatorModule emulatorDeviceInfoModule;
const EmulatorModule emulatorDeviceInfoModule = {
    "DeviceInfo", TD_FeatureId_DeviceInfo, sizeof(EmulatedDeviceInfoModule), construct, destruct, dispatch,
    nullptr,      nullptr,                 nullptr,                          nullptr,
};
