// Sensors feature of an emulated device: the sensors of the description with
// their typed value and update configuration. Values change only through
// posted events (kind 6), each reported to every session whatever the update
// rate; nothing is sampled and no timer runs.

#include "protocol/emulator/modules/ControlsModule.h"

#include "protocol/emulator/EmulatorModule.h"
#include "protocol/emulator/modules/NumberedSlots.h"
#include "protocol/wire/CommandIds.h"

#include <cstdlib>

namespace {

const EmulatorSlotWording SensorWording = {"Sensor", false};

struct EmulatedSensor
{
    uint8_t available;
    uint8_t sensorType;
    uint8_t valueType;
    uint8_t infoByte;
    EmulatorBytes value;
    uint8_t updatesRate;
    uint16_t throttlingInterval;
};

struct EmulatedSensorsModule
{
    EmulatedDevice *device;
    EmulatedSensor *sensors;
    uint8_t count;
    uint8_t capacity;
};

// ---- notifications ----

struct ConfigPayload
{
    TD_SessionId sessionId;
    uint8_t index;
    const EmulatedSensor *sensor;
};

uint16_t encodeConfig(TD_Buffer *buffer, const void *data)
{
    const auto *change = static_cast<const ConfigPayload *>(data);
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU8(&writer, change->sessionId);
    emulatorWriteU8(&writer, change->index);
    emulatorWriteU8(&writer, change->sensor->updatesRate);
    emulatorWriteU16(&writer, change->sensor->throttlingInterval);
    buffer->length = emulatorWriterLength(&writer);
    return buffer->length;
}

void notifyValueChanged(EmulatedSensorsModule *module, uint8_t index)
{
    const EmulatorBytes &value = module->sensors[index].value;
    emulatorLogInfo(module->device, "Notify sensor velue changed. Index %d, value %.*s", int(index), int(value.length),
                    reinterpret_cast<const char *>(value.data));
    const EmulatorSlotValue change = {index, &value};
    emulatorNotifyAll(module->device, TD_FeatureId_Sensors, TD_Sensors_Notification_SensorValueChanged,
                      emulatorEncodeSlotValue, &change);
}

void notifyConfigChanged(EmulatedSensorsModule *module, TD_SessionId sessionId, uint8_t index)
{
    const EmulatedSensor *sensor = &module->sensors[index];
    emulatorLogInfo(module->device, "Notify config changed. SessionId %d, index %d, updates rate %d, trottling interval %d",
                    int(sessionId), int(index), int(sensor->updatesRate), int(sensor->throttlingInterval));
    const ConfigPayload change = {sessionId, index, sensor};
    emulatorNotifyAll(module->device, TD_FeatureId_Sensors, TD_Sensors_Notification_SensorConfigChanged, encodeConfig,
                      &change);
}

// ---- helpers ----

// Size check, info line, index and availability of a command that takes an
// index first; null once the request has failed.
EmulatedSensor *openSensor(EmulatedSensorsModule *module, EmulatorRequest *in, uint16_t size)
{
    return emulatorOpenSlot(in, SensorWording, module->sensors, module->count, size, true);
}

// ---- commands ----

TD_Status getInfo(EmulatedSensorsModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatorRequest in = emulatorRequest(module->device, request, "Get info");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    if (emulatorRequestSize(&in, 0) && emulatorRequestServe(&in)) {
        emulatorWriteU8(&writer, module->device->description.sensorCount);
        emulatorWriteU32(&writer, emulatorAvailabilityBits<uint32_t>(module->sensors, module->count));
    }
    return emulatorRequestAnswer(&in, &writer, response);
}

TD_Status getSensorInfo(EmulatedSensorsModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatorRequest in = emulatorRequest(module->device, request, "Get sensor info");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    if (const EmulatedSensor *sensor = openSensor(module, &in, 1)) {
        emulatorWriteU8(&writer, sensor->sensorType);
        emulatorWriteU8(&writer, sensor->valueType);
        emulatorWriteU8(&writer, sensor->infoByte);
    }
    return emulatorRequestAnswer(&in, &writer, response);
}

TD_Status getSensorValue(EmulatedSensorsModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatorRequest in = emulatorRequest(module->device, request, "Get sensor value");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    if (const EmulatedSensor *sensor = openSensor(module, &in, 1))
        emulatorWriteBytes(&writer, sensor->value.data, size_t(sensor->value.length));
    return emulatorRequestAnswer(&in, &writer, response);
}

TD_Status getSensorConfig(EmulatedSensorsModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatorRequest in = emulatorRequest(module->device, request, "Get sensor config");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    if (const EmulatedSensor *sensor = openSensor(module, &in, 1)) {
        emulatorWriteU8(&writer, sensor->updatesRate);
        emulatorWriteU16(&writer, sensor->throttlingInterval);
    }
    return emulatorRequestAnswer(&in, &writer, response);
}

TD_Status setSensorConfig(EmulatedSensorsModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                          TD_Buffer *response)
{
    EmulatorRequest in = emulatorChangeRequest(module->device, sessionId, request, "Set config");
    in.operation = "Set sensor config"; // the device words its other lines so
    EmulatedSensor *sensor = openSensor(module, &in, 4);
    if (!sensor)
        return in.status;
    const uint8_t rate = emulatorReadU8(&in.payload);
    const uint16_t interval = emulatorReadU16(&in.payload);
    const bool changed = rate != sensor->updatesRate || interval != sensor->throttlingInterval;
    sensor->updatesRate = rate;
    sensor->throttlingInterval = interval;
    if (changed)
        notifyConfigChanged(module, sessionId, uint8_t(sensor - module->sensors));
    return emulatorRequestDone(&in, response);
}

// ---- module ----

void construct(void *state, EmulatedDevice *device, const EmulatedHubConfig *)
{
    auto *module = static_cast<EmulatedSensorsModule *>(state);
    const EmulatedDeviceDescription &description = device->description;
    if (!description.sensors)
        return;
    const uint8_t count = emulatorSlotsKept(description.sensorCount); // later sensors are left out
    for (uint8_t i = 0; i < count; ++i) {
        EmulatedSensor *slot = emulatorAppendSlot(&module->sensors, &module->count, &module->capacity);
        if (!slot)
            return;
        const EmulatedSensorDescription &source = description.sensors[i];
        EmulatedSensor &sensor = *slot;
        sensor.available = source.available;
        sensor.sensorType = source.sensorType;
        sensor.valueType = source.valueType;
        sensor.infoByte = source.infoByte;
        emulatorBytesAssign(&sensor.value, source.initialValue, emulatorNumericSize(source.valueType));
    }
}

void destruct(void *state)
{
    auto *module = static_cast<EmulatedSensorsModule *>(state);
    for (uint8_t i = 0; i < module->count; ++i)
        emulatorBytesFree(&module->sensors[i].value);
    free(module->sensors);
}

TD_Status dispatch(void *state, TD_SessionId sessionId, TD_CommandId commandId, const TD_Buffer *request,
                   TD_Buffer *response)
{
    auto *module = static_cast<EmulatedSensorsModule *>(state);
    switch (commandId) {
    case TD_Sensors_Command_GetInfo:
        return getInfo(module, request, response);
    case TD_Sensors_Command_GetSensorInfo:
        return getSensorInfo(module, request, response);
    case TD_Sensors_Command_GetSensorValue:
        return getSensorValue(module, request, response);
    case TD_Sensors_Command_GetSensorConfig:
        return getSensorConfig(module, request, response);
    case TD_Sensors_Command_SetSensorConfig:
        return setSensorConfig(module, sessionId, request, response);
    default:
        return TD_Status_InvalidCommandId;
    }
}

void postEvent(void *state, uint8_t kind, const EmulatorEvent *event)
{
    if (kind != EmulatorEvent_SensorValue)
        return;
    auto *module = static_cast<EmulatedSensorsModule *>(state);
    const uint8_t index = event->first;
    EmulatedSensor *found =
        emulatorFindSlot(module->device, SensorWording, module->sensors, module->count, index, "Emulate sensor value");
    if (!found)
        return;
    EmulatedSensor &sensor = *found;
    const uint8_t size = emulatorNumericSize(sensor.valueType);
    if (size == 0 || !event->bytes.data || event->bytes.length < size)
        return;
    sensor.infoByte = 0;
    if (!emulatorBytesAssign(&sensor.value, event->bytes.data, size))
        return;
    notifyValueChanged(module, index);
}

} // namespace

extern const EmulatorModule emulatorSensorsModule;
const EmulatorModule emulatorSensorsModule = {
    "Sensors", TD_FeatureId_Sensors, sizeof(EmulatedSensorsModule), construct, destruct, dispatch,
    postEvent, nullptr,              nullptr,                       nullptr,
};
