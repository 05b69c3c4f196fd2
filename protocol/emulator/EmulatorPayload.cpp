// Bounds-checked payload reader and writer and the owned byte blocks of the
// emulator. A request's size is the host's to choose, so nothing here trusts
// it: reads past the end yield zeros, writes past the capacity are refused.

#include "protocol/emulator/EmulatorModule.h"

#include <cstdlib>
#include <cstring>

namespace {

bool take(EmulatorPayloadReader *reader, void *out, size_t count)
{
    if (count > emulatorReaderRemaining(reader)) {
        reader->overrun = true;
        if (count)
            memset(out, 0, count);
        return false;
    }
    if (count)
        memcpy(out, reader->data + reader->offset, count);
    reader->offset = uint16_t(reader->offset + count);
    return true;
}

void put(EmulatorPayloadWriter *writer, const void *bytes, size_t count)
{
    if (count > emulatorWriterRoom(writer)) {
        writer->overflow = true;
        return;
    }
    if (count)
        memcpy(writer->data + writer->length, bytes, count);
    writer->length = uint16_t(writer->length + count);
}

} // namespace

EmulatorPayloadReader emulatorReader(const TD_Buffer *payload)
{
    EmulatorPayloadReader reader = {nullptr, 0, 0, false};
    if (payload && payload->data) {
        reader.data = payload->data;
        reader.size = payload->length;
    }
    return reader;
}

uint8_t emulatorReadU8(EmulatorPayloadReader *reader)
{
    uint8_t value = 0;
    take(reader, &value, sizeof value);
    return value;
}

uint16_t emulatorReadU16(EmulatorPayloadReader *reader)
{
    uint16_t value = 0;
    take(reader, &value, sizeof value);
    return TD_wireToHost16(value);
}

uint32_t emulatorReadU32(EmulatorPayloadReader *reader)
{
    uint32_t value = 0;
    take(reader, &value, sizeof value);
    return TD_wireToHost32(value);
}

float emulatorReadF32(EmulatorPayloadReader *reader)
{
    const uint32_t bits = emulatorReadU32(reader);
    float value;
    memcpy(&value, &bits, sizeof value);
    return value;
}

uint64_t emulatorReadU64(EmulatorPayloadReader *reader)
{
    uint64_t value = 0;
    take(reader, &value, sizeof value);
    return TD_wireToHost64(value);
}

bool emulatorReadBytes(EmulatorPayloadReader *reader, void *out, size_t count)
{
    return take(reader, out, count);
}

uint16_t emulatorReaderRemaining(const EmulatorPayloadReader *reader)
{
    return uint16_t(reader->size - reader->offset);
}

bool emulatorReaderOk(const EmulatorPayloadReader *reader)
{
    return !reader->overrun;
}

EmulatorPayloadWriter emulatorWriter(const TD_Buffer *buffer)
{
    EmulatorPayloadWriter writer = {nullptr, 0, 0, false};
    if (buffer && buffer->data) {
        writer.data = buffer->data;
        writer.capacity = buffer->length;
    }
    return writer;
}

void emulatorWriteU8(EmulatorPayloadWriter *writer, uint8_t value)
{
    put(writer, &value, sizeof value);
}

void emulatorWriteU16(EmulatorPayloadWriter *writer, uint16_t value)
{
    value = TD_hostToWire16(value);
    put(writer, &value, sizeof value);
}

void emulatorWriteU32(EmulatorPayloadWriter *writer, uint32_t value)
{
    value = TD_hostToWire32(value);
    put(writer, &value, sizeof value);
}

void emulatorWriteF32(EmulatorPayloadWriter *writer, float value)
{
    uint32_t bits;
    memcpy(&bits, &value, sizeof bits);
    emulatorWriteU32(writer, bits);
}

void emulatorWriteU64(EmulatorPayloadWriter *writer, uint64_t value)
{
    value = TD_hostToWire64(value);
    put(writer, &value, sizeof value);
}

void emulatorWriteBytes(EmulatorPayloadWriter *writer, const void *bytes, size_t count)
{
    if (!bytes && count) {
        writer->overflow = true;
        return;
    }
    put(writer, bytes, count);
}

uint16_t emulatorWriterLength(const EmulatorPayloadWriter *writer)
{
    return writer->length;
}

uint16_t emulatorWriterRoom(const EmulatorPayloadWriter *writer)
{
    return uint16_t(writer->capacity - writer->length);
}

bool emulatorWriterOk(const EmulatorPayloadWriter *writer)
{
    return !writer->overflow;
}

TD_Status emulatorWriterFinish(const EmulatorPayloadWriter *writer, TD_Buffer *buffer)
{
    if (writer->overflow) {
        buffer->length = 0;
        return TD_Status_InvalidSize;
    }
    buffer->length = writer->length;
    return TD_Status_Success;
}

EmulatorBytes emulatorBytesCreate(uint64_t length)
{
    EmulatorBytes bytes = {0, nullptr};
    if (length == 0 || length > SIZE_MAX)
        return bytes;
    bytes.data = static_cast<uint8_t *>(calloc(size_t(length), 1));
    if (bytes.data)
        bytes.length = length;
    return bytes;
}

bool emulatorBytesAssign(EmulatorBytes *target, const void *data, uint64_t length)
{
    if (length && !data) {
        emulatorBytesFree(target);
        return false;
    }
    if (length == target->length) {
        if (length)
            memmove(target->data, data, size_t(length));
        return true;
    }
    // Allocate before freeing: the source may lie inside the old block.
    EmulatorBytes fresh = emulatorBytesCreate(length);
    if (fresh.length != length) {
        emulatorBytesFree(target);
        return false;
    }
    if (length)
        memcpy(fresh.data, data, size_t(length));
    emulatorBytesFree(target);
    *target = fresh;
    return true;
}

bool emulatorBytesCopy(EmulatorBytes *target, const EmulatorBytes *source)
{
    return emulatorBytesAssign(target, source->data, source->length);
}

bool emulatorBytesEqual(const EmulatorBytes *a, const EmulatorBytes *b)
{
    if (a->length != b->length)
        return false;
    return a->length == 0 || memcmp(a->data, b->data, size_t(a->length)) == 0;
}

void emulatorBytesFree(EmulatorBytes *bytes)
{
    free(bytes->data);
    bytes->data = nullptr;
    bytes->length = 0;
}
