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

TD_Status emulatorAttachmentGetState(const EmulatorAttachment *attachment, const TD_Buffer *request,
                                     TD_Buffer *response)
{
    if (request->length != 0) {
        emulatorLogWarning(attachment->device, "Get state failed. Invalid request size");
        return TD_Status_InvalidSize;
    }
    emulatorLogInfo(attachment->device, "Get state");
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU8(&writer, attachment->state);
    emulatorWriteU8(&writer, attachment->position);
    return emulatorWriterFinish(&writer, response);
}

TD_Status emulatorAttachmentSetState(EmulatorAttachment *attachment, const TD_Buffer *request, TD_Buffer *response)
{
    if (request->length != 2) {
        emulatorLogWarning(attachment->device, "Set state failed. Invalid request size");
        return TD_Status_InvalidSize;
    }
    emulatorLogInfo(attachment->device, "Set state");
    attachment->state = request->data[0];
    attachment->position = request->data[1];
    notifyState(attachment);
    response->length = 0;
    return TD_Status_Success;
}

void emulatorAttachmentPostState(EmulatorAttachment *attachment, const EmulatorEvent *event)
{
    if (event->first == attachment->state && event->second == attachment->position)
        return;
    attachment->state = event->first;
    attachment->position = event->second;
    notifyState(attachment);
}
