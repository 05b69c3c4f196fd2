// The request reader of the emulator's handlers: the checks every command
// takes before it reads or changes anything, each worded from the
// operation's name, and the answer that follows from them.

#include "protocol/emulator/EmulatorModule.h"

#include <cstdarg>
#include <cstdio>

namespace {

bool refuse(EmulatorRequest *in, TD_Status status, const char *reason)
{
    emulatorLogWarning(in->device, "%s failed. %s", in->operation, reason);
    in->status = status;
    return false;
}

} // namespace

EmulatorRequest emulatorRequest(EmulatedDevice *device, const TD_Buffer *request, const char *operation)
{
    return {device, operation, emulatorReader(request), TD_Status_Success};
}

EmulatorRequest emulatorChangeRequest(EmulatedDevice *device, TD_SessionId sessionId, const TD_Buffer *request,
                                      const char *operation)
{
    EmulatorRequest in = emulatorRequest(device, request, operation);
    if (!isActiveSession(device, sessionId))
        refuse(&in, TD_Status_NotActive, "Current session is not active");
    return in;
}

bool emulatorRequestSize(EmulatorRequest *in, uint16_t size)
{
    return emulatorRequestCheck(in, in->payload.size == size, TD_Status_InvalidSize, "Invalid size");
}

bool emulatorRequestMinSize(EmulatorRequest *in, uint16_t minimum)
{
    return emulatorRequestCheck(in, in->payload.size >= minimum, TD_Status_InvalidSize, "Invalid size");
}

bool emulatorRequestCheck(EmulatorRequest *in, bool holds, TD_Status status, const char *reason, ...)
{
    if (!emulatorRequestOk(in))
        return false;
    if (holds)
        return true;
    // As long as a whole message: the line is cut where a message is.
    char text[97];
    va_list arguments;
    va_start(arguments, reason);
    vsnprintf(text, sizeof text, reason, arguments);
    va_end(arguments);
    return refuse(in, status, text);
}

bool emulatorRequestServe(EmulatorRequest *in)
{
    if (!emulatorRequestOk(in))
        return false;
    emulatorLogInfo(in->device, "%s", in->operation);
    return true;
}

bool emulatorRequestOk(const EmulatorRequest *in)
{
    return in->status == TD_Status_Success;
}

TD_Status emulatorRequestDone(const EmulatorRequest *in, TD_Buffer *response)
{
    response->length = 0;
    return in->status;
}

TD_Status emulatorRequestAnswer(const EmulatorRequest *in, const EmulatorPayloadWriter *writer, TD_Buffer *response)
{
    if (!emulatorRequestOk(in)) {
        response->length = 0;
        return in->status;
    }
    return emulatorWriterFinish(writer, response);
}
