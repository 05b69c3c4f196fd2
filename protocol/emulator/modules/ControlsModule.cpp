// Controls feature of an emulated device: the controls of the description
// with their typed value, mode, curve and PID coefficients. Everything is
// stored and returned; no control loop runs.

#include "protocol/emulator/modules/ControlsModule.h"

#include "protocol/emulator/EmulatorModule.h"
#include "protocol/emulator/modules/NumberedSlots.h"
#include "protocol/wire/CommandIds.h"

#include <cstdlib>

namespace {

// The Cyrillic first letter is the device's own spelling.
const EmulatorSlotWording ControlWording = {"\xD0\xA1ontrol", false};

struct CurvePoint
{
    float x;
    float y;
};

struct EmulatedControl
{
    uint8_t available;
    uint8_t controlType;
    uint8_t mode;
    uint8_t valueType;
    EmulatorBytes valueA;
    EmulatorBytes valueB;
    EmulatorBytes value; // as last written; empty before
    uint8_t pointsCount;
    uint8_t interpolation;
    CurvePoint *points;
    uint8_t trailing[2];
    float kp, ki, kd;
};

struct EmulatedControlsModule
{
    EmulatedDevice *device;
    EmulatedControl *controls;
    uint8_t count;
    uint8_t capacity;
};

// ---- notifications ----

struct ChangePayload
{
    TD_SessionId sessionId;
    uint8_t index;
    uint8_t notificationId;
    const EmulatedControl *control;
};

uint16_t encodeChange(TD_Buffer *buffer, const void *data)
{
    const auto *change = static_cast<const ChangePayload *>(data);
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU8(&writer, change->sessionId);
    emulatorWriteU8(&writer, change->index);
    if (change->notificationId == TD_Controls_Notification_ControlConfigChanged) {
        emulatorWriteU8(&writer, change->control->mode);
    } else if (change->notificationId == TD_Controls_Notification_ControlPIDChanged) {
        emulatorWriteF32(&writer, change->control->kp);
        emulatorWriteF32(&writer, change->control->ki);
        emulatorWriteF32(&writer, change->control->kd);
    }
    buffer->length = emulatorWriterLength(&writer);
    return buffer->length;
}

void notifyValueChanged(EmulatedControlsModule *module, uint8_t index)
{
    const EmulatorBytes &value = module->controls[index].value;
    emulatorLogInfo(module->device, "Notify control value changed. Index %d, value %.*s", int(index),
                    int(value.length), reinterpret_cast<const char *>(value.data));
    const EmulatorSlotValue change = {index, &value};
    emulatorNotifyAll(module->device, TD_FeatureId_Controls, TD_Controls_Notification_ControlValueChanged,
                      emulatorEncodeSlotValue, &change);
}

void notifyChange(EmulatedControlsModule *module, uint8_t notificationId, TD_SessionId sessionId, uint8_t index)
{
    const EmulatedControl *control = &module->controls[index];
    if (notificationId == TD_Controls_Notification_ControlConfigChanged)
        emulatorLogInfo(module->device, "Notify control config changed. SessionId %d, index %d, mode %d",
                        int(sessionId), int(index), int(control->mode));
    else if (notificationId == TD_Controls_Notification_ControlCurveChanged)
        emulatorLogInfo(module->device, "Notify control curve changed. SessionId %d, index %d", int(sessionId),
                        int(index));
    else
        emulatorLogInfo(module->device, "Notify control PID changed. SessionId %d, index %d, kp %g, ki %g, kd %g",
                        int(sessionId), int(index), double(control->kp), double(control->ki), double(control->kd));
    const ChangePayload change = {sessionId, index, notificationId, control};
    emulatorNotifyAll(module->device, TD_FeatureId_Controls, notificationId, encodeChange, &change);
}

// ---- helpers ----

// Size check, info line, index and availability of a command that takes an
// index first; the operation names the command ("Get control value").
TD_Status openControl(EmulatedControlsModule *module, const TD_Buffer *request, uint16_t size, bool exact,
                      const char *operation, EmulatorPayloadReader *reader, EmulatedControl **control)
{
    return emulatorOpenSlot(module->device, ControlWording, module->controls, module->count, request, size, exact,
                            operation, reader, control);
}

TD_Status done(TD_Buffer *response)
{
    response->length = 0;
    return TD_Status_Success;
}

void writeBytes(EmulatorPayloadWriter *writer, const EmulatorBytes &bytes)
{
    emulatorWriteBytes(writer, bytes.data, size_t(bytes.length));
}

// ---- commands ----

TD_Status getInfo(EmulatedControlsModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    if (!emulatorRequireSize(module->device, request, 0, "Get info"))
        return TD_Status_InvalidSize;
    emulatorLogInfo(module->device, "Get info");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU8(&writer, module->device->description.controlCount);
    emulatorWriteU16(&writer, emulatorAvailabilityBits<uint16_t>(module->controls, module->count));
    return emulatorWriterFinish(&writer, response);
}

TD_Status getControlInfo(EmulatedControlsModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatorPayloadReader reader;
    EmulatedControl *control = nullptr;
    if (TD_Status status = openControl(module, request, 1, true, "Get control info", &reader, &control))
        return status;
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU8(&writer, control->controlType);
    emulatorWriteU8(&writer, control->valueType);
    writeBytes(&writer, control->valueA);
    writeBytes(&writer, control->valueB);
    return emulatorWriterFinish(&writer, response);
}

TD_Status getControlValue(EmulatedControlsModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatorPayloadReader reader;
    EmulatedControl *control = nullptr;
    if (TD_Status status = openControl(module, request, 1, true, "Get control value", &reader, &control))
        return status;
    EmulatorPayloadWriter writer = emulatorWriter(response);
    writeBytes(&writer, control->value);
    return emulatorWriterFinish(&writer, response);
}

TD_Status setControlValue(EmulatedControlsModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                          TD_Buffer *response)
{
    if (!emulatorRequireActive(module->device, sessionId, "Set control value"))
        return TD_Status_NotActive;
    EmulatorPayloadReader reader;
    EmulatedControl *control = nullptr;
    if (TD_Status status = openControl(module, request, 2, false, "Set control value", &reader, &control))
        return status;
    if (!emulatorBytesAssign(&control->value, reader.data + reader.offset, emulatorReaderRemaining(&reader)))
        return TD_Status_InvalidSize;
    notifyValueChanged(module, uint8_t(control - module->controls));
    return done(response);
}

TD_Status getControlConfig(EmulatedControlsModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatorPayloadReader reader;
    EmulatedControl *control = nullptr;
    if (TD_Status status = openControl(module, request, 1, true, "Get control config", &reader, &control))
        return status;
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU8(&writer, control->mode);
    return emulatorWriterFinish(&writer, response);
}

TD_Status setControlConfig(EmulatedControlsModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                           TD_Buffer *response)
{
    if (!emulatorRequireActive(module->device, sessionId, "Set control config"))
        return TD_Status_NotActive;
    EmulatorPayloadReader reader;
    EmulatedControl *control = nullptr;
    if (TD_Status status = openControl(module, request, 2, true, "Set control config", &reader, &control))
        return status;
    control->mode = emulatorReadU8(&reader);
    notifyChange(module, TD_Controls_Notification_ControlConfigChanged, sessionId, uint8_t(control - module->controls));
    return done(response);
}

TD_Status getControlCurve(EmulatedControlsModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatorPayloadReader reader;
    EmulatedControl *control = nullptr;
    if (TD_Status status = openControl(module, request, 1, true, "Get control curve", &reader, &control))
        return status;
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU8(&writer, control->pointsCount);
    emulatorWriteU8(&writer, control->interpolation);
    for (uint8_t i = 0; i < control->pointsCount; ++i) {
        emulatorWriteF32(&writer, control->points[i].x);
        emulatorWriteF32(&writer, control->points[i].y);
    }
    emulatorWriteBytes(&writer, control->trailing, sizeof control->trailing);
    return emulatorWriterFinish(&writer, response);
}

TD_Status setControlCurve(EmulatedControlsModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                          TD_Buffer *response)
{
    if (!emulatorRequireActive(module->device, sessionId, "Set control curve"))
        return TD_Status_NotActive;
    EmulatorPayloadReader reader;
    EmulatedControl *control = nullptr;
    if (TD_Status status = openControl(module, request, 3, false, "Set control curve", &reader, &control))
        return status;
    const uint8_t interpolation = emulatorReadU8(&reader);
    const uint8_t count = emulatorReadU8(&reader);
    if (emulatorReaderRemaining(&reader) != 8u * count + 2u) {
        emulatorLogWarning(module->device, "Set control curve failed. Invalid points size");
        return TD_Status_InvalidParameter;
    }
    CurvePoint *points = nullptr;
    if (count) {
        points = static_cast<CurvePoint *>(malloc(count * sizeof(CurvePoint)));
        if (!points)
            return TD_Status_InvalidSize;
        for (uint8_t i = 0; i < count; ++i) {
            points[i].x = emulatorReadF32(&reader);
            points[i].y = emulatorReadF32(&reader);
        }
    }
    free(control->points);
    control->points = points;
    control->pointsCount = count;
    control->interpolation = interpolation;
    emulatorReadBytes(&reader, control->trailing, sizeof control->trailing);
    notifyChange(module, TD_Controls_Notification_ControlCurveChanged, sessionId, uint8_t(control - module->controls));
    return done(response);
}

TD_Status getControlPID(EmulatedControlsModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatorPayloadReader reader;
    EmulatedControl *control = nullptr;
    if (TD_Status status = openControl(module, request, 1, true, "Get control PID", &reader, &control))
        return status;
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteF32(&writer, control->kp);
    emulatorWriteF32(&writer, control->ki);
    emulatorWriteF32(&writer, control->kd);
    return emulatorWriterFinish(&writer, response);
}

TD_Status setControlPID(EmulatedControlsModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                        TD_Buffer *response)
{
    if (!emulatorRequireActive(module->device, sessionId, "Set control PID"))
        return TD_Status_NotActive;
    EmulatorPayloadReader reader;
    EmulatedControl *control = nullptr;
    if (TD_Status status = openControl(module, request, 13, true, "Set control PID", &reader, &control))
        return status;
    control->kp = emulatorReadF32(&reader);
    control->ki = emulatorReadF32(&reader);
    control->kd = emulatorReadF32(&reader);
    notifyChange(module, TD_Controls_Notification_ControlPIDChanged, sessionId, uint8_t(control - module->controls));
    return done(response);
}

// ---- module ----

void construct(void *state, EmulatedDevice *device, const EmulatedHubConfig *)
{
    auto *module = static_cast<EmulatedControlsModule *>(state);
    const EmulatedDeviceDescription &description = device->description;
    if (!description.controls)
        return;
    const uint8_t count = emulatorSlotsKept(description.controlCount); // later controls are left out
    for (uint8_t i = 0; i < count; ++i) {
        EmulatedControl *slot = emulatorAppendSlot(&module->controls, &module->count, &module->capacity);
        if (!slot)
            return;
        const EmulatedControlDescription &source = description.controls[i];
        EmulatedControl &control = *slot;
        control.available = source.available;
        control.controlType = source.controlType;
        control.valueType = source.valueType;
        emulatorBytesAssign(&control.valueA, source.valueA, emulatorNumericSize(source.valueType));
        emulatorBytesAssign(&control.valueB, source.valueB, emulatorNumericSize(source.valueBType));
    }
}

void destruct(void *state)
{
    auto *module = static_cast<EmulatedControlsModule *>(state);
    for (uint8_t i = 0; i < module->count; ++i) {
        EmulatedControl &control = module->controls[i];
        emulatorBytesFree(&control.valueA);
        emulatorBytesFree(&control.valueB);
        emulatorBytesFree(&control.value);
        free(control.points);
    }
    free(module->controls);
}

TD_Status dispatch(void *state, TD_SessionId sessionId, TD_CommandId commandId, const TD_Buffer *request,
                   TD_Buffer *response)
{
    auto *module = static_cast<EmulatedControlsModule *>(state);
    switch (commandId) {
    case TD_Controls_Command_GetInfo:
        return getInfo(module, request, response);
    case TD_Controls_Command_GetControlInfo:
        return getControlInfo(module, request, response);
    case TD_Controls_Command_GetControlValue:
        return getControlValue(module, request, response);
    case TD_Controls_Command_SetControlValue:
        return setControlValue(module, sessionId, request, response);
    case TD_Controls_Command_GetControlConfig:
        return getControlConfig(module, request, response);
    case TD_Controls_Command_SetControlConfig:
        return setControlConfig(module, sessionId, request, response);
    case TD_Controls_Command_GetControlCurve:
        return getControlCurve(module, request, response);
    case TD_Controls_Command_SetControlCurve:
        return setControlCurve(module, sessionId, request, response);
    case TD_Controls_Command_GetControlPID:
        return getControlPID(module, request, response);
    case TD_Controls_Command_SetControlPID:
        return setControlPID(module, sessionId, request, response);
    default:
        return TD_Status_InvalidCommandId;
    }
}

} // namespace

extern const EmulatorModule emulatorControlsModule;
const EmulatorModule emulatorControlsModule = {
    "Controls", TD_FeatureId_Controls, sizeof(EmulatedControlsModule), construct, destruct, dispatch,
    nullptr,    nullptr,               nullptr,                        nullptr,
};
