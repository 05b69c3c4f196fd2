// The LED preview's frame path, to read against bench_wakeups:
// - one frame into the model for the emulated Kestrel's default and
//   custom-lighting pictures, with no, three or every row changed: time,
//   allocations and dataChanged signals per frame;
// - the emulated player's colour wave reaching the model, as process CPU per
//   second with the preview watched and not (unwatched, no frame is taken).

#include "benchmarks/common/AllocationCounter.h"
#include "benchmarks/common/BenchSupport.h"
#include "devices/abstraction/DeviceController.h"
#include "devices/abstraction/ILightings.h"
#include "devices/adapters/EmulatedDeviceStack.h" // from tests/
#include "devices/adapters/TandemLightingsFeature.h"
#include "ui/devicelayout/DeviceLayoutModel.h"
#include "ui/mimic/MimicLightingModel.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace {

using DeviceManifest::FeatureId;
using DeviceProtocol::Lightings::LightingMode;

std::shared_ptr<DeviceProtocol::ILightings> lightingsOf(const DeviceControllerPtr &device)
{
    return std::dynamic_pointer_cast<DeviceProtocol::ILightings>(device->protocol()->feature(FeatureId::OnDeviceLightings));
}

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitForMode(DeviceProtocol::ILightings &lightings, LightingMode mode)
{
    QElapsedTimer timer;
    timer.start();
    while (lightings.lightingMode() != mode && timer.elapsed() < 10000)
        spin(10);
    return lightings.lightingMode() == mode;
}

// args: picture (0 default, 1 custom lighting), rows changed (0, 3, or -1 for all).
void BM_FrameIntoModel(benchmark::State &state)
{
    EmulatedDeviceStack stack("kestrel");
    if (!stack.open()) {
        state.SkipWithError("cannot open the emulated Kestrel");
        return;
    }
    const DeviceControllerPtr device = DeviceController::create(stack.protocol);
    const auto lightings = lightingsOf(device);
    // The picture of the mode; then off, so that the player's frames stay out.
    lightings->setLightingMode(state.range(0) == 1 ? LightingMode::Custom : LightingMode::General);
    if (!waitForMode(*lightings, state.range(0) == 1 ? LightingMode::Custom : LightingMode::General)) {
        state.SkipWithError("the mode was not taken");
        return;
    }
    Ui::Mimic::MimicLightingModel model;
    model.setDevice(device);
    std::uint64_t changes = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, &model, [&changes] { ++changes; });
    spin(50); // the model takes the frames once its listener is seen
    lightings->setLightingMode(LightingMode::Off);
    waitForMode(*lightings, LightingMode::Off);
    spin(100);

    const QList<DeviceKey::Id> keys = model.layoutModel()->keys().keys();
    QHash<DeviceKey::Id, QColor> a;
    for (DeviceKey::Id key : keys)
        a.insert(key, QColor(Qt::red));
    QHash<DeviceKey::Id, QColor> b = a;
    const qsizetype changed = state.range(1) < 0 ? keys.size() : qMin<qsizetype>(state.range(1), keys.size());
    for (qsizetype i = 0; i < changed; ++i)
        b[keys.at(i)] = QColor(Qt::blue);
    emit lightings->frameRendered(a);
    changes = 0;
    bool flip = false;
    const std::uint64_t allocations = BenchSupport::allocationCount();
    for (auto _ : state) {
        flip = !flip;
        emit lightings->frameRendered(flip ? b : a);
    }
    const double frames = double(state.iterations());
    state.counters["allocs_per_frame"] = benchmark::Counter(double(BenchSupport::allocationCount() - allocations) / frames);
    state.counters["dataChanged_per_frame"] = benchmark::Counter(double(changes) / frames);
    state.counters["rows"] = benchmark::Counter(double(model.rowCount()));
}
BENCHMARK(BM_FrameIntoModel)
    ->ArgsProduct({{0, 1}, {0, 3, -1}})
    ->ArgNames({"custom", "changed"})
    ->Unit(benchmark::kNanosecond);

// arg: watched (1) or not (0). One iteration: a second of the colour wave.
void BM_ColourWave(benchmark::State &state)
{
    EmulatedDeviceStack stack("kestrel");
    if (!stack.open()) {
        state.SkipWithError("cannot open the emulated Kestrel");
        return;
    }
    const DeviceControllerPtr device = DeviceController::create(stack.protocol);
    const auto lightings = lightingsOf(device);
    auto wave = TandemLightingsFeature::defaultGeneralLayer(Qt::red);
    wave.effect = DeviceProtocol::Lightings::LightingEffect::ColorWave;
    lightings->setGeneralLayer(wave);
    lightings->setLightingMode(LightingMode::General);
    if (!waitForMode(*lightings, LightingMode::General)) {
        state.SkipWithError("the mode was not taken");
        return;
    }
    Ui::Mimic::MimicLightingModel model;
    model.setDevice(device);
    std::uint64_t changes = 0;
    QMetaObject::Connection listener;
    if (state.range(0) == 1)
        listener = QObject::connect(&model, &QAbstractItemModel::dataChanged, &model, [&changes] { ++changes; });
    spin(300);
    changes = 0;
    const double start = BenchSupport::processCpuSeconds();
    for (auto _ : state)
        spin(1000);
    const double seconds = double(state.iterations());
    state.counters["cpu_ms_per_s"] = benchmark::Counter((BenchSupport::processCpuSeconds() - start) * 1e3 / seconds);
    state.counters["dataChanged_per_s"] = benchmark::Counter(double(changes) / seconds);
    state.counters["takes_frames"] = benchmark::Counter(model.takesFrames() ? 1 : 0);
}
BENCHMARK(BM_ColourWave)->Arg(0)->Arg(1)->ArgName("watched")->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWithApplication(argc, argv);
}
