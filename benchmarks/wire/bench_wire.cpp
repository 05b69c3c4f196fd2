// Hot path of the wire format: one report through wrap, check and unwrap,
// one 1000-parameter-byte packet through a sending and a receiving
// frame-core context (64-byte short reports, as on the devices), and the
// parameter codec writing and reading one realtime lighting page.

#include "protocol/wire/FrameCore.h"
#include "protocol/wire/Payload.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr TD_ReportConfig kConfig{64, TD_ReportLengthMode_Short};

void BM_ReportWrapCheckUnwrap(benchmark::State &state)
{
    const uint16_t frameLength = uint16_t(state.range(0));
    std::vector<uint8_t> frame(frameLength);
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = uint8_t(i * 7);
    std::vector<uint8_t> report(kConfig.reportSize);
    std::vector<uint8_t> out(TD_maxFrameLength(kConfig));

    for (auto _ : state) {
        TD_Buffer in{frame.data(), frameLength};
        TD_Buffer rep{report.data(), uint16_t(report.size())};
        TD_Buffer res{out.data(), uint16_t(out.size())};
        if (TD_wrapReport(&in, &rep, kConfig) != TD_ErrorCode_Success
            || TD_checkReport(&rep, kConfig) != TD_ErrorCode_Success
            || TD_unwrapReport(&rep, &res, kConfig) != TD_ErrorCode_Success)
            std::abort();
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kConfig.reportSize);
}
BENCHMARK(BM_ReportWrapCheckUnwrap)->Arg(6)->Arg(61);

void BM_PacketThroughTwoContexts(benchmark::State &state)
{
    const uint16_t frameSize = TD_maxFrameLength(kConfig);
    const uint16_t paramCount = uint16_t(state.range(0));
    TD_FrameCore *sender = TD_FrameCore_create(nullptr, 50, 20000, frameSize, frameSize, nullptr);
    TD_FrameCore *receiver = TD_FrameCore_create(nullptr, 50, 20000, frameSize, frameSize, nullptr);
    std::vector<uint8_t> params(paramCount);
    for (size_t i = 0; i < params.size(); ++i)
        params[i] = uint8_t(i);
    std::vector<uint8_t> frame(frameSize);
    std::vector<uint8_t> area(127 * size_t(frameSize));

    for (auto _ : state) {
        TD_Packet packet{TD_Status_Success, 1, TD_FeatureId_MediaDockModule, 7, params.data(), paramCount};
        if (TD_FrameCore_sendPacket(sender, 1, &packet) != TD_ErrorCode_Success)
            std::abort();
        for (;;) {
            TD_Buffer buffer{frame.data(), frameSize};
            if (TD_FrameCore_getOutgoingFrame(sender, &buffer) != TD_ErrorCode_Success)
                break;
            if (TD_FrameCore_processIncomingFrame(receiver, &buffer) != TD_ErrorCode_Success)
                std::abort();
        }
        TD_Packet received{};
        received.parameters = area.data();
        received.parametersLength = uint16_t(area.size());
        TD_SessionId session = 0;
        if (TD_FrameCore_getIncomingPacket(receiver, &session, &received) != TD_ErrorCode_Success
            || received.parametersLength != paramCount)
            std::abort();
        benchmark::DoNotOptimize(area.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * paramCount);
    TD_FrameCore_destroy(sender);
    TD_FrameCore_destroy(receiver);
}
BENCHMARK(BM_PacketThroughTwoContexts)->Arg(1000);

} // namespace

// A full page: a count, then 40 single-LED commands (kind, 16-bit id, RGB).
void BM_PayloadLightingPage(benchmark::State &state)
{
    constexpr int Commands = 40;
    for (auto _ : state) {
        Tandem::PayloadWriter writer;
        writer << quint8(Commands);
        for (int i = 0; i < Commands; ++i)
            writer << quint8(3) << quint16(i) << quint8(i) << quint8(2 * i) << quint8(255 - i);
        const QByteArray page = writer.data();

        Tandem::PayloadReader reader(page);
        unsigned sum = reader.readU8();
        for (int i = 0; i < Commands; ++i)
            sum += reader.readU8() + reader.readU16() + reader.readU8() + reader.readU8() + reader.readU8();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * Commands);
}
BENCHMARK(BM_PayloadLightingPage);

BENCHMARK_MAIN();
