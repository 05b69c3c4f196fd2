#include "protocol/wire/FrameCore.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Kept free of Qt and of the rest of the program: the emulator and the fuzzer
// link this file alone.

namespace {

constexpr uint16_t kSlotHeaderSize = 11;
constexpr int16_t kNone = -1;
constexpr uint16_t kMaxFrameSize = 0xFFFE; // keeps a used slot header from reading as free
constexpr uint16_t kMaxSlotCount = 0x7FFF; // slot indexes are i16
constexpr size_t kMaxMessage = 96;
constexpr size_t kMaxLine = 99;

// Slot header layout (offsets into the 11 header bytes).
enum : size_t {
    kHdrSession = 0,
    kHdrRequest = 1,
    kHdrControl = 2,
    kHdrLength = 3,      // u16
    kHdrNextFragment = 5, // i16
    kHdrPrevPacket = 7,  // i16
    kHdrNextPacket = 9,  // i16
};

uint16_t loadU16(const uint8_t *p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

void storeU16(uint8_t *p, uint16_t v)
{
    p[0] = uint8_t(v & 0xFF);
    p[1] = uint8_t(v >> 8);
}

int16_t loadI16(const uint8_t *p)
{
    return int16_t(loadU16(p));
}

void storeI16(uint8_t *p, int16_t v)
{
    storeU16(p, uint16_t(v));
}

bool isPresent(const TD_Buffer *buffer)
{
    return buffer && buffer->data;
}

uint16_t lengthFieldSize(TD_ReportLengthMode mode)
{
    return mode == TD_ReportLengthMode_Long ? 2 : 1;
}

bool hostIsLittleEndian()
{
    const uint16_t probe = 1;
    uint8_t first;
    std::memcpy(&first, &probe, 1);
    return first == 1;
}

} // namespace

struct TD_FrameCore
{
    // reassembly
    uint16_t incomingFrameSize;
    uint16_t slotCount;
    uint16_t slotsInUse;
    uint8_t *table;
    int16_t head;
    int16_t tail;

    // outgoing queue
    uint16_t outgoingFrameSize;
    uint16_t queueCapacity;
    uint8_t *ring;
    uint16_t readPos;
    uint16_t writePos;
    uint16_t pendingWrite;

