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
// index first; null once the request has failed.
EmulatedControl *openControl(EmulatedControlsModule *module, EmulatorRequest *in, uint16_t size, bool exact = true)
{
    return emulatorOpenSlot(in, ControlWording, module->controls, module->count, size, exact);
}

uint8_t indexOf(const EmulatedControlsModule *module, const EmulatedControl *control)
{
    return uint8_t(control - module->controls);
}

void writeBytes(EmulatorPayloadWriter *writer, const EmulatorBytes &bytes)
{
    emulatorWriteBytes(writer, bytes.data, size_t(bytes.length));
}

// ---- commands ----

TD_Status getInfo(EmulatedControlsModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatorRequest in = emulatorRequest(module->device, request, "Get info");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    if (emulatorRequestSize(&in, 0) && emulatorRequestServe(&in)) {
        emulatorWriteU8(&writer, module->device->description.controlCount);
        emulatorWriteU16(&writer, emulatorAvailabilityBits<uint16_t>(module->controls, module->count));
    }
    return emulatorRequestAnswer(&in, &writer, response);
}

TD_Status getControlInfo(EmulatedControlsModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatorRequest in = emulatorRequest(module->device, request, "Get control info");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    if (const EmulatedControl *control = openControl(module, &in, 1)) {
        emulatorWriteU8(&writer, control->controlType);
        emulatorWriteU8(&writer, control->valueType);
        writeBytes(&writer, control->valueA);
        writeBytes(&writer, control->valueB);
    }
    return emulatorRequestAnswer(&in, &writer, response);
}

TD_Status getControlValue(EmulatedControlsModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatorRequest in = emulatorRequest(module->device, request, "Get control value");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    if (const EmulatedControl *control = openControl(module, &in, 1))
        writeBytes(&writer, control->value);
    return emulatorRequestAnswer(&in, &writer, response);
}

TD_Status setControlValue(EmulatedControlsModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                          TD_Buffer *response)
{
    EmulatorRequest in = emulatorChangeRequest(module->device, sessionId, request, "Set control value");
    EmulatedControl *control = openControl(module, &in, 2, false);
    if (!control)
        return in.status;
    const EmulatorPayloadReader &value = in.payload;
    if (!emulatorBytesAssign(&control->value, value.data + value.offset, emulatorReaderRemaining(&value)))
        return TD_Status_InvalidSize;
    notifyValueChanged(module, indexOf(module, control));
    return emulatorRequestDone(&in, response);
}

TD_Status getControlConfig(EmulatedControlsModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatorRequest in = emulatorRequest(module->device, request, "Get control config");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    if (const EmulatedControl *control = openControl(module, &in, 1))
        emulatorWriteU8(&writer, control->mode);
    return emulatorRequestAnswer(&in, &writer, response);
}

TD_Status setControlConfig(EmulatedControlsModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                           TD_Buffer *response)
{
    EmulatorRequest in = emulatorChangeRequest(module->device, sessionId, request, "Set control config");
    if (EmulatedControl *control = openControl(module, &in, 2)) {
        control->mode = emulatorReadU8(&in.payload);
        notifyChange(module, TD_Controls_Notification_ControlConfigChanged, sessionId, indexOf(module, control));
    }
    return emulatorRequestDone(&in, response);
}

TD_Status getControlCurve(EmulatedControlsModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatorRequest in = emulatorRequest(module->device, request, "Get control curve");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    if (const EmulatedControl *control = openControl(module, &in, 1)) {
        emulatorWriteU8(&writer, control->pointsCount);
        emulatorWriteU8(&writer, control->interpolation);
        for (uint8_t i = 0; i < control->pointsCount; ++i) {
            emulatorWriteF32(&writer, control->points[i].x);
            emulatorWriteF32(&writer, control->points[i].y);
        }
        emulatorWriteBytes(&writer, control->trailing, sizeof control->trailing);
    }
    return emulatorRequestAnswer(&in, &writer, response);
}

TD_Status setControlCurve(EmulatedControlsModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                          TD_Buffer *response)
{
    EmulatorRequest in = emulatorChangeRequest(module->device, sessionId, request, "Set control curve");
    EmulatedControl *control = openControl(module, &in, 3, false);
    if (!control)
        return in.status;
    const uint8_t interpolation = emulatorReadU8(&in.payload);
    const uint8_t count = emulatorReadU8(&in.payload);
    const bool whole = emulatorReaderRemaining(&in.payload) == 8u * count + 2u;
    if (!emulatorRequestCheck(&in, whole, TD_Status_InvalidParameter, "Invalid points size"))
        return in.status;
    CurvePoint *points = nullptr;
    if (count) {
        points = static_cast<CurvePoint *>(malloc(count * sizeof(CurvePoint)));
        if (!points)
            return TD_Status_InvalidSize;
        for (uint8_t i = 0; i < count; ++i) {
            points[i].x = emulatorReadF32(&in.payload);
            points[i].y = emulatorReadF32(&in.payload);
        }
    }
    free(control->points);
    control->points = points;
    control->pointsCount = count;
    control->interpolation = interpolation;
    emulatorReadBytes(&in.payload, control->trailing, sizeof control->trailing);
    notifyChange(module, TD_Controls_Notification_ControlCurveChanged, sessionId, indexOf(module, control));
    return emulatorRequestDone(&in, response);
}

TD_Status getControlPID(EmulatedControlsModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatorRequest in = emulatorRequest(module->device, request, "Get control PID");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    if (const EmulatedControl *control = openControl(module, &in, 1)) {
        emulatorWriteF32(&writer, control->kp);
        emulatorWriteF32(&writer, control->ki);
        emulatorWriteF32(&writer, control->kd);
    }
    return emulatorRequestAnswer(&in, &writer, response);
}

TD_Status setControlPID(EmulatedControlsModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                        TD_Buffer *response)
{
    EmulatorRequest in = emulatorChangeRequest(module->device, sessionId, request, "Set control PID");
    if (EmulatedControl *control = openControl(module, &in, 13)) {
        control->kp = emulatorReadF32(&in.payload);
        control->ki = emulatorReadF32(&in.payload);
        control->kd = emulatorReadF32(&in.payload);
        notifyChange(module, TD_Controls_Notification_ControlPIDChanged, sessionId, indexOf(module, control));
    }
    return emulatorRequestDone(&in, response);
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
