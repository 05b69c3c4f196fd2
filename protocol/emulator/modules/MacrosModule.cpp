// Macros feature of an emulated device.

#include "protocol/emulator/modules/MacrosModule.h"

#include "protocol/emulator/EmulatorState.h"
#include "protocol/emulator/modules/PagedLists.h"

#include <cstdlib>
#include <cstring>

namespace {

EmulatedMacro *findMacro(const EmulatedMacrosModule *module, uint16_t macroId)
{
    for (EmulatedMacro *macro = module->head; macro; macro = macro->next) {
        if (macro->macroId == macroId)
            return macro;
    }
    return nullptr;
}

// The macro a request names, logged as "<operation>. MacroId <id>"; null
// after the refusal "Invalid parameter" when there is none, and once the
// request has failed.
EmulatedMacro *requestedMacro(const EmulatedMacrosModule *module, EmulatorRequest *in, uint16_t macroId)
{
    EmulatedMacro *macro = findMacro(module, macroId);
    if (!emulatorRequestCheck(in, macro != nullptr, TD_Status_InvalidParameter, "Invalid parameter"))
        return nullptr;
    emulatorLogInfo(in->device, "%s. MacroId %d", in->operation, macroId);
    return macro;
}

void freeEvents(EmulatedMacroEvent *event)
{
    while (event) {
        EmulatedMacroEvent *next = event->next;
        free(event);
        event = next;
    }
}

void clearEvents(EmulatedMacro *macro)
{
    freeEvents(macro->eventsHead);
    macro->eventsHead = macro->eventsTail = nullptr;
    macro->eventCount = 0;
}

void freeMacro(EmulatedMacro *macro)
{
    clearEvents(macro);
    emulatorBytesFree(&macro->name);
    free(macro);
}

// Unlinks and frees every macro for which `drop` holds.
void removeMacros(EmulatedMacrosModule *module, bool (*drop)(const EmulatedMacro *))
{
    EmulatedMacro *previous = nullptr;
    EmulatedMacro *macro = module->head;
    while (macro) {
        EmulatedMacro *next = macro->next;
        if (drop(macro)) {
            if (previous)
                previous->next = next;
            else
                module->head = next;
            freeMacro(macro);
            --module->count;
        } else {
            previous = macro;
        }
        macro = next;
    }
    module->tail = previous;
}

bool always(const EmulatedMacro *)
{
    return true;
}

bool notKept(const EmulatedMacro *macro)
{
    return !macro->kept;
}

// Bytes of one stored event on the wire: type, data, delay.
uint64_t eventWireSize(const EmulatedMacroEvent &event)
{
    return 3 + event.dataLength;
}

void writeEvent(EmulatorPayloadWriter *writer, const EmulatedMacroEvent &event)
{
    emulatorWriteU8(writer, event.type);
    emulatorWriteBytes(writer, event.data, event.dataLength);
    emulatorWriteU16(writer, event.delay);
}

uint64_t macroIdWireSize(const EmulatedMacro &)
{
    return 2;
}

void writeMacroId(EmulatorPayloadWriter *writer, const EmulatedMacro &macro)
{
    emulatorWriteU16(writer, macro.macroId);
}

// The number of whole events in `bytes`, or -1 when the last one runs past
// the end (its width is known from its type).
int countEvents(const uint8_t *bytes, uint16_t length)
{
    int count = 0;
    uint32_t position = 0;
    while (position < length) {
        position += 3u + emulatorMacroEventDataLength(bytes[position]);
        if (position > length)
            return -1;
        ++count;
    }
    return count;
}

// ---- Notifications ----

struct InputEventData
{
    uint8_t type;
    uint8_t data[EmulatorMacroEventMaxData];
    uint8_t dataLength;
};

uint16_t encodeInputEvent(TD_Buffer *buffer, const void *data)
{
    const auto *event = static_cast<const InputEventData *>(data);
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU8(&writer, event->type);
    emulatorWriteBytes(&writer, event->data, event->dataLength);
    buffer->length = emulatorWriterLength(&writer);
    return buffer->length;
}

void notifyMacrosChanged(EmulatedMacrosModule *module, TD_SessionId sessionId)
{
    emulatorLogInfo(module->device, "Notify macros changed. SessionId %d", sessionId);
    const EmulatorSmallPayload payload = {{sessionId}, 1};
    emulatorNotifyAll(module->device, TD_FeatureId_Macros, TD_Macros_Notification_MacrosChanged,
                      emulatorEncodeSmallPayload, &payload);
}

void notifyMacroChange(EmulatedMacrosModule *module, TD_SessionId sessionId, uint16_t macroId,
                       TD_Macros_NotificationId notification, const char *logText)
{
    emulatorLogInfo(module->device, logText, sessionId);
    const EmulatorSmallPayload payload = {{sessionId, uint8_t(macroId & 0xFF), uint8_t(macroId >> 8)}, 3};
    emulatorNotifyAll(module->device, TD_FeatureId_Macros, notification, emulatorEncodeSmallPayload, &payload);
}

void notifyInputEvent(EmulatedMacrosModule *module, const InputEventData &event)
{
    emulatorLogInfo(module->device, "Notify input event");
    emulatorNotifyAll(module->device, TD_FeatureId_Macros, TD_Macros_Notification_InputEvent, encodeInputEvent, &event);
}

// ---- Commands ----

TD_Status getMacros(const EmulatedMacrosModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    return emulatorReadList(module->device, request, "Get macros", response, module->head, module->count,
                            macroIdWireSize, writeMacroId);
}

TD_Status setMacros(EmulatedMacrosModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                    TD_Buffer *response)
{
    EmulatorRequest in = emulatorChangeRequest(module->device, sessionId, request, "Set macros");
    EmulatedDevice *device = in.device;
    // An odd byte would be half an id: refused with the size, before anything changes.
    emulatorRequestCheck(&in, request->length >= 4 && request->length % 2 == 0, TD_Status_InvalidSize,
                         "Invalid size");
    const uint16_t total = emulatorReadU16(&in.payload);
    const uint16_t offset = emulatorReadU16(&in.payload);
    if (!emulatorRequestCheck(&in, total >= offset, TD_Status_InvalidParameter, "Invalid parameter"))
        return in.status;

    if (module->setEventsOpen) {
        module->setEventsOpen = false;
        emulatorLogInfo(device, "Stop SetMacroEvents transaction");
    }

    const uint16_t idCount = uint16_t(emulatorReaderRemaining(&in.payload) / 2);
    const uint16_t received = module->setMacrosOpen ? module->setMacrosReceived : 0;
    if (!emulatorRequestCheck(&in, offset == received, TD_Status_InvalidParameter, "Invalid offset "))
        return in.status;
    if (!module->setMacrosOpen && total == 0) {
        removeMacros(module, always);
        emulatorLogInfo(device, "Clear macros");
        return emulatorRequestDone(&in, response);
    }
    // A page that would bring the list past its total is refused whole; an
    // open transaction stays open for a corrected page.
    const uint16_t expected = module->setMacrosOpen ? module->setMacrosTotal : total;
    if (!emulatorRequestCheck(&in, uint32_t(received) + idCount <= expected, TD_Status_InvalidParameter,
                              "Invalid parameter"))
        return in.status;
    if (!module->setMacrosOpen) {
        module->setMacrosOpen = true;
        module->setMacrosTotal = total;
        module->setMacrosReceived = 0;
        emulatorLogInfo(device, "Start new SetMacros transaction");
        for (EmulatedMacro *macro = module->head; macro; macro = macro->next)
            macro->kept = false;
    }

    for (uint16_t index = 0; index < idCount; ++index) {
        const uint16_t macroId = emulatorReadU16(&in.payload);
        EmulatedMacro *macro = findMacro(module, macroId);
        if (!macro) {
            macro = static_cast<EmulatedMacro *>(calloc(1, sizeof(EmulatedMacro)));
            if (!macro)
                return TD_Status_InsufficientResources;
            macro->macroId = macroId;
            if (module->tail)
                module->tail->next = macro;
            else
                module->head = macro;
            module->tail = macro;
            ++module->count;
        }
        macro->kept = true;
        ++module->setMacrosReceived;
    }

    if (module->setMacrosReceived == module->setMacrosTotal) {
        module->setMacrosOpen = false;
        emulatorLogInfo(device, "Stop SetMacros transaction");
        removeMacros(module, notKept);
        notifyMacrosChanged(module, sessionId);
    }
    return emulatorRequestDone(&in, response);
}

TD_Status getMacroConfig(EmulatedMacrosModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatorRequest in = emulatorRequest(module->device, request, "Get macro config");
    emulatorRequestSize(&in, 2);
    EmulatorPayloadWriter writer = emulatorWriter(response);
    if (const EmulatedMacro *macro = requestedMacro(module, &in, emulatorReadU16(&in.payload))) {
        emulatorWriteU8(&writer, macro->playbackMode);
        emulatorWriteU8(&writer, macro->delayMode);
        emulatorWriteU16(&writer, macro->delay);
    }
    return emulatorRequestAnswer(&in, &writer, response);
}

TD_Status setMacroConfig(EmulatedMacrosModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                         TD_Buffer *response)
{
    EmulatorRequest in = emulatorChangeRequest(module->device, sessionId, request, "Set macro config");
    emulatorRequestSize(&in, 6);
    const uint16_t macroId = emulatorReadU16(&in.payload);
    if (EmulatedMacro *macro = requestedMacro(module, &in, macroId)) {
        macro->playbackMode = emulatorReadU8(&in.payload);
        macro->delayMode = emulatorReadU8(&in.payload);
        macro->delay = emulatorReadU16(&in.payload);
        notifyMacroChange(module, sessionId, macroId, TD_Macros_Notification_MacroConfigChanged,
                          "Notify macro config changed. SessionId %d");
    }
    return emulatorRequestDone(&in, response);
}

TD_Status getMacroEvents(EmulatedMacrosModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatorRequest in = emulatorRequest(module->device, request, "Get macro events");
    emulatorRequestSize(&in, 4);
    const EmulatedMacro *macro = findMacro(module, emulatorReadU16(&in.payload));
    if (!emulatorRequestCheck(&in, macro != nullptr, TD_Status_InvalidParameter, "Invalid parameter"))
        return in.status;
    const EmulatedMacroEvent *first = emulatorPageStart(&in, macro->eventsHead, macro->eventCount);
    return emulatorAnswerPage(&in, response, macro->eventCount, first, eventWireSize, writeEvent);
}

TD_Status setMacroEvents(EmulatedMacrosModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                         TD_Buffer *response)
{
    EmulatorRequest in = emulatorChangeRequest(module->device, sessionId, request, "Set macro events");
    EmulatedDevice *device = in.device;
    emulatorRequestMinSize(&in, 6);
    emulatorRequestCheck(&in, !module->setMacrosOpen, TD_Status_InvalidState, "Invalid state");
    const uint16_t macroId = emulatorReadU16(&in.payload);
    const uint16_t total = emulatorReadU16(&in.payload);
    const uint16_t offset = emulatorReadU16(&in.payload);
    EmulatedMacro *macro = findMacro(module, macroId);
    // The pages of an open transaction belong to its macro; another macro's
    // page would be counted against the wrong list.
    if (!emulatorRequestCheck(&in, macro && (!module->setEventsOpen || module->setEventsMacroId == macroId),
                              TD_Status_InvalidParameter, "Invalid macro id "))
        return in.status;
    const uint8_t *eventBytes = in.payload.data + in.payload.offset;
    const int eventCount = countEvents(eventBytes, emulatorReaderRemaining(&in.payload));
    const uint16_t received = module->setEventsOpen ? module->setEventsReceived : 0;
    const uint16_t expected = module->setEventsOpen ? module->setEventsTotal : total;
    if (!emulatorRequestCheck(&in, eventCount >= 0, TD_Status_InvalidSize, "Invalid size")
        || !emulatorRequestCheck(&in, offset == received, TD_Status_InvalidParameter, "Invalid offset ")
        || !emulatorRequestCheck(&in, uint32_t(received) + uint32_t(eventCount) <= expected,
                                 TD_Status_InvalidParameter, "Invalid parameter"))
        return in.status;

    // Build the page's events first, so that running out of memory changes nothing.
    EmulatedMacroEvent *pageHead = nullptr;
    EmulatedMacroEvent *pageTail = nullptr;
    for (int index = 0; index < eventCount; ++index) {
        auto *event = static_cast<EmulatedMacroEvent *>(calloc(1, sizeof(EmulatedMacroEvent)));
        if (!event) {
            freeEvents(pageHead);
            return TD_Status_InsufficientResources;
        }
        event->type = emulatorReadU8(&in.payload);
        event->dataLength = emulatorMacroEventDataLength(event->type);
        emulatorReadBytes(&in.payload, event->data, event->dataLength);
        event->delay = emulatorReadU16(&in.payload);
        if (pageTail)
            pageTail->next = event;
        else
            pageHead = event;
        pageTail = event;
    }

    if (!module->setEventsOpen) {
        module->setEventsOpen = true;
        module->setEventsMacroId = macroId;
        module->setEventsTotal = total;
        module->setEventsReceived = 0;
        emulatorLogInfo(device, "Start new SetMacroEvents transaction");
        clearEvents(macro);
    }
    if (pageHead) {
        if (macro->eventsTail)
            macro->eventsTail->next = pageHead;
        else
            macro->eventsHead = pageHead;
        macro->eventsTail = pageTail;
        macro->eventCount = uint16_t(macro->eventCount + eventCount);
    }
    module->setEventsReceived = uint16_t(module->setEventsReceived + eventCount);

    if (module->setEventsReceived == module->setEventsTotal) {
        module->setEventsOpen = false;
        emulatorLogInfo(device, "Stop SetMacroEvents transaction");
        notifyMacroChange(module, sessionId, macroId, TD_Macros_Notification_MacroEventsChanged,
                          "Notify macro events changed. SessionId %d");
    }
    return emulatorRequestDone(&in, response);
}

TD_Status getMacroName(EmulatedMacrosModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatorRequest in = emulatorRequest(module->device, request, "Get macro name");
    emulatorRequestSize(&in, 2);
    EmulatorPayloadWriter writer = emulatorWriter(response);
    if (const EmulatedMacro *macro = requestedMacro(module, &in, emulatorReadU16(&in.payload))) {
        emulatorWriteU8(&writer, uint8_t(macro->name.length));
        emulatorWriteBytes(&writer, macro->name.data, size_t(macro->name.length));
    }
    return emulatorRequestAnswer(&in, &writer, response);
}

TD_Status setMacroName(EmulatedMacrosModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                       TD_Buffer *response)
{
    EmulatorRequest in = emulatorChangeRequest(module->device, sessionId, request, "Set macro name");
    const uint16_t macroId = emulatorReadU16(&in.payload);
    const uint8_t length = emulatorReadU8(&in.payload);
    const bool whole = emulatorReaderOk(&in.payload) && emulatorReaderRemaining(&in.payload) == length;
    emulatorRequestCheck(&in, whole, TD_Status_InvalidSize, "Invalid size");
    EmulatedMacro *macro = requestedMacro(module, &in, macroId);
    if (!macro)
        return in.status;
    if (!emulatorBytesAssign(&macro->name, in.payload.data + in.payload.offset, length))
        return TD_Status_InsufficientResources;
    notifyMacroChange(module, sessionId, macroId, TD_Macros_Notification_MacroNameChanged,
                      "Notify macro name changed. SessionId %d");
    return emulatorRequestDone(&in, response);
}

TD_Status startRecording(EmulatedMacrosModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                         TD_Buffer *response)
{
    EmulatorRequest in = emulatorChangeRequest(module->device, sessionId, request, "Start recording");
    const uint8_t count = emulatorReadU8(&in.payload);
    const bool whole = emulatorReaderOk(&in.payload) && emulatorReaderRemaining(&in.payload) == count;
    emulatorRequestCheck(&in, whole, TD_Status_InvalidSize, "Invalid size");
    emulatorRequestCheck(&in, count != 0, TD_Status_InvalidParameter, "Invalid parameter");
    emulatorRequestServe(&in);
    return emulatorRequestDone(&in, response);
}

TD_Status acknowledge(EmulatedMacrosModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                      const char *operation, TD_Buffer *response)
{
    EmulatorRequest in = emulatorChangeRequest(module->device, sessionId, request, operation);
    emulatorRequestServe(&in);
    return emulatorRequestDone(&in, response);
}

// ---- Module frame ----

void construct(void *state, EmulatedDevice *, const EmulatedHubConfig *)
{
    auto *module = static_cast<EmulatedMacrosModule *>(state);
    module->head = module->tail = nullptr;
    module->count = 0;
    module->setMacrosOpen = false;
    module->setEventsOpen = false;
}

void destruct(void *state)
{
    auto *module = static_cast<EmulatedMacrosModule *>(state);
    removeMacros(module, always);
    module->setMacrosOpen = false;
    module->setEventsOpen = false;
}

TD_Status dispatch(void *state, TD_SessionId sessionId, TD_CommandId commandId, const TD_Buffer *request,
                   TD_Buffer *response)
{
    auto *module = static_cast<EmulatedMacrosModule *>(state);
    switch (commandId) {
    case TD_Macros_Command_GetMacros:
        return getMacros(module, request, response);
    case TD_Macros_Command_SetMacros:
        return setMacros(module, sessionId, request, response);
    case TD_Macros_Command_GetMacroConfig:
        return getMacroConfig(module, request, response);
    case TD_Macros_Command_SetMacroConfig:
        return setMacroConfig(module, sessionId, request, response);
    case TD_Macros_Command_GetMacroEvents:
        return getMacroEvents(module, request, response);
    case TD_Macros_Command_SetMacroEvents:
        return setMacroEvents(module, sessionId, request, response);
    case TD_Macros_Command_GetMacroName:
        return getMacroName(module, request, response);
    case TD_Macros_Command_SetMacroName:
        return setMacroName(module, sessionId, request, response);
    case TD_Macros_Command_StartRecording:
        return startRecording(module, sessionId, request, response);
    case TD_Macros_Command_StopRecording:
        return acknowledge(module, sessionId, request, "Stop recording", response);
    case TD_Macros_Command_AbortPlayback:
        return acknowledge(module, sessionId, request, "Abort playback", response);
    default:
        return TD_Status_InvalidCommandId;
    }
}

void postEvent(void *state, uint8_t kind, const EmulatorEvent *event)
{
    auto *module = static_cast<EmulatedMacrosModule *>(state);
    InputEventData input = {};
    if (kind == EmulatorEvent_KeyPress)
        input.type = 8; // PhysicalKeyPress
    else if (kind == EmulatorEvent_KeyRelease)
        input.type = 9; // PhysicalKeyRelease
    else
        return;
    input.data[0] = uint8_t(event->key & 0xFF);
    input.data[1] = uint8_t(event->key >> 8);
    input.dataLength = 2;
    notifyInputEvent(module, input);
}

// The data bytes of an event as one little-endian number.
int64_t eventData(const EmulatedMacroEvent &event)
{
    int64_t value = 0;
    for (int at = event.dataLength - 1; at >= 0; --at)
        value = (value << 8) | event.data[at];
    return value;
}

// Each macro in order of creation with its id, playback mode, name and events:
// type, data (a standard key's usage, a physical key's id, a button mask)
// and the delay in milliseconds after it.
void describe(const void *state, const EmulatorStateSink *sink)
{
    static constexpr int64_t scales[] = {1, 10, 100, 1000};
    const auto *module = static_cast<const EmulatedMacrosModule *>(state);
    void *user = sink->userData;
    sink->beginObject(user, "macros");
    sink->beginArray(user, "list");
    for (const EmulatedMacro *macro = module->head; macro; macro = macro->next) {
        sink->beginObject(user, nullptr);
        sink->integer(user, "id", macro->macroId);
        sink->integer(user, "mode", macro->playbackMode);
        sink->text(user, "name", reinterpret_cast<const char *>(macro->name.data), uint32_t(macro->name.length));
        sink->beginArray(user, "events");
        for (const EmulatedMacroEvent *event = macro->eventsHead; event; event = event->next) {
            sink->beginObject(user, nullptr);
            sink->integer(user, "type", event->type);
            sink->integer(user, "key", eventData(*event));
            sink->integer(user, "delay", int64_t(event->delay & 0x3FFF) * scales[event->delay >> 14]);
            sink->endObject(user);
        }
        sink->endArray(user);
        sink->endObject(user);
    }
    sink->endArray(user);
    sink->endObject(user);
}

} // namespace

extern const EmulatorStateDescriber emulatorMacrosState;
const EmulatorStateDescriber emulatorMacrosState = describe;

uint8_t emulatorMacroEventDataLength(uint8_t type)
{
    switch (type) {
    case 1: // ModifiersStateChange
    case 2: // StandardKeyPress, StandardKeyRelease
    case 3:
    case 4: // PowerKeyPress, PowerKeyRelease
    case 5:
    case 10: // ButtonsStateChange
    case 11: // VerticalScroll, HorizontalScroll
    case 12:
        return 1;
    case 6: // ConsumerKeyPress, ConsumerKeyRelease
    case 7:
    case 8: // PhysicalKeyPress, PhysicalKeyRelease
    case 9:
        return 2;
    case 13: // PointerMovement
        return 4;
    default:
        return 0;
    }
}

extern const EmulatorModule emulatorMacrosModule;
const EmulatorModule emulatorMacrosModule = {
    "Macros", TD_FeatureId_Macros, sizeof(EmulatedMacrosModule), construct, destruct, dispatch,
    postEvent, nullptr,            nullptr,                      nullptr,
};
