#pragma once

// Tandem report codec and frame core: plain structures, caller-owned buffers,
// TD_ErrorCode results, no exceptions and no allocation after create. Shared
// by the host (transport and request adapter) and the device emulator.
//
// Report (R bytes):  length field (1 byte, or 2 bytes LE) | frame | zero fill
//                    up to R - 2 | CRC-16/MODBUS of all bytes before it (LE)
// Frame (<= F bytes): control byte (bits 0-6 index, bit 7 more frames follow)
//                    | session id | data
// Packet (data of frame 0 onwards): status | request id | feature id
//                    | command id | parameters

#include "protocol/wire/Types.h"

#include <cstddef>
#include <cstdint>

// A byte range. As input, `length` is the number of valid bytes. As output,
// the caller sets `length` to the capacity the operation asks for, and the
// operation replaces it with the number of bytes written. A buffer is absent
// when the pointer to it, or its `data`, is null.
struct TD_Buffer
{
    uint8_t *data;
    uint16_t length;
};

enum TD_ReportLengthMode : uint32_t {
    TD_ReportLengthMode_Short = 0, // one-byte length field, F = R - 3
    TD_ReportLengthMode_Long = 1,  // two-byte little-endian length field, F = R - 4
};

struct TD_ReportConfig
{
    uint16_t reportSize; // R, without the HID report id
    TD_ReportLengthMode lengthMode;
};

// One packet. Outgoing: `parameters`/`parametersLength` describe the
// parameters. Incoming: the caller points `parameters` at its area and sets
// `parametersLength` to that area's capacity; it receives the length.
struct TD_Packet
{
    TD_Status status;
    uint8_t requestId; // 0 marks a notification
    TD_FeatureId featureId;
    TD_CommandId commandId; // the notification id in a notification
    uint8_t *parameters;
    uint16_t parametersLength;
};

// Receives finished log lines ("C: ", "D: ", "I: " or "W: " followed by the
// message, at most 99 characters).
typedef void (*TD_LogCallback)(void *userData, const char *line);

typedef struct TD_FrameCore TD_FrameCore;

enum : uint16_t {
    TD_FrameHeaderSize = 2,   // control byte and session id
    TD_PacketHeaderSize = 4,  // status, request id, feature id, command id
    TD_FirstFrameMinSize = TD_FrameHeaderSize + TD_PacketHeaderSize,
    TD_MaxFramesPerPacket = 128,
    TD_MoreFramesBit = 0x80,
    TD_FrameIndexMask = 0x7F,
};

// ---- Report layer (stateless, any thread) ----

// Largest frame one report carries: R - 3 (short), R - 4 (long), 0 for an
// unknown form or a report too small to hold any frame.
uint16_t TD_maxFrameLength(TD_ReportConfig config);

// Writes length field, frame, zero fill and CRC into `report`.
// InvalidFrameBuffer: report absent or report->length != R.
// InvalidPayloadBuffer: frame absent, longer than the largest frame, or (short
// form) longer than its one-byte length field counts.
TD_ErrorCode TD_wrapReport(const TD_Buffer *frame, TD_Buffer *report, TD_ReportConfig config);

// Copies the frame out of a report; fill and CRC are not looked at (check
// first). `frame->length` must be the largest frame on input.
// InvalidFrameBuffer: report absent or report->length != R.
// InvalidPayloadBuffer: frame buffer absent or of another capacity.
// InvalidPayloadLength: the length field exceeds the largest frame.
TD_ErrorCode TD_unwrapReport(const TD_Buffer *report, TD_Buffer *frame, TD_ReportConfig config);

// InvalidFrameBuffer: report absent or not R bytes. InvalidChecksum: the CRC
// over the first R - 2 bytes differs from the little-endian last two bytes.
TD_ErrorCode TD_checkReport(const TD_Buffer *report, TD_ReportConfig config);

// CRC-16/MODBUS continued from `start` (reports start from 0xFFFF).
uint16_t TD_crc16(uint16_t start, const uint8_t *data, uint16_t length);

// Host <-> wire byte order (the wire is little-endian).
uint16_t TD_hostToWire16(uint16_t value);
uint32_t TD_hostToWire32(uint32_t value);
uint64_t TD_hostToWire64(uint64_t value);
uint16_t TD_wireToHost16(uint16_t value);
uint32_t TD_wireToHost32(uint32_t value);
uint64_t TD_wireToHost64(uint64_t value);

// ---- Frame-core context (one per peer; calls on one context must be
// serialized by its owner) ----

// Allocates the reassembly table (slotCount slots) and the outgoing ring
// (outgoingQueueSize bytes). Returns null when allocation fails or when a
// frame size is below TD_FirstFrameMinSize or above 0xFFFE, or slotCount is
// 0 or above 0x7FFF. The callback may be null.
TD_FrameCore *TD_FrameCore_create(void *logUserData, uint16_t slotCount, uint16_t outgoingQueueSize,
                                  uint16_t incomingFrameSize, uint16_t outgoingFrameSize,
                                  TD_LogCallback logCallback);
void TD_FrameCore_destroy(TD_FrameCore *core);

// Takes one incoming frame into reassembly.
// InvalidFrameBuffer: frame absent, longer than the incoming frame size, a
//   first frame shorter than 6 bytes, a continuation shorter than 2 bytes, or
//   a non-final frame that is not exactly the incoming frame size.
// InvalidFrameSequence: a continuation without an open packet of its
//   session, or with an unexpected index (that packet is dropped).
// OutOfMemory: every slot in use.
// A first frame drops an incomplete packet of the same session (logged).
TD_ErrorCode TD_FrameCore_processIncomingFrame(TD_FrameCore *core, const TD_Buffer *frame);

// Takes out the oldest complete packet. NoData when none is complete.
// InvalidCommandParametersBuffer: `packet` absent, or its parameter area
//   absent or smaller than the packet's parameters (that packet is dropped).
TD_ErrorCode TD_FrameCore_getIncomingPacket(TD_FrameCore *core, TD_SessionId *sessionId, TD_Packet *packet);

// Splits a packet into frames and queues them all, or nothing.
// OutOfMemory: the queue cannot take every frame.
// InvalidCommandParametersBuffer: `packet` absent, parameters absent with a
//   non-zero length, or a packet that would need more than 128 frames.
TD_ErrorCode TD_FrameCore_sendPacket(TD_FrameCore *core, TD_SessionId sessionId, const TD_Packet *packet);

// Copies the oldest queued frame out. `frame->length` must equal the
// outgoing frame size on input (else InvalidFrameBuffer). NoData when empty.
TD_ErrorCode TD_FrameCore_getOutgoingFrame(TD_FrameCore *core, TD_Buffer *frame);

// Frame sizes and occupancy, for owners that size their buffers.
uint16_t TD_FrameCore_incomingFrameSize(const TD_FrameCore *core);
uint16_t TD_FrameCore_outgoingFrameSize(const TD_FrameCore *core);
uint16_t TD_FrameCore_slotsInUse(const TD_FrameCore *core);

// ---- BCD version codec ----
// byte 3: major (two BCD digits), byte 2: minor (two digits), low 16 bits:
// build (four digits, thousands in the top nibble).

uint32_t TD_encodeBcdVersion(uint8_t major, uint8_t minor, uint16_t build);
// InvalidBcdVersion when a nibble of the field is above 9 (output untouched).
TD_ErrorCode TD_decodeBcdMajor(uint32_t version, uint8_t *major);
TD_ErrorCode TD_decodeBcdMinor(uint32_t version, uint8_t *minor);
TD_ErrorCode TD_decodeBcdBuild(uint32_t version, uint16_t *build);
