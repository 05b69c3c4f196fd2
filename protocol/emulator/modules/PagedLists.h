#pragma once

// Paged list reads of the bindings and macros modules: the request names the
// offset of the first item it wants, the answer holds the list's count and,
// from that offset on, as many whole items as fit; the host asks again from
// the next offset. The lists are linked through `next`.

#include "protocol/emulator/EmulatorModule.h"

#include <cstdint>

// Reads the offset (u16) and answers the item there, after the check that it
// lies within the list's `count` (InvalidParameter, "Invalid parameter").
// Null at the end of the list and once the request has failed.
template <typename Item>
Item *emulatorPageStart(EmulatorRequest *in, Item *head, uint16_t count)
{
    const uint16_t offset = emulatorReadU16(&in->payload);
    if (!emulatorRequestCheck(in, offset <= count, TD_Status_InvalidParameter, "Invalid parameter"))
        return nullptr;
    Item *item = head;
    for (uint16_t skipped = 0; item && skipped < offset; ++skipped)
        item = item->next;
    return item;
}

// The answer: `count` (u16), then the items from `first` while each fits whole.
template <typename Item>
TD_Status emulatorAnswerPage(const EmulatorRequest *in, TD_Buffer *response, uint16_t count, const Item *first,
                             uint64_t (*wireSize)(const Item &), void (*write)(EmulatorPayloadWriter *, const Item &))
{
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU16(&writer, count);
    for (const Item *item = first; item && wireSize(*item) <= emulatorWriterRoom(&writer); item = item->next)
        write(&writer, *item);
    return emulatorRequestAnswer(in, &writer, response);
}

// A read of a whole list: exactly the offset, then the info line and the page.
template <typename Item>
TD_Status emulatorReadList(EmulatedDevice *device, const TD_Buffer *request, const char *operation,
                           TD_Buffer *response, const Item *head, uint16_t count,
                           uint64_t (*wireSize)(const Item &), void (*write)(EmulatorPayloadWriter *, const Item &))
{
    EmulatorRequest in = emulatorRequest(device, request, operation);
    emulatorRequestSize(&in, 2);
    const Item *first = emulatorPageStart(&in, head, count);
    emulatorRequestServe(&in);
    return emulatorAnswerPage(&in, response, count, first, wireSize, write);
}
