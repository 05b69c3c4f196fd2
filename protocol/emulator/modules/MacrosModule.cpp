// Macros feature of an emulated device.

#include "protocol/emulator/modules/MacrosModule.h"

#include "protocol/emulator/EmulatorState.h"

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
// after the warning "<operation> failed. Invalid parameter" when there is none.
EmulatedMacro *requestedMacro(const EmulatedMacrosModule *module, uint16_t macroId, const char *operation)
{
    EmulatedMacro *macro = findMacro(module, macroId);
    if (!macro) {
        emulatorLogWarning(module->device, "%s failed. Invalid parameter", operation);
        return nullptr;
    }
    emulatorLogInfo(module->device, "%s. MacroId %d", operation, macroId);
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
uint16_t eventWireSize(const EmulatedMacroEvent *event)
{
    return uint16_t(3 + event->dataLength);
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

struct MacroChangeData
{
    TD_SessionId sessionId;
    uint16_t macroId;
    bool withMacroId;
};

uint16_t encodeMacroChange(TD_Buffer *buffer, const void *data)
{
    const auto *change = static_cast<const MacroChangeData *>(data);
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU8(&writer, change->sessionId);
    if (change->withMacroId)
        emulatorWriteU16(&writer, change->macroId);
    buffer->length = emulatorWriterLength(&writer);
    return buffer->length;
}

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
    const MacroChangeData data = {sessionId, 0, false};
    emulatorNotifyAll(module->device, TD_FeatureId_Macros, TD_Macros_Notification_MacrosChanged, encodeMacroChange,
                      &data);
}

void notifyMacroChange(EmulatedMacrosModule *module, TD_SessionId sessionId, uint16_t macroId,
                       TD_Macros_NotificationId notification, const char *logText)
{
    emulatorLogInfo(module->device, logText, sessionId);
    const MacroChangeData data = {sessionId, macroId, true};
    emulatorNotifyAll(module->device, TD_FeatureId_Macros, notification, encodeMacroChange, &data);
}

void notifyInputEvent(EmulatedMacrosModule *module, const InputEventData &event)
{
    emulatorLogInfo(module->device, "Notify input event");
    emulatorNotifyAll(module->device, TD_FeatureId_Macros, TD_Macros_Notification_InputEvent, encodeInputEvent, &event);
}

// ---- Commands ----

TD_Status getMacros(EmulatedMacrosModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireSize(device, request, 2, "Get macros"))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint16_t offset = emulatorReadU16(&reader);
    if (offset > module->count) {
        emulatorLogWarning(device, "Get macros failed. Invalid parameter");
        return TD_Status_InvalidParameter;
    }
    emulatorLogInfo(device, "Get macros");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU16(&writer, module->count);
    const EmulatedMacro *macro = module->head;
    for (uint16_t skipped = 0; macro && skipped < offset; ++skipped)
        macro = macro->next;
    for (; macro && emulatorWriterRoom(&writer) >= 2; macro = macro->next)
        emulatorWriteU16(&writer, macro->macroId);
    return emulatorWriterFinish(&writer, response);
}

TD_Status setMacros(EmulatedMacrosModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                    TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireActive(device, sessionId, "Set macros"))
        return TD_Status_NotActive;
    // An odd byte would be half an id: refused with the size, before anything changes.
    if (!emulatorRequireMinSize(device, request, 4, "Set macros"))
        return TD_Status_InvalidSize;
    if ((request->length - 4) % 2 != 0) {
        emulatorLogWarning(device, "Set macros failed. Invalid size");
        return TD_Status_InvalidSize;
    }
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint16_t total = emulatorReadU16(&reader);
    const uint16_t offset = emulatorReadU16(&reader);
    if (total < offset) {
        emulatorLogWarning(device, "Set macros failed. Invalid parameter");
        return TD_Status_InvalidParameter;
    }

    if (module->setEventsOpen) {
        module->setEventsOpen = false;
        emulatorLogInfo(device, "Stop SetMacroEvents transaction");
    }

    const uint16_t idCount = uint16_t(emulatorReaderRemaining(&reader) / 2);
    if (!module->setMacrosOpen) {
        if (offset != 0) {
            emulatorLogWarning(device, "Set macros failed. Invalid offset ");
            return TD_Status_InvalidParameter;
        }
        if (total == 0) {
            removeMacros(module, always);
            emulatorLogInfo(device, "Clear macros");
            response->length = 0;
            return TD_Status_Success;
        }
    } else if (offset != module->setMacrosReceived) {
        emulatorLogWarning(device, "Set macros failed. Invalid offset ");
        return TD_Status_InvalidParameter;
    }
    // A page that would bring the list past its total is refused whole; an
    // open transaction stays open for a corrected page.
    const uint32_t received = module->setMacrosOpen ? module->setMacrosReceived : 0;
    const uint16_t expected = module->setMacrosOpen ? module->setMacrosTotal : total;
    if (received + idCount > expected) {
        emulatorLogWarning(device, "Set macros failed. Invalid parameter");
        return TD_Status_InvalidParameter;
    }
    if (!module->setMacrosOpen) {
        module->setMacrosOpen = true;
        module->setMacrosTotal = total;
        module->setMacrosReceived = 0;
        emulatorLogInfo(device, "Start new SetMacros transaction");
        for (EmulatedMacro *macro = module->head; macro; macro = macro->next)
            macro->kept = false;
    }

    for (uint16_t index = 0; index < idCount; ++index) {
        const uint16_t macroId = emulatorReadU16(&reader);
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
    response->length = 0;
    return TD_Status_Success;
}

