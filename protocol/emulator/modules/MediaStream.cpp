// Chunked media uploads and ranged reads of the display modules.

#include "protocol/emulator/modules/MediaStream.h"

#include <cstdlib>
#include <cstring>

namespace {

void writeHeader(EmulatorPayloadWriter *writer, const EmulatorMediaItem *item)
{
    emulatorWriteU32(writer, item->totalSize);
    emulatorWriteU16(writer, item->width);
    emulatorWriteU16(writer, item->height);
    emulatorWriteU8(writer, item->format);
}

TD_Status fail(EmulatedDevice *device, EmulatorMediaUpload *upload, const EmulatorMediaTexts *texts,
               TD_Status status)
{
    emulatorMediaUploadClose(device, upload, texts);
    return status;
}

} // namespace

TD_Status emulatorMediaUploadChunk(EmulatedDevice *device, EmulatorMediaUpload *upload,
                                   const EmulatorMediaTexts *texts, uint16_t key, EmulatorPayloadReader *reader,
                                   bool *completed)
{
    *completed = false;
    if (upload->open && upload->key != key) {
        emulatorLogWarning(device, texts->keyMismatch, int(key));
        return fail(device, upload, texts, TD_Status_InvalidParameter);
    }

    uint32_t offset = emulatorReadU32(reader);
    if (offset == 0) {
        if (emulatorReaderRemaining(reader) < EmulatorMediaHeaderSize) {
            emulatorLogWarning(device, "%s", texts->invalidRequestSize);
            return fail(device, upload, texts, TD_Status_InvalidSize);
        }
        EmulatorMediaItem header = {};
        header.totalSize = emulatorReadU32(reader);
        header.width = emulatorReadU16(reader);
        header.height = emulatorReadU16(reader);
        header.format = emulatorReadU8(reader);
        // A total below the header would underflow the data size; one above
        // the bound would make a host packet allocate at will.
        if (header.totalSize < EmulatorMediaHeaderSize || header.totalSize > EmulatorMediaMaxTotalSize) {
            emulatorLogWarning(device, texts->invalidTotalSize, unsigned(header.totalSize));
            return fail(device, upload, texts, TD_Status_InvalidParameter);
        }
        emulatorMediaItemFree(&upload->item);
        upload->open = false;
        header.data = emulatorBytesCreate(header.totalSize - EmulatorMediaHeaderSize);
        if (header.data.length != header.totalSize - EmulatorMediaHeaderSize) {
            emulatorLogWarning(device, texts->invalidTotalSize, unsigned(header.totalSize));
            return fail(device, upload, texts, TD_Status_InvalidParameter);
        }
        emulatorLogInfo(device, "%s", texts->start);
        upload->open = true;
        upload->key = key;
        upload->nextOffset = EmulatorMediaHeaderSize;
        upload->item = header;
        offset = EmulatorMediaHeaderSize;
    }

    if (!upload->open) {
        emulatorLogWarning(device, texts->notStarted, int(offset));
        if (texts->stopWithoutUpload)
            emulatorLogInfo(device, "%s", texts->stop);
        return TD_Status_InvalidParameter;
    }
    if (offset != upload->nextOffset) {
        emulatorLogWarning(device, texts->invalidOffset, int(offset));
        return fail(device, upload, texts, TD_Status_InvalidParameter);
    }
    const uint16_t chunk = emulatorReaderRemaining(reader);
    if (uint64_t(offset) + chunk > upload->item.totalSize) {
        emulatorLogWarning(device, "%s", texts->invalidChunk);
        return fail(device, upload, texts, TD_Status_InvalidParameter);
    }
    if (chunk)
        emulatorReadBytes(reader, upload->item.data.data + (offset - EmulatorMediaHeaderSize), chunk);
    upload->nextOffset = offset + chunk;
    *completed = upload->nextOffset == upload->item.totalSize;
    return TD_Status_Success;
}

void emulatorMediaUploadClose(EmulatedDevice *device, EmulatorMediaUpload *upload, const EmulatorMediaTexts *texts)
{
    emulatorMediaItemFree(&upload->item);
    upload->open = false;
    upload->key = 0;
    upload->nextOffset = 0;
    emulatorLogInfo(device, "%s", texts->stop);
}

void emulatorMediaUploadTake(EmulatedDevice *device, EmulatorMediaUpload *upload, const EmulatorMediaTexts *texts,
                             EmulatorMediaItem *target)
{
    emulatorMediaItemFree(target);
    *target = upload->item;
    upload->item = EmulatorMediaItem {};
    emulatorMediaUploadClose(device, upload, texts);
}

bool emulatorMediaRangeFits(const EmulatorMediaItem *item, uint32_t offset, uint32_t size)
{
    return uint64_t(offset) + size <= item->totalSize;
}

TD_Status emulatorMediaWriteRange(const EmulatorMediaItem *item, uint32_t offset, uint32_t size,
                                  TD_Buffer *response)
{
    EmulatorPayloadWriter writer = emulatorWriter(response);
    if (size > emulatorWriterRoom(&writer)) {
        response->length = 0;
        return TD_Status_InvalidSize;
    }
    uint32_t end = offset + size;
    if (offset < EmulatorMediaHeaderSize && end > offset) {
        uint8_t header[EmulatorMediaHeaderSize];
        TD_Buffer headerBuffer = {header, uint16_t(sizeof(header))};
        EmulatorPayloadWriter headerWriter = emulatorWriter(&headerBuffer);
        writeHeader(&headerWriter, item);
        const uint32_t headerEnd = end < EmulatorMediaHeaderSize ? end : EmulatorMediaHeaderSize;
        emulatorWriteBytes(&writer, header + offset, headerEnd - offset);
        offset = headerEnd;
    }
    if (end > offset)
        emulatorWriteBytes(&writer, item->data.data + (offset - EmulatorMediaHeaderSize), end - offset);
    return emulatorWriterFinish(&writer, response);
}

