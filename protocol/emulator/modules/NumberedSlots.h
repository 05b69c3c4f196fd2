#pragma once

// Numbered slots of the ARGB device, controls and sensors modules (channels,
// controls, sensors): the array built from the description, the lookup of
// the slot a request names by its first byte, the availability bits of
// GetInfo, and the index-and-value notification. A slot is a plain struct
// with an `available` member.

#include "protocol/emulator/EmulatorModule.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

// How many of `described` slots an array keeps: its u8 capacity cannot
// double past 128.
inline uint8_t emulatorSlotsKept(uint8_t described)
{
    return described < 128 ? described : 128;
}

// A zeroed slot appended to the array; null when memory runs out.
template <typename Slot>
Slot *emulatorAppendSlot(Slot **slots, uint8_t *count, uint8_t *capacity)
{
    if (*count == *capacity) {
        const uint8_t grownCapacity = *capacity ? uint8_t(*capacity * 2) : 1;
        auto *grown = static_cast<Slot *>(realloc(*slots, grownCapacity * sizeof(Slot)));
        if (!grown)
            return nullptr;
        *slots = grown;
        *capacity = grownCapacity;
    }
    Slot *slot = &(*slots)[(*count)++];
    memset(slot, 0, sizeof *slot);
    return slot;
}

// How a module words the lookup warnings.
struct EmulatorSlotWording
{
    const char *notAvailable; // "Sensor": "<operation> failed. Sensor not available at the specified index. 3"
    bool invalidNamesIndex;   // "<operation> failed. Invalid index 9" rather than "... Invalid index"
};

// The slot at `index`, or null after the warning when it lies past `count`
// or is not available.
template <typename Slot>
Slot *emulatorFindSlot(const EmulatedDevice *device, const EmulatorSlotWording &wording, Slot *slots, uint8_t count,
                       uint8_t index, const char *operation)
{
    if (index >= count) {
        if (wording.invalidNamesIndex)
            emulatorLogWarning(device, "%s failed. Invalid index %d", operation, int(index));
        else
            emulatorLogWarning(device, "%s failed. Invalid index", operation);
        return nullptr;
    }
    if (!slots[index].available) {
        emulatorLogWarning(device, "%s failed. %s not available at the specified index. %d", operation,
                           wording.notAvailable, int(index));
        return nullptr;
    }
    return &slots[index];
}

// A command that names a slot by its first byte: the size check (exactly or
// at least `size` bytes), the info line, then the lookup (InvalidParameter).
// The reader is left after the index byte; null once the request has failed.
template <typename Slot>
Slot *emulatorOpenSlot(EmulatorRequest *in, const EmulatorSlotWording &wording, Slot *slots, uint8_t count,
                       uint16_t size, bool exact)
{
    if (!(exact ? emulatorRequestSize(in, size) : emulatorRequestMinSize(in, size)) || !emulatorRequestServe(in))
        return nullptr;
    Slot *slot = emulatorFindSlot(in->device, wording, slots, count, emulatorReadU8(&in->payload), in->operation);
    if (!slot)
        in->status = TD_Status_InvalidParameter;
    return slot;
}

// Bit i set for each available slot i that the mask's width holds.
template <typename Mask, typename Slot>
Mask emulatorAvailabilityBits(const Slot *slots, uint8_t count)
{
    Mask mask = 0;
    for (uint8_t i = 0; i < count && i < int(8 * sizeof(Mask)); ++i) {
        if (slots[i].available)
            mask = Mask(mask | (Mask(1) << i));
    }
    return mask;
}

// Notification data of a value change: the slot's index, then the value's bytes.
struct EmulatorSlotValue
{
    uint8_t index;
    const EmulatorBytes *value;
};

inline uint16_t emulatorEncodeSlotValue(TD_Buffer *buffer, const void *data)
{
    const auto *change = static_cast<const EmulatorSlotValue *>(data);
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU8(&writer, change->index);
    emulatorWriteBytes(&writer, change->value->data, size_t(change->value->length));
    buffer->length = emulatorWriterLength(&writer);
    return buffer->length;
}
