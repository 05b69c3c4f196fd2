#pragma once

// The chunked media stream shared by the media dock, numpad and display unit
// modules: an item travels as its 9-byte header (total size u32, width u16,
// height u16, format u8) followed by its data, every offset is a position in
// that stream, and a write arrives as one upload: a chunk at offset 0 with the
// header, then the data chunks in order.

#include "protocol/emulator/EmulatorModule.h"

#include <cstdint>

enum : uint32_t {
    EmulatorMediaHeaderSize = 9,
    // Far above any item these modules hold; a header beyond it is refused
    // before anything is allocated.
    EmulatorMediaMaxTotalSize = 8u * 1024u * 1024u,
};

typedef struct EmulatorMediaItem
{
    uint32_t totalSize; // the header included
    uint16_t width;
    uint16_t height;
    uint8_t format;
    EmulatorBytes data; // totalSize - 9 bytes
} EmulatorMediaItem;

// The log texts of one module's uploads.
typedef struct EmulatorMediaTexts
{
    const char *keyMismatch;   // %d: the requested key
    const char *notStarted;    // %d: the offset
    const char *invalidOffset; // %d: the offset
    const char *invalidChunk;
    const char *invalidRequestSize; // a header chunk too short for the header
    const char *invalidTotalSize;   // %u: a total size below the header or above the bound
    const char *start;
    const char *stop;
    bool stopWithoutUpload; // a chunk without an open upload logs the stop line too
} EmulatorMediaTexts;

typedef struct EmulatorMediaUpload
{
    bool open;
    uint16_t key; // image type, key id or slot
    uint32_t nextOffset;
    EmulatorMediaItem item; // data sized at the start, filled chunk by chunk
} EmulatorMediaUpload;

// One chunk of an upload for `key`; `reader` stands at the chunk's offset
// field. Every failure logs its warning and closes the open upload (with the
// stop line). On Success `*completed` tells whether the item is whole; the
// caller then takes it with emulatorMediaUploadTake.
TD_Status emulatorMediaUploadChunk(EmulatedDevice *device, EmulatorMediaUpload *upload,
                                   const EmulatorMediaTexts *texts, uint16_t key, EmulatorPayloadReader *reader,
                                   bool *completed);

// Drops the upload and logs the stop line, also when none is open.
void emulatorMediaUploadClose(EmulatedDevice *device, EmulatorMediaUpload *upload, const EmulatorMediaTexts *texts);

// Moves the completed item into `target` (whose old data is freed) and
// closes the upload with the stop line.
void emulatorMediaUploadTake(EmulatedDevice *device, EmulatorMediaUpload *upload, const EmulatorMediaTexts *texts,
                             EmulatorMediaItem *target);

// `size` bytes of the item's stream from `offset`, when they lie inside it.
bool emulatorMediaRangeFits(const EmulatorMediaItem *item, uint32_t offset, uint32_t size);
// Writes that range (checked by the caller) as the response; InvalidSize when
// it does not fit the response buffer.
TD_Status emulatorMediaWriteRange(const EmulatorMediaItem *item, uint32_t offset, uint32_t size,
                                  TD_Buffer *response);

// Answers a read of `size` bytes at `offset` of the item's stream: a read at
// offset 0 must take the whole header and the range must lie inside the
// stream, else the matching text is logged and InvalidParameter returned.
TD_Status emulatorMediaRead(EmulatedDevice *device, const EmulatorMediaItem *item, uint32_t offset, uint32_t size,
                            const char *headerNotCovered, const char *outOfItem, TD_Buffer *response);

void emulatorMediaItemFree(EmulatorMediaItem *item);

// Items kept by key (image type or key id), in the order first stored.
typedef struct EmulatorMediaEntry
{
    struct EmulatorMediaEntry *next;
    uint16_t key;
    EmulatorMediaItem item;
} EmulatorMediaEntry;

EmulatorMediaEntry *emulatorMediaFind(EmulatorMediaEntry *list, uint16_t key);
// Takes the completed upload into the entry of its key, appended when new.
// False when no entry could be made; the upload is closed either way.
bool emulatorMediaUploadStore(EmulatedDevice *device, EmulatorMediaUpload *upload, const EmulatorMediaTexts *texts,
                              EmulatorMediaEntry **list);
// Images kept by key, in the order first stored, with the upload that brings
// them: the media dock's by image type, the numpad's by key id.
typedef struct EmulatorMediaImages
{
    EmulatorMediaEntry *list;
    EmulatorMediaUpload upload;
} EmulatorMediaImages;

void emulatorMediaImagesFree(EmulatorMediaImages *images);
// GetImage, the request's reader after the key: a read of the image under
// `key` (offset u32, size u32 follow); InvalidState with the reason `noImage`
// when none is stored.
TD_Status emulatorMediaGetImage(EmulatorRequest *in, const EmulatorMediaImages *images, uint16_t key,
                                const char *noImage, TD_Buffer *response);
// SetImage, the request's reader after the key: one chunk of the upload for
// `key` (see emulatorMediaUploadChunk, with SetImage's lines and
// `keyMismatch` for a chunk of another key); true when it completed the
// image, which is then stored under its key.
bool emulatorMediaSetImage(EmulatorRequest *in, EmulatorMediaImages *images, uint16_t key, const char *keyMismatch);
// Stores a copy of the picture under `key`, replacing what was there. False
// when no memory could be had; the list is unchanged then.
bool emulatorMediaListPut(EmulatorMediaEntry **list, uint16_t key, const EmulatedPicture *picture);
void emulatorMediaListFree(EmulatorMediaEntry **list);