TD_Status getMacroConfig(EmulatedMacrosModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireSize(device, request, 2, "Get macro config"))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint16_t macroId = emulatorReadU16(&reader);
    const EmulatedMacro *macro = requestedMacro(module, macroId, "Get macro config");
    if (!macro)
        return TD_Status_InvalidParameter;
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU8(&writer, macro->playbackMode);
    emulatorWriteU8(&writer, macro->delayMode);
    emulatorWriteU16(&writer, macro->delay);
    return emulatorWriterFinish(&writer, response);
}

TD_Status setMacroConfig(EmulatedMacrosModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                         TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireActive(device, sessionId, "Set macro config"))
        return TD_Status_NotActive;
    if (!emulatorRequireSize(device, request, 6, "Set macro config"))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint16_t macroId = emulatorReadU16(&reader);
    EmulatedMacro *macro = requestedMacro(module, macroId, "Set macro config");
    if (!macro)
        return TD_Status_InvalidParameter;
    macro->playbackMode = emulatorReadU8(&reader);
    macro->delayMode = emulatorReadU8(&reader);
    macro->delay = emulatorReadU16(&reader);
    response->length = 0;
    notifyMacroChange(module, sessionId, macroId, TD_Macros_Notification_MacroConfigChanged,
                      "Notify macro config changed. SessionId %d");
    return TD_Status_Success;
}

TD_Status getMacroEvents(EmulatedMacrosModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireSize(device, request, 4, "Get macro events"))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint16_t macroId = emulatorReadU16(&reader);
    const uint16_t offset = emulatorReadU16(&reader);
    const EmulatedMacro *macro = findMacro(module, macroId);
    if (!macro || offset > macro->eventCount) {
        emulatorLogWarning(device, "Get macro events failed. Invalid parameter");
        return TD_Status_InvalidParameter;
    }
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU16(&writer, macro->eventCount);
    const EmulatedMacroEvent *event = macro->eventsHead;
    for (uint16_t skipped = 0; event && skipped < offset; ++skipped)
        event = event->next;
    for (; event && emulatorWriterRoom(&writer) >= eventWireSize(event); event = event->next) {
        emulatorWriteU8(&writer, event->type);
        emulatorWriteBytes(&writer, event->data, event->dataLength);
        emulatorWriteU16(&writer, event->delay);
    }
    return emulatorWriterFinish(&writer, response);
}