TD_Status emulatorMediaRead(EmulatedDevice *device, const EmulatorMediaItem *item, uint32_t offset, uint32_t size,
                            const char *headerNotCovered, const char *outOfItem, TD_Buffer *response)
{
    if (offset == 0 && size < EmulatorMediaHeaderSize) {
        emulatorLogWarning(device, "%s", headerNotCovered);
        return TD_Status_InvalidParameter;
    }
    if (!emulatorMediaRangeFits(item, offset, size)) {
        emulatorLogWarning(device, "%s", outOfItem);
        return TD_Status_InvalidParameter;
    }
    return emulatorMediaWriteRange(item, offset, size, response);
}

void emulatorMediaItemFree(EmulatorMediaItem *item)
{
    emulatorBytesFree(&item->data);
    *item = EmulatorMediaItem {};
}

EmulatorMediaEntry *emulatorMediaFind(EmulatorMediaEntry *list, uint16_t key)
{
    for (EmulatorMediaEntry *entry = list; entry; entry = entry->next) {
        if (entry->key == key)
            return entry;
    }
    return nullptr;
}

namespace {

// The entry of `key`, appended empty when there is none; null without memory.
EmulatorMediaEntry *entryOf(EmulatorMediaEntry **list, uint16_t key)
{
    if (EmulatorMediaEntry *entry = emulatorMediaFind(*list, key))
        return entry;
    auto *entry = static_cast<EmulatorMediaEntry *>(calloc(1, sizeof(EmulatorMediaEntry)));
    if (!entry)
        return nullptr;
    entry->key = key;
    EmulatorMediaEntry **tail = list;
    while (*tail)
        tail = &(*tail)->next;
    *tail = entry;
    return entry;
}

} // namespace

bool emulatorMediaUploadStore(EmulatedDevice *device, EmulatorMediaUpload *upload, const EmulatorMediaTexts *texts,
                              EmulatorMediaEntry **list)
{
    EmulatorMediaEntry *entry = entryOf(list, upload->key);
    if (!entry) {
        emulatorMediaUploadClose(device, upload, texts);
        return false;
    }
    emulatorMediaUploadTake(device, upload, texts, &entry->item);
    return true;
}

void emulatorMediaImagesFree(EmulatorMediaImages *images)
{
    emulatorMediaItemFree(&images->upload.item);
    emulatorMediaListFree(&images->list);
}

TD_Status emulatorMediaGetImage(EmulatorRequest *in, const EmulatorMediaImages *images, uint16_t key,
                                const char *noImage, TD_Buffer *response)
{
    const uint32_t offset = emulatorReadU32(&in->payload);
    const uint32_t size = emulatorReadU32(&in->payload);
    const EmulatorMediaEntry *image = emulatorMediaFind(images->list, key);
    if (!emulatorRequestCheck(in, image != nullptr, TD_Status_InvalidState, "%s", noImage))
        return in->status;
    return emulatorMediaRead(in->device, &image->item, offset, size,
                             "Get image failed. Requested chunk size doesn't fit image header",
                             "Get image failed. Requested chunk is out of the image", response);
}

bool emulatorMediaSetImage(EmulatorRequest *in, EmulatorMediaImages *images, uint16_t key, const char *keyMismatch)
{
    if (!emulatorRequestOk(in))
        return false;
    const EmulatorMediaTexts texts = {
        keyMismatch,
        "Set image failed. Transaction is not started yet, invalid offset: %d",
        "Set image failed. Invalid offset: %d",
        "Set image failed. Invalid chunk size",
        "Set image failed. Invalid request size",
        "Set image failed. Invalid image size: %u",
        "Start SetImage transaction",
        "Stop SetImage transaction",
        true,
    };
    bool completed = false;
    in->status = emulatorMediaUploadChunk(in->device, &images->upload, &texts, key, &in->payload, &completed);
    if (!emulatorRequestOk(in) || !completed)
        return false;
    if (!emulatorMediaUploadStore(in->device, &images->upload, &texts, &images->list)) {
        in->status = TD_Status_InvalidParameter;
        return false;
    }
    return true;
}

bool emulatorMediaListPut(EmulatorMediaEntry **list, uint16_t key, const EmulatedPicture *picture)
{
    EmulatorBytes data {};
    if (!emulatorBytesAssign(&data, picture->data, picture->size))
        return false;
    EmulatorMediaEntry *entry = entryOf(list, key);
    if (!entry) {
        emulatorBytesFree(&data);
        return false;
    }
    emulatorMediaItemFree(&entry->item);
    entry->item.totalSize = picture->size + EmulatorMediaHeaderSize;
    entry->item.width = picture->width;
    entry->item.height = picture->height;
    entry->item.format = picture->format;
    entry->item.data = data;
    return true;
}

void emulatorMediaListFree(EmulatorMediaEntry **list)
{
    while (EmulatorMediaEntry *entry = *list) {
        *list = entry->next;
        emulatorMediaItemFree(&entry->item);
        free(entry);
    }
}
