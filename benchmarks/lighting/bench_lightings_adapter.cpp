// Real-time lighting end to end at the player's own pace: the lightings
// adapter of the Kestrel twin in its custom mode plays a colour wave over
// 126 of its LEDs; every frame the player renders (25 per second) is turned
// into commands for the LEDs that changed and written through the Tandem
// stack into the emulator. One iteration is one frame that reached the
// program.
//
// Reported: process CPU per frame (all threads: player, adapter, request
// adapter, emulator), the share of one core that takes at 25 frames per
// second, and the requests (pages) per frame.

#include "benchmarks/common/BenchSupport.h"
#include "devices/adapters/EmulatedDeviceStack.h" // from tests/
#include "devices/adapters/TandemLightingConversion.h"
#include "devices/adapters/TandemLightingsFeature.h"
#include "protocol/engine/TandemAdapter.h"
#include "protocol/facade/TandemFacade.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

using namespace DeviceProtocol::Lightings;
using DeviceManifest::FeatureId;

namespace {

constexpr int Leds = 126;

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "bench_lightings_adapter: %s\n", what);
        std::abort();
    }
}

void BM_PlayerFramesToDevice(benchmark::State &state)
{
    EmulatedDeviceStack stack("kestrel");
    require(stack.open(), "open the device");
    auto lightings = stack.feature<TandemLightingsFeature>(FeatureId::OnDeviceLightings);
    require(lightings != nullptr, "lightings adapter");

    LightingLayer wave;
    wave.id = QUuid::createUuid();
    wave.effect = LightingEffect::ColorWave;
    wave.color = Gradient {{QColor(255, 0, 0), 0.0}, {QColor(0, 255, 0), 0.5}, {QColor(0, 0, 255), 1.0}};
    wave.direction = LightingDirection::Right;
    wave.speed = 100;
    wave.brightness = 100;
    wave.assignments = stack.ledKeys(Leds);
    require(wave.assignments.size() == Leds, "126 keys with an LED");
    lightings->setCustomLayers({wave});
    require(TestSupport::waitUntil([&] { return lightings->customLayers().size() == 1; }), "custom layer");
    // General: the same frames, rendered and shown but not written.
    const LightingMode mode = state.range(0) ? LightingMode::Custom : LightingMode::General;
    if (mode == LightingMode::General)
        lightings->setGeneralLayer(wave);
    lightings->setLightingMode(mode);
    require(TestSupport::waitUntil([&] { return lightings->lightingMode() == mode; }), "lighting mode");

    std::atomic<qint64> requests = 0;
    QObject::connect(stack.protocol->facade()->lockedAdapter().get(), &Tandem::TandemAdapter::requestSended,
                     lightings.get(), [&requests](TD_FeatureId, TD_CommandId, const QByteArray &) { ++requests; },
                     Qt::DirectConnection);
    qint64 frames = 0;
    QObject::connect(lightings.get(), &DeviceProtocol::ILightings::frameRendered, lightings.get(), [&frames] { ++frames; });
    // Settle past the first frame, which writes every LED.
    TestSupport::waitUntil([&] { return frames >= 3; });

    requests = 0;
    const double cpuStart = BenchSupport::processCpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const qint64 next = frames + 1;
        // The process sleeps between frames, as the program does.
        while (frames < next)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const double cpu = BenchSupport::processCpuSeconds() - cpuStart;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double count = double(state.iterations());
    state.counters["cpu_us_per_frame"] = benchmark::Counter(cpu * 1e6 / count);
    state.counters["core_share_percent"] = benchmark::Counter(cpu / wall * 100.0);
    state.counters["requests_per_frame"] = benchmark::Counter(double(requests.load()) / count);
}
BENCHMARK(BM_PlayerFramesToDevice)
    ->ArgName("written")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(75)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// The adapter's own share of a frame: the commands for 126 LEDs that all
// changed since the last written frame.
void BM_FrameToCommands(benchmark::State &state)
{
    QHash<DeviceKey::Id, int> mapping;
    QHash<DeviceKey::Id, QColor> previous;
    QHash<DeviceKey::Id, QColor> frame;
    for (int led = 0; led < Leds; ++led) {
        const auto key = DeviceKey::Id(1000 + led);
        mapping.insert(key, led);
        previous.insert(key, QColor(led, 0, 0));
        frame.insert(key, QColor(led, 1, 0));
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(TandemLightingConversion::frameToCommands(frame, previous, mapping));
}
BENCHMARK(BM_FrameToCommands)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWithApplication(argc, argv);
}