TD_Status setMacroEvents(EmulatedMacrosModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                         TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireActive(device, sessionId, "Set macro events"))
        return TD_Status_NotActive;
    if (!emulatorRequireMinSize(device, request, 6, "Set macro events"))
        return TD_Status_InvalidSize;
    if (module->setMacrosOpen) {
        emulatorLogWarning(device, "Set macro events failed. Invalid state");
        return TD_Status_InvalidState;
    }
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint16_t macroId = emulatorReadU16(&reader);
    const uint16_t total = emulatorReadU16(&reader);
    const uint16_t offset = emulatorReadU16(&reader);
    EmulatedMacro *macro = findMacro(module, macroId);
    // The pages of an open transaction belong to its macro; another macro's
    // page would be counted against the wrong list.
    if (!macro || (module->setEventsOpen && module->setEventsMacroId != macroId)) {
        emulatorLogWarning(device, "Set macro events failed. Invalid macro id ");
        return TD_Status_InvalidParameter;
    }
    const uint8_t *eventBytes = reader.data + reader.offset;
    const int eventCount = countEvents(eventBytes, emulatorReaderRemaining(&reader));
    if (eventCount < 0) {
        emulatorLogWarning(device, "Set macro events failed. Invalid size");
        return TD_Status_InvalidSize;
    }
    const uint16_t received = module->setEventsOpen ? module->setEventsReceived : 0;
    if (offset != received) {
        emulatorLogWarning(device, "Set macro events failed. Invalid offset ");
        return TD_Status_InvalidParameter;
    }
    const uint16_t expected = module->setEventsOpen ? module->setEventsTotal : total;
    if (uint32_t(received) + uint32_t(eventCount) > expected) {
        emulatorLogWarning(device, "Set macro events failed. Invalid parameter");
        return TD_Status_InvalidParameter;
    }

    // Build the page's events first, so that running out of memory changes nothing.
    EmulatedMacroEvent *pageHead = nullptr;
    EmulatedMacroEvent *pageTail = nullptr;
    for (int index = 0; index < eventCount; ++index) {
        auto *event = static_cast<EmulatedMacroEvent *>(calloc(1, sizeof(EmulatedMacroEvent)));
        if (!event) {
            freeEvents(pageHead);
            return TD_Status_InsufficientResources;
        }
        event->type = emulatorReadU8(&reader);
        event->dataLength = emulatorMacroEventDataLength(event->type);
        emulatorReadBytes(&reader, event->data, event->dataLength);
        event->delay = emulatorReadU16(&reader);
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
    response->length = 0;
    return TD_Status_Success;
}

TD_Status getMacroName(EmulatedMacrosModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireSize(device, request, 2, "Get macro name"))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint16_t macroId = emulatorReadU16(&reader);
    const EmulatedMacro *macro = requestedMacro(module, macroId, "Get macro name");
    if (!macro)
        return TD_Status_InvalidParameter;
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU8(&writer, uint8_t(macro->name.length));
    emulatorWriteBytes(&writer, macro->name.data, size_t(macro->name.length));
    return emulatorWriterFinish(&writer, response);
}

TD_Status setMacroName(EmulatedMacrosModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                       TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireActive(device, sessionId, "Set macro name"))
        return TD_Status_NotActive;
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint16_t macroId = emulatorReadU16(&reader);
    const uint8_t length = emulatorReadU8(&reader);
    if (!emulatorReaderOk(&reader) || emulatorReaderRemaining(&reader) != length) {
        emulatorLogWarning(device, "Set macro name failed. Invalid size");
        return TD_Status_InvalidSize;
    }
    EmulatedMacro *macro = requestedMacro(module, macroId, "Set macro name");
    if (!macro)
        return TD_Status_InvalidParameter;
    if (!emulatorBytesAssign(&macro->name, reader.data + reader.offset, length))
        return TD_Status_InsufficientResources;
    response->length = 0;
    notifyMacroChange(module, sessionId, macroId, TD_Macros_Notification_MacroNameChanged,
                      "Notify macro name changed. SessionId %d");
    return TD_Status_Success;
}

TD_Status startRecording(EmulatedMacrosModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                         TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireActive(device, sessionId, "Start recording"))
        return TD_Status_NotActive;
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint8_t count = emulatorReadU8(&reader);
    if (!emulatorReaderOk(&reader) || emulatorReaderRemaining(&reader) != count) {
        emulatorLogWarning(device, "Start recording failed. Invalid size");
        return TD_Status_InvalidSize;
    }
    if (count == 0) {
        emulatorLogWarning(device, "Start recording failed. Invalid parameter");
        return TD_Status_InvalidParameter;
    }
    emulatorLogInfo(device, "Start recording");
    response->length = 0;
    return TD_Status_Success;
}

TD_Status acknowledge(EmulatedMacrosModule *module, TD_SessionId sessionId, const char *operation,
                      TD_Buffer *response)
{
    if (!emulatorRequireActive(module->device, sessionId, operation))
        return TD_Status_NotActive;
    emulatorLogInfo(module->device, "%s", operation);
    response->length = 0;
    return TD_Status_Success;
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
        return acknowledge(module, sessionId, "Stop recording", response);
    case TD_Macros_Command_AbortPlayback:
        return acknowledge(module, sessionId, "Abort playback", response);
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

// Each macro in order of creation with its id, playback mode and events:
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