    TD_LogCallback logCallback;
    void *logUserData;
};

namespace {

#if defined(__GNUC__)
__attribute__((format(printf, 3, 4)))
#endif
void coreLog(const TD_FrameCore *core, const char *prefix, const char *format, ...)
{
    if (!core->logCallback)
        return;
    char message[kMaxMessage + 1];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    char line[kMaxLine + 1];
    std::snprintf(line, sizeof line, "%s%s", prefix, message);
    core->logCallback(core->logUserData, line);
}

#define TD_LOG_DEBUG(core, ...) coreLog((core), "D: ", __VA_ARGS__)
#define TD_LOG_WARNING(core, ...) coreLog((core), "W: ", __VA_ARGS__)

// ---- slots ----

size_t slotStride(const TD_FrameCore *core)
{
    return size_t(kSlotHeaderSize) + core->incomingFrameSize;
}

uint8_t *slotAt(TD_FrameCore *core, int16_t index)
{
    return core->table + size_t(index) * slotStride(core);
}

const uint8_t *slotAt(const TD_FrameCore *core, int16_t index)
{
    return core->table + size_t(index) * slotStride(core);
}

bool slotIsFree(const TD_FrameCore *core, int16_t index)
{
    const uint8_t *slot = slotAt(core, index);
    for (size_t i = 0; i < kSlotHeaderSize; ++i) {
        if (slot[i] != 0xFF)
            return false;
    }
    return true;
}

uint8_t slotSession(const TD_FrameCore *core, int16_t i) { return slotAt(core, i)[kHdrSession]; }
uint8_t slotRequest(const TD_FrameCore *core, int16_t i) { return slotAt(core, i)[kHdrRequest]; }
uint8_t slotControl(const TD_FrameCore *core, int16_t i) { return slotAt(core, i)[kHdrControl]; }
uint16_t slotLength(const TD_FrameCore *core, int16_t i) { return loadU16(slotAt(core, i) + kHdrLength); }
int16_t slotNextFragment(const TD_FrameCore *core, int16_t i) { return loadI16(slotAt(core, i) + kHdrNextFragment); }
int16_t slotPrevPacket(const TD_FrameCore *core, int16_t i) { return loadI16(slotAt(core, i) + kHdrPrevPacket); }
int16_t slotNextPacket(const TD_FrameCore *core, int16_t i) { return loadI16(slotAt(core, i) + kHdrNextPacket); }
const uint8_t *slotFrame(const TD_FrameCore *core, int16_t i) { return slotAt(core, i) + kSlotHeaderSize; }

void setNextFragment(TD_FrameCore *core, int16_t i, int16_t v) { storeI16(slotAt(core, i) + kHdrNextFragment, v); }
void setPrevPacket(TD_FrameCore *core, int16_t i, int16_t v) { storeI16(slotAt(core, i) + kHdrPrevPacket, v); }
void setNextPacket(TD_FrameCore *core, int16_t i, int16_t v) { storeI16(slotAt(core, i) + kHdrNextPacket, v); }

void fillSlot(TD_FrameCore *core, int16_t index, uint8_t session, uint8_t request, const TD_Buffer *frame)
{
    uint8_t *slot = slotAt(core, index);
    slot[kHdrSession] = session;
    slot[kHdrRequest] = request;
    slot[kHdrControl] = frame->data[0];
    storeU16(slot + kHdrLength, frame->length);
    storeI16(slot + kHdrNextFragment, kNone);
    storeI16(slot + kHdrPrevPacket, kNone);
    storeI16(slot + kHdrNextPacket, kNone);
    uint8_t *bytes = slot + kSlotHeaderSize;
    std::memcpy(bytes, frame->data, frame->length);
    std::memset(bytes + frame->length, 0, size_t(core->incomingFrameSize) - frame->length);
    ++core->slotsInUse;
}

void freeSlot(TD_FrameCore *core, int16_t index)
{
    std::memset(slotAt(core, index), 0xFF, kSlotHeaderSize);
    --core->slotsInUse;
}

// Next fit: after the tail packet's first slot, wrapping to the start.
int16_t findFreeSlot(const TD_FrameCore *core)
{
    if (core->head == kNone) {
        for (int16_t i = 0; i < int16_t(core->slotCount); ++i) {
            if (slotIsFree(core, i))
                return i;
        }
        return kNone;
    }
    for (int32_t i = core->tail + 1; i < int32_t(core->slotCount); ++i) {
        if (slotIsFree(core, int16_t(i)))
            return int16_t(i);
    }
    for (int16_t i = 0; i <= core->tail; ++i) {
        if (slotIsFree(core, i))
            return i;
    }
    return kNone;
}

int16_t lastFragment(const TD_FrameCore *core, int16_t first)
{
    int16_t last = first;
    for (int16_t next = slotNextFragment(core, last); next != kNone; next = slotNextFragment(core, last))
        last = next;
    return last;
}

bool packetIsComplete(const TD_FrameCore *core, int16_t first)
{
    return (slotControl(core, lastFragment(core, first)) & TD_MoreFramesBit) == 0;
}

void appendPacket(TD_FrameCore *core, int16_t first)
{
    setPrevPacket(core, first, core->tail);
    setNextPacket(core, first, kNone);
    if (core->tail != kNone)
        setNextPacket(core, core->tail, first);
    else
        core->head = first;
    core->tail = first;
}

// Unlinks a packet from the list and frees its first slot and fragments.
void dropPacket(TD_FrameCore *core, int16_t first)
{
    const int16_t prev = slotPrevPacket(core, first);
    const int16_t next = slotNextPacket(core, first);
    if (prev != kNone)
        setNextPacket(core, prev, next);
    else
        core->head = next;
    if (next != kNone)
        setPrevPacket(core, next, prev);
    else
        core->tail = prev;

    int16_t slot = first;
    while (slot != kNone) {
        const int16_t following = slotNextFragment(core, slot);
        freeSlot(core, slot);
        slot = following;
    }
}

int16_t findOpenPacket(const TD_FrameCore *core, uint8_t session)
{
    for (int16_t p = core->head; p != kNone; p = slotNextPacket(core, p)) {
        if (slotSession(core, p) == session && !packetIsComplete(core, p))
            return p;
    }
    return kNone;
}

// ---- outgoing ring ----

bool queueEmpty(const TD_FrameCore *core)
{
    return core->readPos == core->writePos;
}

// Walks the placement that sendPacket will make and tells whether all
// entries fit without reaching the read position.
bool queueFits(const TD_FrameCore *core, uint32_t frameCount, uint32_t lastFrameLength)
{
    const uint32_t capacity = core->queueCapacity;
    const bool empty = queueEmpty(core);
    const uint32_t read = core->readPos;
    uint32_t pos = core->writePos;
    bool behindReader = !empty && core->writePos < core->readPos;
    for (uint32_t i = 0; i < frameCount; ++i) {
        const uint32_t entry = 2u + (i + 1 == frameCount ? lastFrameLength : core->outgoingFrameSize);
        if (!behindReader && pos + entry <= capacity) {
            pos += entry;
            continue;
        }
        if (!behindReader) {
            if (empty)
                return false; // the whole ring is ours and still too small
            pos = 0;
            behindReader = true;
        }
        // Ending on the read position would read as an empty queue.
        if (pos + entry >= read)
            return false;
        pos += entry;
    }
    return true;
}

// Starts an entry of `length` frame bytes and returns where its bytes go.
uint8_t *beginEntry(TD_FrameCore *core, uint16_t length)
{
    const uint32_t entry = 2u + length;
    if (uint32_t(core->writePos) + entry > core->queueCapacity) {
        if (core->queueCapacity - core->writePos >= 2) {
            core->ring[core->writePos] = 0xFF;
            core->ring[core->writePos + 1] = 0xFF;
        }
        core->writePos = 0;
    }
    storeU16(core->ring + core->writePos, length);
    core->pendingWrite = length;
    return core->ring + core->writePos + 2;
}

void endEntry(TD_FrameCore *core, uint16_t length)
{
    core->writePos = uint16_t(core->writePos + 2 + length);
    core->pendingWrite = 0;
}

} // namespace

// ---- report layer ----

uint16_t TD_maxFrameLength(TD_ReportConfig config)
{
    switch (config.lengthMode) {
    case TD_ReportLengthMode_Short:
        return config.reportSize > 3 ? uint16_t(config.reportSize - 3) : 0;
    case TD_ReportLengthMode_Long:
        return config.reportSize > 4 ? uint16_t(config.reportSize - 4) : 0;
    }
    return 0;
}

namespace {

// CRC-16/MODBUS, reflected polynomial 0xA001, sliced by 16: table k maps a
// byte to its contribution k bytes before the end of a 16-byte block, so a
// block costs 16 independent look-ups instead of a chain of 16 dependent ones.
constexpr int kCrcSlices = 16;

struct CrcTables
{
    uint16_t entries[kCrcSlices][256];

