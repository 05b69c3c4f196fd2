// Realtime lighting frames through the whole host stack into the emulated
// keyboard: LightingsFeature::performRealtimeUpdates paging the frame, the
// sequential request adapter on its own thread, the frame core, the
// emulation transport and the emulator's lightings module. One frame is one
// SingleLed command per LED and a commit, sent after the previous frame's
// last page was answered, as the lighting adapter sends a software effect.
//
// Reported: real time per frame, process CPU per frame (all threads), frames
// per second and requests (pages) per frame.

#include "benchmarks/common/BenchSupport.h"
#include "protocol/engine/RootFeature.h"
#include "protocol/engine/TandemAdapter.h"
#include "protocol/emulation/TandemEmulationTransport.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/features/ArgbDeviceFeature.h"
#include "protocol/features/LightingsFeature.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "bench_lighting: %s\n", what);
        std::abort();
    }
}

template <typename T>
bool succeeded(QFuture<T> future)
{
    try {
        future.waitForFinished();
        return !future.isCanceled();
    } catch (...) {
        return false;
    }
}

// A keyboard with one 120-LED ARGB channel besides its own lighting.
const EmulatedDeviceDescription &benchKeyboard()
{
    static const EmulatedDeviceDescription description = [] {
        EmulatedDeviceDescription d = Tandem::EmulatedDevices::keyboard();
        d.argbChannelCount = 1;
        d.argbChannelMask = 0b1;
        return d;
    }();
    return description;
}

struct Stack
{
    Stack()
        : transport(std::make_shared<Tandem::TandemEmulationTransport>(benchKeyboard()))
        , facade(std::make_unique<Tandem::TandemFacade>(transport))
    {
        // Counted where the pages are sent, so that the count adds no queued
        // relay to this thread.
        QObject::connect(facade->lockedAdapter().get(), &Tandem::TandemAdapter::requestSended, facade.get(),
                         [this](TD_FeatureId, TD_CommandId, const QByteArray &) { ++requests; },
                         Qt::DirectConnection);
        require(succeeded(facade->rootFeature()->openSession(0xBE7C4, TD_Root_ClientType_Dunmore)), "open session");
    }

    std::shared_ptr<Tandem::TandemEmulationTransport> transport;
    std::unique_ptr<Tandem::TandemFacade> facade;
    std::atomic<qint64> requests = 0; // counted on the adapter's thread
};

void report(benchmark::State &state, qint64 requests)
{
    state.counters["frames_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["requests_per_frame"] =
        benchmark::Counter(double(requests) / double(state.iterations()));
}

void BM_LightingRealtimeFrame(benchmark::State &state)
{
    const int leds = int(state.range(0));
    Stack stack;
    Tandem::LightingsFeature *lightings = stack.facade->lightingsFeature();
    require(succeeded(lightings->setLightingMode(TD_Lightings_Mode_Realtime)), "realtime mode");
    QCoreApplication::processEvents();
    stack.requests = 0;

    QList<Tandem::LightingRealtimeCommand> frame;
    frame.reserve(leds + 1);
    uint8_t phase = 0;
    for (auto _ : state) {
        frame.clear();
        for (int led = 0; led < leds; ++led)
            frame.append(Tandem::SingleLedCommand{uint16_t(led), {uint8_t(led + phase), phase, uint8_t(255 - phase)}});
        frame.append(Tandem::CommitCommand{});
        ++phase;
        if (!succeeded(lightings->performRealtimeUpdates(frame))) {
            state.SkipWithError("a page failed");
            break;
        }
        // The GUI thread takes the facade's queued request and response signals.
        QCoreApplication::processEvents();
    }
    report(state, stack.requests.load());
}
BENCHMARK(BM_LightingRealtimeFrame)
    ->ArgName("leds")
    ->Arg(20)
    ->Arg(120)
    ->Arg(294)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

void BM_ArgbColorFrame(benchmark::State &state)
{
    const int leds = int(state.range(0));
    Stack stack;
    Tandem::ArgbDeviceFeature *argb = stack.facade->argbDeviceFeature();
    require(succeeded(argb->setChannelMode(0, TD_ArgbDevice_ChannelMode_Realtime)), "realtime mode");
    QCoreApplication::processEvents();
    stack.requests = 0;

    QList<Tandem::ArgbDevice::ColorUpdateCommand> frame;
    uint8_t phase = 0;
    for (auto _ : state) {
        frame.clear();
        for (int led = 0; led < leds; ++led)
            frame.append(Tandem::ArgbDevice::ColorCommand{uint16_t(led), {uint8_t(led + phase), phase, 0}});
        frame.append(Tandem::ArgbDevice::CommitCommand{});
        ++phase;
        if (!succeeded(argb->performColorUpdates(0, frame))) {
            state.SkipWithError("a page failed");
            break;
        }
        QCoreApplication::processEvents();
    }
    report(state, stack.requests.load());
}
BENCHMARK(BM_ArgbColorFrame)
    ->ArgName("leds")
    ->Arg(120)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWithApplication(argc, argv);
}
