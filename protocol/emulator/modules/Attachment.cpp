#include "protocol/emulator/modules/Attachment.h"

namespace {

uint16_t encodeState(TD_Buffer *buffer, const void *data)
{
    const auto *attachment = static_cast<const EmulatorAttachment *>(data);
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU8(&writer, attachment->state);
    emulatorWriteU8(&writer, attachment->position);
    buffer->length = emulatorWriterLength(&writer);
    return buffer->length;
}

void notifyState(EmulatorAttachment *attachment)
{
    emulatorLogInfo(attachment->device, "Notify state changed");
    emulatorNotifyAll(attachment->device, attachment->featureId, attachment->stateChanged, encodeState, attachment);
}

} // namespace

void emulatorAttachmentInit(EmulatorAttachment *attachment, EmulatedDevice *device, TD_FeatureId featureId,
                            TD_CommandId stateChanged, uint8_t state, uint8_t position)
{
    attachment->device = device;
    attachment->featureId = featureId;
    attachment->stateChanged = stateChanged;
    attachment->state = state;
    attachment->position = position;
}

bool emulatorAttachmentConnected(const EmulatorAttachment *attachment)
{
    return attachment->state == 1;
}

bool emulatorAttachmentOpen(const EmulatorAttachment *attachment, EmulatorRequest *in, bool sizeHolds,
                            const char *sizeReason)
{
    return emulatorRequestCheck(in, emulatorAttachmentConnected(attachment), TD_Status_InvalidState,
                                "Module is not connected")
           && emulatorRequestCheck(in, sizeHolds, TD_Status_InvalidSize, "%s", sizeReason);
}

TD_Status emulatorAttachmentGetState(const EmulatorAttachment *attachment, const TD_Buffer *request,
                                     TD_Buffer *response)
{
    EmulatorRequest in = emulatorRequest(attachment->device, request, "Get state");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    if (emulatorRequestCheck(&in, in.payload.size == 0, TD_Status_InvalidSize, "Invalid request size")
        && emulatorRequestServe(&in)) {
        emulatorWriteU8(&writer, attachment->state);
        emulatorWriteU8(&writer, attachment->position);
    }
    return emulatorRequestAnswer(&in, &writer, response);
}

TD_Status emulatorAttachmentSetState(EmulatorAttachment *attachment, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatorRequest in = emulatorRequest(attachment->device, request, "Set state");
    if (emulatorRequestCheck(&in, in.payload.size == 2, TD_Status_InvalidSize, "Invalid request size")
        && emulatorRequestServe(&in)) {
        attachment->state = emulatorReadU8(&in.payload);
        attachment->position = emulatorReadU8(&in.payload);
        notifyState(attachment);
    }
    return emulatorRequestDone(&in, response);
}

void emulatorAttachmentPostState(EmulatorAttachment *attachment, const EmulatorEvent *event)
{
    if (event->first == attachment->state && event->second == attachment->position)
        return;
    attachment->state = event->first;
    attachment->position = event->second;
    notifyState(attachment);
}
