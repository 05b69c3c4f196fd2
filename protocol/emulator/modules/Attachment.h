#pragma once

// The attach state of a module the user plugs onto a device (the numpad and
// the media dock): its state and position, the GetState answer, the
// SetEmulatedState command and the device-side event, each notifying
// StateChanged (state u8, position u8) to every session.

#include "protocol/emulator/EmulatorModule.h"

#include <cstdint>

typedef struct EmulatorAttachment
{
    EmulatedDevice *device;
    TD_FeatureId featureId;
    TD_CommandId stateChanged; // the feature's StateChanged notification id
    uint8_t state;             // only 1 counts as connected
    uint8_t position;
} EmulatorAttachment;

void emulatorAttachmentInit(EmulatorAttachment *attachment, EmulatedDevice *device, TD_FeatureId featureId,
                            TD_CommandId stateChanged, uint8_t state, uint8_t position);
bool emulatorAttachmentConnected(const EmulatorAttachment *attachment);
// The first checks of a command to the module: connected (InvalidState,
// "Module is not connected"), then the size (InvalidSize with the reason).
bool emulatorAttachmentOpen(const EmulatorAttachment *attachment, EmulatorRequest *in, bool sizeHolds,
                            const char *sizeReason = "Invalid request size");
TD_Status emulatorAttachmentGetState(const EmulatorAttachment *attachment, const TD_Buffer *request,
                                     TD_Buffer *response);
TD_Status emulatorAttachmentSetState(EmulatorAttachment *attachment, const TD_Buffer *request, TD_Buffer *response);
// A state event (first: state, second: position); notifies only a change.
void emulatorAttachmentPostState(EmulatorAttachment *attachment, const EmulatorEvent *event);
