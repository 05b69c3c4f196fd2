// A numpad key image (20 KB, the size of a small JPEG) through the whole
// host stack into the emulated keyboard: the numpad feature's chunked
// transfer, the sequential request adapter, the frame pump and the
// emulation transport, whose emulator answers every request at once.
//
// Reported per transfer: round trips (requests sent), wall time, and
// process CPU per chunk. The emulator runs in the same process, so its own
// cost per chunk is measured alone as well (BM_EmulatorAlone); the host's
// share is the difference.

#include "benchmarks/common/BenchSupport.h"
#include "protocol/engine/RootFeature.h"
#include "protocol/engine/TandemAdapter.h"
#include "protocol/emulator/Emulator.h"
#include "protocol/emulation/TandemEmulationTransport.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/features/NumpadModuleFeature.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/Payload.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int ImageBytes = 20 * 1024;
constexpr TD_Numpad_KeyId Key = 0x84;

Tandem::NumpadImage jpegSizedImage()
{
    Tandem::NumpadImage image;
    image.header.totalSize = quint32(ImageBytes + 9);
    image.header.width = 72;
    image.header.height = 72;
    image.header.format = TD_Numpad_ImageFormat_Jpeg;
    image.data.resize(ImageBytes);
    QRandomGenerator generator(20);
    for (char &byte : image.data)
        byte = char(generator.bounded(256));
    return image;
}

// An emulated keyboard's stack with its session open, and a count of the
// numpad requests its adapter sends.
struct Stack
{
    Stack()
        : transport(std::make_shared<Tandem::TandemEmulationTransport>(Tandem::EmulatedDevices::keyboard()))
        , facade(std::make_unique<Tandem::TandemFacade>(transport))
    {
        auto opened = facade->rootFeature()->openSession(1, TD_Root_ClientType_Dunmore);
        opened.waitForFinished();
        auto adapter = facade->lockedAdapter();
        QObject::connect(adapter.get(), &Tandem::TandemAdapter::requestSended, &context,
                         [this](TD_FeatureId featureId, TD_CommandId, const QByteArray &) {
                             if (featureId == TD_FeatureId_NumpadModule)
                                 requests.fetch_add(1, std::memory_order_relaxed);
                         },
                         Qt::DirectConnection);
    }

    std::shared_ptr<Tandem::TandemEmulationTransport> transport;
    std::unique_ptr<Tandem::TandemFacade> facade;
    QObject context;
    std::atomic<long> requests {0};
};

template <typename Transfer>
void runTransfers(benchmark::State &state, Stack &stack, Transfer transfer)
{
    stack.requests = 0;
    const double cpuStart = BenchSupport::processCpuSeconds();
    for (auto _ : state) {
        if (!transfer())
            state.SkipWithError("transfer failed");
    }
    const double cpu = BenchSupport::processCpuSeconds() - cpuStart;
    const double transfers = double(state.iterations());
    const double requests = double(stack.requests.load());
    state.counters["round_trips"] = benchmark::Counter(requests / transfers);
    state.counters["cpu_us_per_chunk"] = benchmark::Counter(cpu * 1e6 / requests);
    state.counters["chunks"] = benchmark::Counter(requests, benchmark::Counter::kIsRate);
    state.SetBytesProcessed(int64_t(state.iterations()) * ImageBytes);
}

void BM_NumpadKeyImageWrite(benchmark::State &state)
{
    Stack stack;
    const Tandem::NumpadImage image = jpegSizedImage();
    runTransfers(state, stack, [&] {
        auto written = stack.facade->numpadModuleFeature()->setImage(Key, image);
        written.waitForFinished();
        return written.resultCount() == 1;
    });
}
BENCHMARK(BM_NumpadKeyImageWrite)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_NumpadKeyImageRead(benchmark::State &state)
{
    Stack stack;
    const Tandem::NumpadImage image = jpegSizedImage();
    auto stored = stack.facade->numpadModuleFeature()->setImage(Key, image);
    stored.waitForFinished();
    runTransfers(state, stack, [&] {
        auto read = stack.facade->numpadModuleFeature()->getImage(Key);
        read.waitForFinished();
        return read.resultCount() == 1 && read.result().data == image.data;
    });
}
BENCHMARK(BM_NumpadKeyImageRead)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The emulator's part: the same 84 SetImage requests handed to it directly.
void BM_EmulatorAlone(benchmark::State &state)
{
    std::vector<std::vector<uint8_t>> requests;
    {
        const Tandem::NumpadImage image = jpegSizedImage();
        Tandem::PayloadWriter header;
        header.write(image.header.totalSize).write(image.header.width).write(image.header.height)
                .write(image.header.format);
        for (quint32 offset = 0; offset < image.header.totalSize;) {
            const QByteArray chunk = offset == 0 ? header.data() : image.data.mid(qsizetype(offset - 9), 248);
            Tandem::PayloadWriter params;
            params.write(Key).write(offset).writeRaw(chunk);
            const QByteArray bytes = params.data();
            requests.emplace_back(bytes.begin(), bytes.end());
            offset += quint32(chunk.size());
        }
    }
    EmulatedDevice *device = emulatorCreateDevice(nullptr, &Tandem::EmulatedDevices::keyboard(), nullptr,
                                                  [](void *, TD_SessionId, const TD_Packet *) {}, nullptr);
    std::vector<uint8_t> out(1024);
    auto handle = [&](TD_SessionId session, TD_FeatureId feature, TD_CommandId command, std::vector<uint8_t> &in) {
        TD_Packet request {};
        request.requestId = 1;
        request.featureId = feature;
        request.commandId = command;
        request.parameters = in.data();
        request.parametersLength = uint16_t(in.size());
        TD_Packet response {};
        response.parameters = out.data();
        response.parametersLength = uint16_t(out.size());
        emulatorHandleRequest(device, session, &request, &response);
        return response;
    };
    std::vector<uint8_t> open {1, 0, 0, 0, TD_Root_ClientType_Dunmore};
    const TD_SessionId session = handle(0, TD_FeatureId_Root, TD_Root_Command_OpenSession, open).parameters[4];

    for (auto _ : state) {
        for (std::vector<uint8_t> &request : requests) {
            if (handle(session, TD_FeatureId_NumpadModule, TD_Numpad_Command_SetImage, request).status
                != TD_Status_Success)
                state.SkipWithError("emulator refused a chunk");
        }
    }
    state.counters["chunks"] = benchmark::Counter(double(requests.size()));
    state.counters["time_per_chunk"] = benchmark::Counter(
            double(requests.size()) * double(state.iterations()), benchmark::Counter::kIsRate
                    | benchmark::Counter::kInvert);
    emulatorDestroyDevice(device);
}
BENCHMARK(BM_EmulatorAlone)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWithApplication(argc, argv);
}
