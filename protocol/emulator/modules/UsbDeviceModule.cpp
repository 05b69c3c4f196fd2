// UsbDevice feature of an emulated device: the USB polling rate.

#include "protocol/emulator/EmulatorModule.h"
#include "protocol/emulator/EmulatorState.h"

namespace {

enum : uint16_t {
    DefaultPollingRate = 1000,
};

const uint16_t kAcceptedRates[] = {125, 250, 500, 1000};

struct EmulatedUsbDeviceModule
{
    EmulatedDevice *device;
    uint16_t pollingRate; // Hz
};

struct ChangePayload
{
    TD_SessionId sessionId;
    uint16_t pollingRate;
};

uint16_t encodePollingRateChanged(TD_Buffer *buffer, const void *data)
{
    const auto *change = static_cast<const ChangePayload *>(data);
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU8(&writer, change->sessionId);
    emulatorWriteU16(&writer, change->pollingRate);
    buffer->length = emulatorWriterLength(&writer);
    return buffer->length;
}

void notifyPollingRateChanged(EmulatedUsbDeviceModule *module, TD_SessionId sessionId)
{
    emulatorLogInfo(module->device, "Notify polling rate changed. SessionId %d, polling rate %d", int(sessionId),
                    int(module->pollingRate));
    const ChangePayload change = {sessionId, module->pollingRate};
    emulatorNotifyAll(module->device, TD_FeatureId_UsbDevice, TD_UsbDevice_Notification_PollingRateChanged,
                      encodePollingRateChanged, &change);
}

bool isAcceptedRate(uint16_t rate)
{
    for (uint16_t accepted : kAcceptedRates) {
        if (rate == accepted)
            return true;
    }
    return false;
}

TD_Status getPollingRate(EmulatedUsbDeviceModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    if (!emulatorRequireSize(module->device, request, 0, "Get polling rate"))
        return TD_Status_InvalidSize;
    emulatorLogInfo(module->device, "Get polling rate");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU16(&writer, module->pollingRate);
    return emulatorWriterFinish(&writer, response);
}

TD_Status setPollingRate(EmulatedUsbDeviceModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                         TD_Buffer *response)
{
    if (!emulatorRequireActive(module->device, sessionId, "Set polling rate"))
        return TD_Status_NotActive;
    if (!emulatorRequireSize(module->device, request, 2, "Set polling rate"))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint16_t rate = emulatorReadU16(&reader);
    if (!isAcceptedRate(rate)) {
        emulatorLogWarning(module->device, "Set polling rate failed. Invalid parameter");
        return TD_Status_InvalidParameter;
    }
    emulatorLogInfo(module->device, "Set polling rate");
    module->pollingRate = rate;
    // Sent also when the rate stays the same.
    notifyPollingRateChanged(module, sessionId);
    response->length = 0;
    return TD_Status_Success;
}

void construct(void *state, EmulatedDevice *, const EmulatedHubConfig *)
{
    static_cast<EmulatedUsbDeviceModule *>(state)->pollingRate = DefaultPollingRate;
}

TD_Status dispatch(void *state, TD_SessionId sessionId, TD_CommandId commandId, const TD_Buffer *request,
                   TD_Buffer *response)
{
    auto *module = static_cast<EmulatedUsbDeviceModule *>(state);
    switch (commandId) {
    case TD_UsbDevice_Command_GetPollingRate:
        return getPollingRate(module, request, response);
    case TD_UsbDevice_Command_SetPollingRate:
        return setPollingRate(module, sessionId, request, response);
    default:
        return TD_Status_InvalidCommandId;
    }
}

// Factory reset: the polling rate back to its default.
void reset(void *state, TD_SessionId sessionId)
{
    auto *module = static_cast<EmulatedUsbDeviceModule *>(state);
    if (module->pollingRate == DefaultPollingRate)
        return;
    module->pollingRate = DefaultPollingRate;
    notifyPollingRateChanged(module, sessionId);
}

} // namespace

extern const EmulatorModule emulatorUsbDeviceModule;
const EmulatorModule emulatorUsbDeviceModule = {
    "UsbDevice", TD_FeatureId_UsbDevice, sizeof(EmulatedUsbDeviceModule), construct, nullptr, dispatch,
    nullptr,     reset,                  nullptr,                         nullptr,
};

namespace {

void describe(const void *state, const EmulatorStateSink *sink)
{
    const auto *module = static_cast<const EmulatedUsbDeviceModule *>(state);
    sink->beginObject(sink->userData, "usbDevice");
    sink->integer(sink->userData, "pollingRate", module->pollingRate);
    sink->endObject(sink->userData);
}

} // namespace

extern const EmulatorStateDescriber emulatorUsbDeviceState;
const EmulatorStateDescriber emulatorUsbDeviceState = describe;
