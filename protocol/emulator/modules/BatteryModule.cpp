// Battery feature of an emulated device: a level and a charging state that
// only posted events change.

#include "protocol/emulator/EmulatorModule.h"

namespace {

enum : uint8_t {
    MaxBatteryLevel = 100,
    MaxChargingState = 3, // ChargingError
};

struct EmulatedBatteryModule
{
    EmulatedDevice *device;
    uint8_t level;         // percent
    uint8_t chargingState; // TD_Battery_ChargingState
};

void writeStatus(EmulatorPayloadWriter *writer, const EmulatedBatteryModule *module)
{
    emulatorWriteU8(writer, module->level);
    emulatorWriteU8(writer, module->chargingState);
}

uint16_t encodeStatus(TD_Buffer *buffer, const void *data)
{
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    writeStatus(&writer, static_cast<const EmulatedBatteryModule *>(data));
    buffer->length = emulatorWriterLength(&writer);
    return buffer->length;
}

TD_Status getStatus(EmulatedBatteryModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    if (request->length != 0) {
        emulatorLogWarning(module->device, "Get status failed. Invalid request size");
        return TD_Status_InvalidSize;
    }
    emulatorLogInfo(module->device, "Get battery status");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    writeStatus(&writer, module);
    return emulatorWriterFinish(&writer, response);
}

void construct(void *state, EmulatedDevice *, const EmulatedHubConfig *)
{
    auto *module = static_cast<EmulatedBatteryModule *>(state);
    module->level = 50;
    module->chargingState = 0; // NotCharging
}

TD_Status dispatch(void *state, TD_SessionId, TD_CommandId commandId, const TD_Buffer *request,
                   TD_Buffer *response)
{
    auto *module = static_cast<EmulatedBatteryModule *>(state);
    switch (commandId) {
    case TD_Battery_Command_GetStatus:
        return getStatus(module, request, response);
    default:
        return TD_Status_InvalidCommandId;
    }
}

void postEvent(void *state, uint8_t kind, const EmulatorEvent *event)
{
    if (kind != EmulatorEvent_BatteryStatus)
        return;
    auto *module = static_cast<EmulatedBatteryModule *>(state);
    const uint8_t level = event->first;
    const uint8_t chargingState = event->second;
    if (level > MaxBatteryLevel) {
        emulatorLogWarning(module->device, "emulateBatteryStatusChange failed. Wrong battery level: %u",
                           unsigned(level));
        return;
    }
    if (chargingState > MaxChargingState) {
        emulatorLogWarning(module->device, "emulateBatteryStatusChange failed. Wrong chargingState: %u",
                           unsigned(chargingState));
        return;
    }
    if (level == module->level && chargingState == module->chargingState)
        return;
    module->level = level;
    module->chargingState = chargingState;
    emulatorLogInfo(module->device, "Notify status changed");
    emulatorNotifyAll(module->device, TD_FeatureId_Battery, TD_Battery_Notification_StatusChanged, encodeStatus,
                      module);
}

} // namespace

extern const EmulatorModule emulatorBatteryModule;
const EmulatorModule emulatorBatteryModule = {
    "Battery", TD_FeatureId_Battery, sizeof(EmulatedBatteryModule), construct, nullptr, dispatch,
    postEvent, nullptr,             nullptr,                        nullptr,
};