    constexpr CrcTables()
        : entries()
    {
        for (int byte = 0; byte < 256; ++byte) {
            uint16_t crc = uint16_t(byte);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
            entries[0][byte] = crc;
        }
        for (int slice = 1; slice < kCrcSlices; ++slice) {
            for (int byte = 0; byte < 256; ++byte) {
                const uint16_t previous = entries[slice - 1][byte];
                entries[slice][byte] = uint16_t((previous >> 8) ^ entries[0][previous & 0xFF]);
            }
        }
    }
};

constexpr CrcTables kCrcTables;

} // namespace

uint16_t TD_crc16(uint16_t start, const uint8_t *data, uint16_t length)
{
    const auto &t = kCrcTables.entries;
    uint32_t crc = start;
    while (length >= kCrcSlices) {
        const uint8_t *b = data;
        crc = uint32_t(t[15][(b[0] ^ crc) & 0xFF]) ^ t[14][(b[1] ^ (crc >> 8)) & 0xFF] ^ t[13][b[2]]
            ^ t[12][b[3]] ^ t[11][b[4]] ^ t[10][b[5]] ^ t[9][b[6]] ^ t[8][b[7]] ^ t[7][b[8]] ^ t[6][b[9]]
            ^ t[5][b[10]] ^ t[4][b[11]] ^ t[3][b[12]] ^ t[2][b[13]] ^ t[1][b[14]] ^ t[0][b[15]];
        data += kCrcSlices;
        length = uint16_t(length - kCrcSlices);
    }
    // The same tables serve shorter blocks: their first slices.
    if (length >= 8) {
        const uint8_t *b = data;
        crc = uint32_t(t[7][(b[0] ^ crc) & 0xFF]) ^ t[6][(b[1] ^ (crc >> 8)) & 0xFF] ^ t[5][b[2]] ^ t[4][b[3]]
            ^ t[3][b[4]] ^ t[2][b[5]] ^ t[1][b[6]] ^ t[0][b[7]];
        data += 8;
        length = uint16_t(length - 8);
    }
    if (length >= 4) {
        const uint8_t *b = data;
        crc = uint32_t(t[3][(b[0] ^ crc) & 0xFF]) ^ t[2][(b[1] ^ (crc >> 8)) & 0xFF] ^ t[1][b[2]] ^ t[0][b[3]];
        data += 4;
        length = uint16_t(length - 4);
    }
    while (length--)
        crc = (crc >> 8) ^ t[0][(crc ^ *data++) & 0xFF];
    return uint16_t(crc);
}

TD_ErrorCode TD_wrapReport(const TD_Buffer *frame, TD_Buffer *report, TD_ReportConfig config)
{
    const uint16_t maxFrame = TD_maxFrameLength(config);
    if (!isPresent(report) || report->length != config.reportSize || maxFrame == 0)
        return TD_ErrorCode_InvalidFrameBuffer;
    if (!frame || (!frame->data && frame->length != 0) || frame->length > maxFrame)
        return TD_ErrorCode_InvalidPayloadBuffer;
    // A short form's one-byte length field cannot count more, however large the report.
    if (config.lengthMode == TD_ReportLengthMode_Short && frame->length > 0xFF)
        return TD_ErrorCode_InvalidPayloadBuffer;

    uint8_t *out = report->data;
    const uint16_t field = lengthFieldSize(config.lengthMode);
    out[0] = uint8_t(frame->length & 0xFF);
    if (field == 2)
        out[1] = uint8_t(frame->length >> 8);
    if (frame->length)
        std::memmove(out + field, frame->data, frame->length);
    std::memset(out + field + frame->length, 0, size_t(maxFrame) - frame->length);
    const uint16_t crcOffset = uint16_t(config.reportSize - 2);
    storeU16(out + crcOffset, TD_crc16(0xFFFF, out, crcOffset));
    return TD_ErrorCode_Success;
}

TD_ErrorCode TD_unwrapReport(const TD_Buffer *report, TD_Buffer *frame, TD_ReportConfig config)
{
    const uint16_t maxFrame = TD_maxFrameLength(config);
    if (!isPresent(frame) || frame->length != maxFrame || maxFrame == 0)
        return TD_ErrorCode_InvalidPayloadBuffer;
    // Never read past the report, whatever its length field says.
    if (!isPresent(report) || report->length != config.reportSize)
        return TD_ErrorCode_InvalidFrameBuffer;

    const uint16_t field = lengthFieldSize(config.lengthMode);
    uint16_t length = report->data[0];
    if (field == 2)
        length = uint16_t(length | (report->data[1] << 8));
    if (length > maxFrame)
        return TD_ErrorCode_InvalidPayloadLength;
    std::memcpy(frame->data, report->data + field, length);
    frame->length = length;
    return TD_ErrorCode_Success;
}

TD_ErrorCode TD_checkReport(const TD_Buffer *report, TD_ReportConfig config)
{
    if (!isPresent(report) || report->length != config.reportSize || config.reportSize < 2)
        return TD_ErrorCode_InvalidFrameBuffer;
    const uint16_t crcOffset = uint16_t(config.reportSize - 2);
    if (TD_crc16(0xFFFF, report->data, crcOffset) != loadU16(report->data + crcOffset))
        return TD_ErrorCode_InvalidChecksum;
    return TD_ErrorCode_Success;
}

uint16_t TD_hostToWire16(uint16_t value)
{
    return hostIsLittleEndian() ? value : uint16_t((value >> 8) | (value << 8));
}

uint32_t TD_hostToWire32(uint32_t value)
{
    if (hostIsLittleEndian())
        return value;
    return ((value & 0xFFu) << 24) | ((value & 0xFF00u) << 8) | ((value >> 8) & 0xFF00u) | (value >> 24);
}

uint64_t TD_hostToWire64(uint64_t value)
{
    if (hostIsLittleEndian())
        return value;
    return (uint64_t(TD_hostToWire32(uint32_t(value))) << 32) | TD_hostToWire32(uint32_t(value >> 32));
}

uint16_t TD_wireToHost16(uint16_t value) { return TD_hostToWire16(value); }
uint32_t TD_wireToHost32(uint32_t value) { return TD_hostToWire32(value); }
uint64_t TD_wireToHost64(uint64_t value) { return TD_hostToWire64(value); }

// ---- frame core ----

TD_FrameCore *TD_FrameCore_create(void *logUserData, uint16_t slotCount, uint16_t outgoingQueueSize,
                                  uint16_t incomingFrameSize, uint16_t outgoingFrameSize,
                                  TD_LogCallback logCallback)
{
    if (slotCount == 0 || slotCount > kMaxSlotCount)
        return nullptr;
    if (incomingFrameSize < TD_FirstFrameMinSize || incomingFrameSize > kMaxFrameSize)
        return nullptr;
    if (outgoingFrameSize < TD_FirstFrameMinSize || outgoingFrameSize > kMaxFrameSize)
        return nullptr;

    auto *core = static_cast<TD_FrameCore *>(std::calloc(1, sizeof(TD_FrameCore)));
    if (!core)
        return nullptr;
    const size_t tableSize = size_t(slotCount) * (size_t(kSlotHeaderSize) + incomingFrameSize);
    core->table = static_cast<uint8_t *>(std::malloc(tableSize));
    core->ring = static_cast<uint8_t *>(std::malloc(outgoingQueueSize ? outgoingQueueSize : 1));
    if (!core->table || !core->ring) {
        std::free(core->table);
        std::free(core->ring);
        std::free(core);
        return nullptr;
    }
    std::memset(core->table, 0xFF, tableSize);
    std::memset(core->ring, 0, outgoingQueueSize ? outgoingQueueSize : 1);
    core->incomingFrameSize = incomingFrameSize;
    core->slotCount = slotCount;
    core->slotsInUse = 0;
    core->head = kNone;
    core->tail = kNone;
    core->outgoingFrameSize = outgoingFrameSize;
    core->queueCapacity = outgoingQueueSize;
    core->readPos = 0;
    core->writePos = 0;
    core->pendingWrite = 0;
    core->logCallback = logCallback;
    core->logUserData = logUserData;
    TD_LOG_DEBUG(core, "Constructed");
    return core;
}

void TD_FrameCore_destroy(TD_FrameCore *core)
{
    if (!core)
        return;
    TD_LOG_DEBUG(core, "Destroyed");
    std::free(core->table);
    std::free(core->ring);
    std::free(core);
}

uint16_t TD_FrameCore_incomingFrameSize(const TD_FrameCore *core)
{
    return core ? core->incomingFrameSize : 0;
}

uint16_t TD_FrameCore_outgoingFrameSize(const TD_FrameCore *core)
{
    return core ? core->outgoingFrameSize : 0;
}

uint16_t TD_FrameCore_slotsInUse(const TD_FrameCore *core)
{
    return core ? core->slotsInUse : 0;
}

namespace {

TD_ErrorCode processIncomingFrame(TD_FrameCore *core, const TD_Buffer *frame)
{
    if (!isPresent(frame) || frame->length > core->incomingFrameSize || frame->length < TD_FrameHeaderSize)
        return TD_ErrorCode_InvalidFrameBuffer;
    const uint8_t control = frame->data[0];
    const uint8_t session = frame->data[1];
    const uint8_t index = control & TD_FrameIndexMask;
    if ((control & TD_MoreFramesBit) && frame->length != core->incomingFrameSize)
        return TD_ErrorCode_InvalidFrameBuffer;

    if (index == 0) {
        if (frame->length < TD_FirstFrameMinSize)
            return TD_ErrorCode_InvalidFrameBuffer;
        // A lost last frame must not turn the next packet into a corrupted one.
        const int16_t stale = findOpenPacket(core, session);
        if (stale != kNone) {
            TD_LOG_WARNING(core, "Dropped incomplete packet. Session: %d Request: %d", session,
                           slotRequest(core, stale));
            dropPacket(core, stale);
        }
        if (core->slotsInUse >= core->slotCount)
            return TD_ErrorCode_OutOfMemory;
        const int16_t slot = findFreeSlot(core);
        if (slot == kNone)
            return TD_ErrorCode_OutOfMemory;
        fillSlot(core, slot, session, frame->data[3], frame);
        appendPacket(core, slot);
        return TD_ErrorCode_Success;
    }

    if (core->slotsInUse >= core->slotCount)
        return TD_ErrorCode_OutOfMemory;
    const int16_t packet = findOpenPacket(core, session);
    if (packet == kNone)
        return TD_ErrorCode_InvalidFrameSequence;
    const int16_t last = lastFragment(core, packet);
    const uint8_t expected = uint8_t((slotControl(core, last) & TD_FrameIndexMask) + 1);
    if (index != expected) {
        TD_LOG_WARNING(core, "Invalid frame sequence. Expected: %d Actual: %d", expected, index);
        dropPacket(core, packet);
        return TD_ErrorCode_InvalidFrameSequence;
    }
    const int16_t slot = findFreeSlot(core);
    if (slot == kNone)
        return TD_ErrorCode_OutOfMemory;
    fillSlot(core, slot, slotSession(core, packet), slotRequest(core, packet), frame);
    setNextFragment(core, last, slot);
    return TD_ErrorCode_Success;
}

TD_ErrorCode getIncomingPacket(TD_FrameCore *core, TD_SessionId *sessionId, TD_Packet *packet)
{
    int16_t first = core->head;
    while (first != kNone && !packetIsComplete(core, first))
        first = slotNextPacket(core, first);
    if (first == kNone)
        return TD_ErrorCode_NoData;

    size_t total = slotLength(core, first) - TD_FirstFrameMinSize;
    for (int16_t f = slotNextFragment(core, first); f != kNone; f = slotNextFragment(core, f))
        total += slotLength(core, f) - TD_FrameHeaderSize;
    if (!packet)
        return TD_ErrorCode_InvalidCommandParametersBuffer;
    if ((!packet->parameters && total > 0) || total > packet->parametersLength) {
        TD_LOG_WARNING(core, "Packet does not fit the parameter area. Needed: %d", int(total));
        dropPacket(core, first);
        return TD_ErrorCode_InvalidCommandParametersBuffer;
    }

    const uint8_t *bytes = slotFrame(core, first);
    if (sessionId)
        *sessionId = bytes[1];
    packet->status = TD_Status(bytes[2]);
    packet->requestId = bytes[3];
    packet->featureId = TD_FeatureId(bytes[4]);
    packet->commandId = TD_CommandId(bytes[5]);
    size_t written = slotLength(core, first) - TD_FirstFrameMinSize;
    if (written)
        std::memcpy(packet->parameters, bytes + TD_FirstFrameMinSize, written);
    for (int16_t f = slotNextFragment(core, first); f != kNone; f = slotNextFragment(core, f)) {
        const size_t part = slotLength(core, f) - TD_FrameHeaderSize;
        if (part)
            std::memcpy(packet->parameters + written, slotFrame(core, f) + TD_FrameHeaderSize, part);
        written += part;
    }
    packet->parametersLength = uint16_t(written);
    dropPacket(core, first);
    return TD_ErrorCode_Success;
}

TD_ErrorCode sendPacket(TD_FrameCore *core, TD_SessionId sessionId, const TD_Packet *packet)
{
    if (!packet || (!packet->parameters && packet->parametersLength != 0))
        return TD_ErrorCode_InvalidCommandParametersBuffer;
    const uint32_t frameSize = core->outgoingFrameSize;
    const uint32_t dataPerFrame = frameSize - TD_FrameHeaderSize;
    const uint32_t total = uint32_t(packet->parametersLength) + TD_PacketHeaderSize;
    const uint32_t frameCount = (total + dataPerFrame - 1) / dataPerFrame;
    if (frameCount > TD_MaxFramesPerPacket)
        return TD_ErrorCode_InvalidCommandParametersBuffer;
    const uint32_t lastFrameLength = total - (frameCount - 1) * dataPerFrame + TD_FrameHeaderSize;
    if (!queueFits(core, frameCount, lastFrameLength))
        return TD_ErrorCode_OutOfMemory;

    const uint8_t header[TD_PacketHeaderSize] = {uint8_t(packet->status), packet->requestId,
                                                 uint8_t(packet->featureId), uint8_t(packet->commandId)};
    uint32_t paramOffset = 0;
    for (uint32_t i = 0; i < frameCount; ++i) {
        const bool last = i + 1 == frameCount;
        const uint16_t length = uint16_t(last ? lastFrameLength : frameSize);
        uint8_t *out = beginEntry(core, length);
        out[0] = uint8_t(last ? i : (i | TD_MoreFramesBit));
        out[1] = sessionId;
        uint32_t pos = TD_FrameHeaderSize;
        if (i == 0) {
            std::memcpy(out + pos, header, sizeof header);
            pos += sizeof header;
        }
        const uint32_t part = length - pos;
        if (part)
            std::memcpy(out + pos, packet->parameters + paramOffset, part);
        paramOffset += part;
        endEntry(core, length);
    }
    return TD_ErrorCode_Success;
}

TD_ErrorCode getOutgoingFrame(TD_FrameCore *core, TD_Buffer *frame)
{
    if (!isPresent(frame) || frame->length != core->outgoingFrameSize)
        return TD_ErrorCode_InvalidFrameBuffer;
    if (queueEmpty(core) || core->pendingWrite)
        return TD_ErrorCode_NoData;
    const uint16_t length = loadU16(core->ring + core->readPos);
    std::memcpy(frame->data, core->ring + core->readPos + 2, length);
    frame->length = length;
    core->readPos = uint16_t(core->readPos + 2 + length);
    if (core->readPos == core->writePos) {
        core->readPos = 0;
        core->writePos = 0;
    } else if (core->queueCapacity - core->readPos < 2
               || (core->ring[core->readPos] == 0xFF && core->ring[core->readPos + 1] == 0xFF)) {
        core->readPos = 0;
    }
    return TD_ErrorCode_Success;
}

} // namespace

TD_ErrorCode TD_FrameCore_processIncomingFrame(TD_FrameCore *core, const TD_Buffer *frame)
{
    if (!core)
        return TD_ErrorCode_InvalidFrameBuffer;
    const TD_ErrorCode result = processIncomingFrame(core, frame);
    if (result != TD_ErrorCode_Success)
        TD_LOG_WARNING(core, "Process incoming frame failed. Error %d", int(result));
    return result;
}

TD_ErrorCode TD_FrameCore_getIncomingPacket(TD_FrameCore *core, TD_SessionId *sessionId, TD_Packet *packet)
{
    if (!core)
        return TD_ErrorCode_NoData;
    const TD_ErrorCode result = getIncomingPacket(core, sessionId, packet);
    if (result > TD_ErrorCode_NoData)
        TD_LOG_WARNING(core, "Get incoming packet failed. Error %d", int(result));
    return result;
}

TD_ErrorCode TD_FrameCore_sendPacket(TD_FrameCore *core, TD_SessionId sessionId, const TD_Packet *packet)
{
    if (!core)
        return TD_ErrorCode_OutOfMemory;
    const TD_ErrorCode result = sendPacket(core, sessionId, packet);
    if (result != TD_ErrorCode_Success)
        TD_LOG_WARNING(core, "Send packet failed. Error %d", int(result));
    return result;
}

TD_ErrorCode TD_FrameCore_getOutgoingFrame(TD_FrameCore *core, TD_Buffer *frame)
{
    if (!core)
        return TD_ErrorCode_NoData;
    const TD_ErrorCode result = getOutgoingFrame(core, frame);
    if (result > TD_ErrorCode_NoData)
        TD_LOG_WARNING(core, "Get outgoing frame failed. Error %d", int(result));
    return result;
}

// ---- BCD ----

namespace {

bool nibblesValid(uint32_t value, int nibbles)
{
    for (int i = 0; i < nibbles; ++i) {
        if (((value >> (4 * i)) & 0xF) > 9)
            return false;
    }
    return true;
}

uint8_t bcdByte(uint8_t value)
{
    return uint8_t(((value / 10) << 4) | (value % 10));
}

} // namespace

uint32_t TD_encodeBcdVersion(uint8_t major, uint8_t minor, uint16_t build)
{
    const uint32_t buildBcd = (uint32_t(build / 1000 % 10) << 12) | (uint32_t(build / 100 % 10) << 8)
                              | (uint32_t(build / 10 % 10) << 4) | uint32_t(build % 10);
    return (uint32_t(bcdByte(major)) << 24) | (uint32_t(bcdByte(minor)) << 16) | buildBcd;
}

TD_ErrorCode TD_decodeBcdMajor(uint32_t version, uint8_t *major)
{
    const uint32_t field = version >> 24;
    if (!nibblesValid(field, 2))
        return TD_ErrorCode_InvalidBcdVersion;
    if (major)
        *major = uint8_t((field >> 4) * 10 + (field & 0xF));
    return TD_ErrorCode_Success;
}

TD_ErrorCode TD_decodeBcdMinor(uint32_t version, uint8_t *minor)
{
    const uint32_t field = (version >> 16) & 0xFF;
    if (!nibblesValid(field, 2))
        return TD_ErrorCode_InvalidBcdVersion;
    if (minor)
        *minor = uint8_t((field >> 4) * 10 + (field & 0xF));
    return TD_ErrorCode_Success;
}

TD_ErrorCode TD_decodeBcdBuild(uint32_t version, uint16_t *build)
{
    const uint32_t field = version & 0xFFFF;
    if (!nibblesValid(field, 4))
        return TD_ErrorCode_InvalidBcdVersion;
    if (build)
        *build = uint16_t((((field >> 12) * 10 + ((field >> 8) & 0xF)) * 10 + ((field >> 4) & 0xF)) * 10
                          + (field & 0xF));
    return TD_ErrorCode_Success;
}
