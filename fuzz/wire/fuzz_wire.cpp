// Feeds arbitrary reports and frames to the report codec and to frame-core
// contexts. Besides AddressSanitizer's checks it keeps one oracle: packets
// sent through one context and fed frame by frame into a second must come
// out of the second unchanged and in order.

#include "protocol/wire/FrameCore.h"

#include "fuzz/common/FuzzInput.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

namespace {

using Fuzz::check;
using Fuzz::Input;

TD_Buffer view(std::vector<uint8_t> &bytes)
{
    return TD_Buffer{bytes.empty() ? nullptr : bytes.data(), uint16_t(bytes.size())};
}

struct Sent
{
    TD_SessionId session;
    TD_Packet header;
    std::vector<uint8_t> params;
};

void reportOps(Input &in)
{
    const TD_ReportConfig config{uint16_t(in.byte() + 1), TD_ReportLengthMode(in.byte() % 3)};
    std::vector<uint8_t> report = in.bytes(in.byte());
    TD_Buffer reportBuffer = view(report);
    const TD_ErrorCode checked = TD_checkReport(&reportBuffer, config);
    const uint16_t maxFrame = TD_maxFrameLength(config);
    std::vector<uint8_t> frame(maxFrame);
    TD_Buffer frameBuffer = view(frame);
    const TD_ErrorCode unwrapped = TD_unwrapReport(&reportBuffer, &frameBuffer, config);
    if (unwrapped == TD_ErrorCode_Success) {
        check(frameBuffer.length <= maxFrame);
        // Re-wrapping a frame from a checked report gives the same frame back.
        std::vector<uint8_t> again(config.reportSize);
        TD_Buffer againBuffer = view(again);
        std::vector<uint8_t> copy(frame.begin(), frame.begin() + frameBuffer.length);
        TD_Buffer copyBuffer = view(copy);
        check(TD_wrapReport(&copyBuffer, &againBuffer, config) == TD_ErrorCode_Success);
        check(TD_checkReport(&againBuffer, config) == TD_ErrorCode_Success);
        if (checked == TD_ErrorCode_Success) {
            // The fill of a device's report need not be zero, so compare frames only.
            std::vector<uint8_t> second(maxFrame);
            TD_Buffer secondBuffer = view(second);
            check(TD_unwrapReport(&againBuffer, &secondBuffer, config) == TD_ErrorCode_Success);
            check(secondBuffer.length == frameBuffer.length);
            check(std::memcmp(second.data(), frame.data(), frameBuffer.length) == 0);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    const uint16_t slots = uint16_t(in.byte() % 64 + 1);
    const uint16_t queue = uint16_t(in.u16() % 4096);
    const uint16_t frameSize = uint16_t(in.byte() % 120 + 6);

    TD_FrameCore *loose = TD_FrameCore_create(nullptr, slots, queue, frameSize, frameSize, nullptr);
    TD_FrameCore *sender = TD_FrameCore_create(nullptr, slots, queue, frameSize, frameSize, nullptr);
    TD_FrameCore *receiver = TD_FrameCore_create(nullptr, 128, queue, frameSize, frameSize, nullptr);
    check(loose && sender && receiver);
    std::deque<Sent> inFlight;

    while (!in.empty()) {
        switch (in.byte() % 6) {
        case 0:
            reportOps(in);
            break;
        case 1: { // an arbitrary frame into the loose context
            std::vector<uint8_t> frame = in.bytes(in.byte());
            TD_Buffer buffer = view(frame);
            TD_FrameCore_processIncomingFrame(loose, &buffer);
            break;
        }
        case 2: { // take a packet out of the loose context into an exact area
            std::vector<uint8_t> area(in.u16() % 8192);
            TD_Packet packet{};
            packet.parameters = area.empty() ? nullptr : area.data();
            packet.parametersLength = uint16_t(area.size());
            TD_SessionId session = 0;
            if (TD_FrameCore_getIncomingPacket(loose, &session, &packet) == TD_ErrorCode_Success)
                check(packet.parametersLength <= area.size());
            break;
        }
        case 3: { // send a packet through the sender
            Sent sent;
            sent.session = in.byte() % 4;
            sent.header.status = TD_Status(in.byte());
            sent.header.requestId = in.byte();
            sent.header.featureId = TD_FeatureId(in.byte());
            sent.header.commandId = in.byte();
            sent.params = in.bytes(in.u16() % 2048);
            sent.header.parameters = sent.params.empty() ? nullptr : sent.params.data();
            sent.header.parametersLength = uint16_t(sent.params.size());
            if (TD_FrameCore_sendPacket(sender, sent.session, &sent.header) == TD_ErrorCode_Success)
                inFlight.push_back(std::move(sent));
            break;
        }
        case 4: { // move one frame from sender to receiver, then collect packets
            std::vector<uint8_t> frame(frameSize);
            TD_Buffer buffer = view(frame);
            const TD_ErrorCode got = TD_FrameCore_getOutgoingFrame(sender, &buffer);
            if (got != TD_ErrorCode_Success) {
                check(got == TD_ErrorCode_NoData);
                break;
            }
            frame.resize(buffer.length);
            TD_Buffer exact = view(frame);
            check(TD_FrameCore_processIncomingFrame(receiver, &exact) == TD_ErrorCode_Success);
            for (;;) {
                std::vector<uint8_t> area(128 * size_t(frameSize));
                TD_Packet packet{};
                packet.parameters = area.data();
                packet.parametersLength = uint16_t(area.size());
                TD_SessionId session = 0xEE;
                if (TD_FrameCore_getIncomingPacket(receiver, &session, &packet) != TD_ErrorCode_Success)
                    break;
                check(!inFlight.empty());
                const Sent &expected = inFlight.front();
                check(session == expected.session);
                check(packet.status == expected.header.status);
                check(packet.requestId == expected.header.requestId);
                check(packet.featureId == expected.header.featureId);
                check(packet.commandId == expected.header.commandId);
                check(packet.parametersLength == expected.params.size());
                check(expected.params.empty()
                      || std::memcmp(area.data(), expected.params.data(), expected.params.size()) == 0);
                inFlight.pop_front();
            }
            break;
        }
        case 5: { // a frame buffer of any capacity for get outgoing frame
            std::vector<uint8_t> frame(in.byte());
            TD_Buffer buffer = view(frame);
            if (TD_FrameCore_getOutgoingFrame(loose, &buffer) == TD_ErrorCode_Success)
                check(buffer.length <= frame.size());
            break;
        }
        }
    }

    TD_FrameCore_destroy(loose);
    TD_FrameCore_destroy(sender);
    TD_FrameCore_destroy(receiver);
    return 0;
}
